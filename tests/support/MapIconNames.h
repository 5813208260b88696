#pragma once

#include <QList>
#include <QStringList>

// Every icon name the map asks for, with the markers of the given rows.
inline QStringList mapIconNames(const QList<int>& rows)
{
    QStringList names{QStringLiteral("x.ico"), QStringLiteral("xx.ico"), QStringLiteral("xxx.ico"),
                      QStringLiteral("Reg.ico")};
    for (const char* code : {"LA", "LB", "LC"}) {
        const QString c = QString::fromLatin1(code);
        names << c + QStringLiteral("_R_Err.ico") << c + QStringLiteral("_M_00.ico") << c + QStringLiteral("_G_100.ico");
        for (int p = 0; p < 100; ++p) names << c + QStringLiteral("_G_%1.ico").arg(p, 2, 10, QLatin1Char('0'));
    }
    for (int row : rows)
        for (int s = 0; s < 100; ++s) names << QStringLiteral("RR%1_S_%2.ico").arg(row).arg(s, 2, 10, QLatin1Char('0'));
    return names;
}
