#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"
#include "platform/RegularFile.h"

IniFile::IniFile(const QString& path) : filePath(path)
{
    const std::optional<QByteArray> bytes = RegularFile::read(path, RegularFile::DefaultLimit, &refusal);
    if (!bytes) return;
    wasRead = true;
    const QString text = Cp1250::decode(*bytes);
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            sections.append({line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}});
            current = &sections.last();
            continue;
        }
        if (!current) continue;  // text before the first section belongs to none
        current->lines.append(parseLine(line));
    }
}

IniFile::Line IniFile::parseLine(const QString& text)
{
    Line line;
    if (text.startsWith(QLatin1Char(';'))) {
        line.comment = true;
        line.key = text;
        return line;
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        line.key = text.trimmed();
        return line;
    }
    line.key = text.left(equals).trimmed();
    line.value = text.mid(equals + 1).trimmed();
    line.hasValue = true;
    return line;
}

const IniFile::Section* IniFile::find(const QString& name) const
{
    for (const Section& s : sections)
        if (s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

IniFile::Section* IniFile::find(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).find(name));
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (const Section* s = find(section))
        for (const Line& line : s->lines)
            if (!line.comment && line.hasValue && line.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return line.value;
    return defaultValue;
}

bool IniFile::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section& s : sections) names.append(s.name);
    return names;
}

QStringList IniFile::section(const QString& name) const
{
    QStringList lines;
    if (const Section* s = find(name))
        for (const Line& line : s->lines)
            if (!line.comment)
                lines.append(line.hasValue ? line.key + QLatin1Char('=') + line.value : line.key);
    return lines;
}

void IniFile::setSection(const QString& name, const QStringList& lines)
{
    Section* s = find(name);
    if (!s) {
        sections.append({name.trimmed(), {}});
        s = &sections.last();
    }
    s->lines.clear();
    for (const QString& text : lines) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) s->lines.append(parseLine(trimmed));
    }
}

bool IniFile::save(QString* error) const
{
    // Writing over a file that is there but was not read would drop its other sections.
    if (refusal != RegularFile::Refusal::None && refusal != RegularFile::Refusal::Missing) {
        if (error) *error = RegularFile::reason(refusal);
        return false;
    }
    QString text;
    for (const Section& s : sections) {
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Line& line : s.lines) {
            text += line.key;
            if (line.hasValue) text += QLatin1Char('=') + line.value;
            text += QLatin1Char('\n');
        }
    }
    return writeFileAtomically(filePath, Cp1250::encode(text), false, error);
}
