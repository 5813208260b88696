#include "data/ListColumns.h"

#include "platform/Failure.h"

ListColumnSpec ListColumnSpec::parse(const QString& name)
{
    ListColumnSpec spec;
    spec.hidden = name.contains(QLatin1String("xxx_"), Qt::CaseSensitive);
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    spec.hasSizePart = colon >= 0;
    spec.caption = colon >= 0 ? name.left(colon) : name;
    return spec;
}

QString ListColumnSpec::widthText(const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const qsizetype semicolon = name.indexOf(QLatin1Char(';'));
    if (colon < 0 || semicolon <= colon)
        throw Failure(5, QStringLiteral("Invalid procedure call or argument"));
    return name.mid(colon + 1, semicolon - colon - 1);
}

QString ListColumnSpec::alignmentText(const QString& name)
{
    const qsizetype semicolon = name.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? QString() : name.mid(semicolon + 1);
}
