#include "platform/SafeFileName.h"

QString SafeFileName(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c)) c = QLatin1Char('_');
    if (safe == QLatin1String(".") || safe == QLatin1String("..")) safe.fill(QLatin1Char('_'));
    return safe;
}
