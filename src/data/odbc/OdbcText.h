#pragma once

#include <QString>
#include <sql.h>
#include <sqlext.h>

// unixODBC's wide calls take UTF-16, the same code units as QString.
static_assert(sizeof(SQLWCHAR) == sizeof(QChar), "SQLWCHAR must be UTF-16");

namespace OdbcText {

inline SQLWCHAR* wide(const QString& text)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(text.utf16()));
}

// Code units as they are; a surrogate pair split between two reads is joined again by the
// caller's appends.
inline QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// A text the driver reported with a length; stops at a terminator inside it, since the
// driver manager reports some lengths of non-Unicode drivers in bytes.
inline QString fromWideTerminated(const SQLWCHAR* text, qsizetype length)
{
    qsizetype used = 0;
    while (used < length && text[used] != 0) ++used;
    return fromWide(text, used);
}

}
