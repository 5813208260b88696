#include "labels/LabelTemplates.h"

#include "data/RecordSet.h"
#include "data/modSQL.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

QString lastTwo(const QString& number)
{
    return (QLatin1Char('0') + number).right(2);
}

template <class Control>
Control& field(QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control) throw Failure(438, QStringLiteral("Object doesn't support this property or method"));
    return *control;
}

}

namespace LabelTemplates {

QString folder(const QString& applicationPath)
{
    return QDir(applicationPath).filePath(QStringLiteral("Etykiety"));
}

QString documentPath(const QString& applicationPath, const QString& fileName)
{
    return pathInside(folder(applicationPath), fileName);
}

QString pathInside(const QString& root, const QString& relativeName)
{
    if (QDir::isAbsolutePath(relativeName) || relativeName.contains(QLatin1Char('\\'))) return QString();
    const QString base = QDir::cleanPath(root);
    if (base.isEmpty()) return QString();
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + relativeName);
    if (path != base && !path.startsWith(base + QLatin1Char('/'))) return QString();
    // A link inside the folder must not lead out of it either.
    const QFileInfo target(path);
    if (target.exists()) {
        const QString real = target.canonicalFilePath();
        const QString realBase = QFileInfo(base).canonicalFilePath();
        if (real != realBase && !real.startsWith(realBase + QLatin1Char('/'))) return QString();
    }
    return path;
}

QString templateQuery(qint16 userSign, int group)
{
    return QStringLiteral("select A.RaportCode,A.RaportName,A.RaportFile,A.RaporFileWath from Zelv_ListPrint A(nolock) "
                          "inner join Zelv_PrintActiveUser B(nolock) ")
           + QStringLiteral(" On A.RaportCOde = B.RaportCode AND A.GroupForm = B.GroupForm where B.UserSign = ")
           + ToSqlNumber(userSign)
           + (group == LocationLabelGroup ? QStringLiteral("     AND A.GroupForm = 3")
                                          : QStringLiteral(" AND A.GroupForm = ") + ToSqlNumber(group));
}

void writeTemplateFields(QWidget& form, const RecordSet& rows)
{
    QString code;
    QString name;
    QString file;
    if (rows.recordCount() > 0) {
        code = NullToValue(rows.value(0, QStringLiteral("RaportCode")), 0).toText();
        name = NullToValue(rows.value(0, QStringLiteral("RaportName")), QStringLiteral("Brak")).toText();
        file = NullToValue(rows.value(0, QStringLiteral("RaportFile")), QStringLiteral("Brak")).toText();
        NullToValue(rows.value(0, QStringLiteral("RaporFileWath")), QStringLiteral("Brak")).toText();
    }
    if (auto* label = form.findChild<QLabel*>(QStringLiteral("lblRaportName"))) {
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("Szablon wydruku: ") + name);
    }
    field<QLineEdit>(form, "txtRaportFile").setText(file);
    field<QLineEdit>(form, "txtRaportCode").setText(code);
}

QString locationBarCode(const QDate& date, const QString& rank, const QString& stand, const QString& shelf,
                        const QString& location)
{
    return QStringLiteral("7") + date.toString(QStringLiteral("yyMMdd")) + QStringLiteral("1") + lastTwo(rank)
           + lastTwo(stand) + shelf + location;
}

}
