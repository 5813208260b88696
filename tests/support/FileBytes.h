#pragma once

#include <QFile>
#include <QFileInfo>
#include <QtTest>

// A file's bytes as a test compares them: "<missing>" for no file, "<no regular file>" for
// a FIFO, a device or a folder (which are never opened, so nothing waits on them).
inline QByteArray fileBytes(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return "<no regular file>";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes the bytes as the whole file.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
