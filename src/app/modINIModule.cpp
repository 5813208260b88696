#include "app/modINIModule.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileName.h"

#include <QDir>

namespace modINIModule {

namespace {

const QString FormsSection = QStringLiteral("Forms");
const QString GridsSection = QStringLiteral("Grids");
const QString MSFlexSection = QStringLiteral("MSFlex");
const QString ExtraFilterSection = QStringLiteral("ExtraFilter");

constexpr qint32 InvalidCall = 5;
constexpr qint32 FileNotFound = 53;
constexpr qint32 PermissionDenied = 70;
constexpr qint32 PathFileAccessError = 75;

[[noreturn]] void invalidLine()
{
    throw Failure(InvalidCall, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("modINIModule"));
}

qint32 toLong(const QString& text)
{
    return Conversions::toInt32(Value(text));
}

// The text between two separator positions; a separator missing or out of order is a bad line.
QString between(const QString& line, qsizetype from, qsizetype to)
{
    if (from < 0 || to < 0 || to < from) invalidLine();
    return line.mid(from + 1, to - from - 1);
}

// Cut at ","; an empty text gives no pieces.
QStringList pieces(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

qsizetype equalsOf(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    if (at < 0) invalidLine();
    return at;
}

void readColumns(const QString& text, QList<ColumnLayout>& columns)
{
    const QStringList items = pieces(text);
    columns = QList<ColumnLayout>(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        columns[i].FiveDigitValue = toLong(items[i].left(5));
        columns[i].TwoDigitValue = toLong(items[i].right(2));
    }
}

void readForm(const QString& line, FormLayout& form)
{
    const qsizetype eq = equalsOf(line);
    form.Name = line.left(eq);
    const QStringList values = pieces(line.mid(eq + 1));
    qint32* fields[] = {&form.Value1, &form.Value2, &form.Value3, &form.Value4};
    for (qsizetype i = 0; i < 4 && i < values.size(); ++i) *fields[i] = toLong(values[i]);
}

void readGrid(const QString& line, GridLayout& grid)
{
    const qsizetype eq = equalsOf(line);
    grid.Name = line.left(eq);
    grid.Mode = line.mid(eq + 1, 1) == QLatin1String("2") ? 2 : 1;
    const qsizetype dash = line.indexOf(QLatin1Char('-'));
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) invalidLine();
    if (dash >= 0) {
        const QString number = between(line, dash, colon);
        grid.Number = Conversions::isNumeric(Value(number)) ? toLong(number) : 0;
    }
    readColumns(line.mid(colon + 1), grid.Columns);
}

void readMSFlex(const QString& line, MSFlexLayout& flex)
{
    const qsizetype eq = equalsOf(line);
    flex.Name = line.left(eq);
    readColumns(line.mid(eq + 1), flex.Columns);
}

void readExtraFilter(const QString& line, ExtraFilterEntry& entry)
{
    const qsizetype eq = equalsOf(line);
    entry.Name = line.left(eq);
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    entry.Number = toLong(between(line, eq, colon));
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    entry.Text1 = between(line, colon, hash);
    entry.Text2 = line.mid(hash + 1);
}

// Re-creates the table with one fresh element per line and fills them in order; a bad line
// throws with the elements before it filled.
template <class Element, class Reader>
void readSection(const IniFile& ini, const QString& section, QList<Element>& table, Reader read)
{
    const QStringList lines = ini.section(section);
    if (lines.isEmpty()) return;
    table = QList<Element>(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) read(lines[i], table[i]);
}

QString columnsText(const QList<ColumnLayout>& columns)
{
    QStringList items;
    for (const ColumnLayout& c : columns) items.append(ColumnItem(c));
    return items.join(QLatin1Char(','));
}

QString padded(qint32 value, int digits)
{
    const QString text = QString::number(qAbs(qint64(value))).rightJustified(digits, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString layoutPath(const QString& name)
{
    return QDir(data().TempPath).filePath(LayoutFileName(name));
}

}

UserLayoutData& data()
{
    static UserLayoutData layout;
    return layout;
}

QString LayoutFileName(const QString& name)
{
    const QString withSuffix = name.endsWith(QLatin1String(".ini")) ? name : name + QStringLiteral(".ini");
    return SafeFileName(withSuffix);
}

QString ColumnItem(const ColumnLayout& column)
{
    return padded(column.FiveDigitValue, 5) + padded(column.TwoDigitValue, 2);
}

qint32 IniFileExists(const QString& name)
{
    try {
        data().TempPath = PrivateTempFolder();
    } catch (const Failure& failure) {
        return failure.number;
    }
    RegularFile::Refusal why = RegularFile::Refusal::None;
    RegularFile::read(layoutPath(name), RegularFile::DefaultLimit, &why);
    switch (why) {
    case RegularFile::Refusal::None: return 0;
    case RegularFile::Refusal::Missing: return FileNotFound;
    case RegularFile::Refusal::NoAccess: return PermissionDenied;
    default: return PathFileAccessError;
    }
}

qint32 LoadLayoutFromIni(const QString& name)
{
    UserLayoutData& d = data();
    const IniFile ini(layoutPath(name));
    bool* complete[] = {&d.formsComplete, &d.gridsComplete, &d.msFlexComplete, &d.extraFilterComplete};
    int section = 0;
    try {
        readSection(ini, FormsSection, d.FormLayouts, readForm);
        ++section;
        readSection(ini, GridsSection, d.GridLayouts, readGrid);
        ++section;
        readSection(ini, MSFlexSection, d.MSFlexLayouts, readMSFlex);
        ++section;
        readSection(ini, ExtraFilterSection, d.ExtraFilters, readExtraFilter);
    } catch (const Failure& failure) {
        for (int i = section; i < 4; ++i) *complete[i] = false;
        return failure.number;
    }
    return 0;
}

qint32 LoadUserLayout(const QString& login)
{
    if (IniFileExists(login) == 0) LoadLayoutFromIni(login);
    return 0;
}

qint32 SaveLayoutToIni(const QString& name, QString* reason)
{
    UserLayoutData& d = data();
    if (d.TempPath.isEmpty()) {
        try {
            d.TempPath = PrivateTempFolder();
        } catch (const Failure& failure) {
            if (reason) *reason = failure.description;
            return failure.number;
        }
    }
    IniFile ini(layoutPath(name));

    if (d.formsComplete) {
        QStringList lines;
        for (const FormLayout& f : d.FormLayouts)
            lines.append(f.Name + QLatin1Char('=') + QString::number(f.Value1) + QLatin1Char(',')
                         + QString::number(f.Value2) + QLatin1Char(',') + QString::number(f.Value3)
                         + QLatin1Char(',') + QString::number(f.Value4));
        ini.setSection(FormsSection, lines);
    }
    if (d.gridsComplete) {
        QStringList lines;
        for (const GridLayout& g : d.GridLayouts)
            lines.append(g.Name + QLatin1Char('=') + QString::number(g.Mode) + QLatin1Char('-')
                         + QString::number(g.Number) + QLatin1Char(':') + columnsText(g.Columns));
        ini.setSection(GridsSection, lines);
    }
    if (d.msFlexComplete) {
        QStringList lines;
        for (const MSFlexLayout& m : d.MSFlexLayouts) lines.append(m.Name + QLatin1Char('=') + columnsText(m.Columns));
        ini.setSection(MSFlexSection, lines);
    }
    if (d.extraFilterComplete) {
        QStringList lines;
        for (const ExtraFilterEntry& e : d.ExtraFilters)
            lines.append(e.Name + QLatin1Char('=') + QString::number(e.Number) + QLatin1Char(':') + e.Text1
                         + QLatin1Char('#') + e.Text2);
        ini.setSection(ExtraFilterSection, lines);
    }
    return ini.save(reason) ? 0 : -1;
}

qint32 SaveUserLayout(const QString& name)
{
    QString reason;
    if (SaveLayoutToIni(name, &reason) != 0)
        throw Failure(PathFileAccessError, QStringLiteral("Path/File access error: %1 (%2)").arg(reason, layoutPath(name)),
                      QStringLiteral("modINIModule"));
    return 0;
}

}
