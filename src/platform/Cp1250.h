#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The Windows ANSI code page of the suite's files (connection file, DSN file, INI files).
// The five bytes cp1250 leaves undefined map to the C1 controls of the same number, so every
// byte decodes and encodes back to itself.
namespace Cp1250 {

QString decode(const QByteArray& bytes);

// A character the code page lacks becomes "?", as the Windows ANSI functions write it;
// *ok (when given) then turns false.
QByteArray encode(const QString& text, bool* ok = nullptr);

// The byte of one character, or -1 when the code page lacks it.
int code(QChar character);
QChar character(unsigned char code);

}
