#pragma once

#include <QByteArray>
#include <QStringView>

// Texts as SQLite is handed them, statements and bound values alike: UTF-8 of well-formed
// UTF-16 (wellFormedUtf16). SQLite's own UTF-16 reading joins a lone surrogate with the unit
// after it, so a literal would end elsewhere than the T-SQL front ends it, and it takes a
// leading U+FEFF or U+FFFE for a byte-order mark.
namespace SqliteText {

QByteArray utf8(QStringView text);
// A text SQLite holds, as it was given: leading U+FEFF stay (QString::fromUtf8 drops one).
QString text(const char* utf8, qsizetype size);

}
