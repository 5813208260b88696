#include "suitedb/engine/LikePattern.h"

namespace LikePattern {

QRegularExpression toRegularExpression(const QString& pattern)
{
    QString rx = QStringLiteral("\\A");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%')) {
            rx += QLatin1String(".*");
        } else if (c == QLatin1Char('_')) {
            rx += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {  // an unclosed bracket matches itself
                rx += QRegularExpression::escape(QString(c));
                continue;
            }
            QString set = pattern.mid(i + 1, close - i - 1);
            QString out = QStringLiteral("[");
            qsizetype start = 0;
            if (set.startsWith(QLatin1Char('^'))) {
                out += QLatin1Char('^');
                start = 1;
            }
            for (qsizetype k = start; k < set.size(); ++k) {
                const QChar s = set.at(k);
                if (s == QLatin1Char('-') && k > start && k + 1 < set.size()) out += QLatin1Char('-');
                else if (s.isLetterOrNumber()) out += s;
                else out += QLatin1Char('\\') + QString(s);
            }
            rx += out + QLatin1Char(']');
            i = close;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    rx += QStringLiteral("\\z");
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

bool matches(const QString& pattern, const QString& text)
{
    return toRegularExpression(pattern).match(text).hasMatch();
}

}
