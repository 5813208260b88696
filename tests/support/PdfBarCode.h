#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// What zbarimg reads off a picture file, "" when nothing.
inline QString decodePicture(const QString& picture)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// What zbarimg reads off the first page of a PDF (rendered by Ghostscript), "" when nothing.
inline QString decodePdf(const QString& pdf)
{
    const QString png = pdf + QStringLiteral(".png");
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r300"),
                                    QStringLiteral("-sOutputFile=") + png, pdf});
    if (!gs.waitForFinished(60000) || gs.exitCode() != 0) return QString();
    return decodePicture(png);
}

// What zbarimg reads off a drawn picture, "" when nothing.
inline QString decodeImage(const QImage& image)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("label.png"));
    if (!image.save(png)) return QString();
    return decodePicture(png);
}

// Label PDFs go to the user's cache, which test runs sharing a HOME share too: take() points
// the cache at a folder only this process writes to (call it from initTestCase).
class OwnCacheFolder {
public:
    bool take()
    {
        if (!folder.isValid()) return false;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path()));
        return true;
    }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
};
