#pragma once

#include <QProcess>
#include <QString>

// What zbarimg reads off the first page of a PDF (rendered by Ghostscript), "" when nothing.
inline QString decodePdf(const QString& pdf)
{
    const QString png = pdf + QStringLiteral(".png");
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r300"),
                                    QStringLiteral("-sOutputFile=") + png, pdf});
    if (!gs.waitForFinished(60000) || gs.exitCode() != 0) return QString();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
