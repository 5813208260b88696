#pragma once

#include <QList>
#include <QString>

// The tokens of a T-SQL text. Literals are single tokens, so nothing inside them is ever
// taken for a keyword, a hint or a name.
struct TsqlToken {
    enum Kind { Word, QuotedName, String, Number, Symbol };
    Kind kind = Symbol;
    QString text;       // as written (a string with its quotes, an N'..' with its N)
    QString gapBefore;  // blanks and comments before the token, as written

    bool isWord(QLatin1StringView word) const { return kind == Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isSymbol(QLatin1StringView symbol) const { return kind == Symbol && text == symbol; }
    bool isUnicodeString() const { return kind == String && (text.startsWith(QLatin1Char('N')) || text.startsWith(QLatin1Char('n'))); }
    // A string's text, without its quotes and N, with '' read back as '.
    QString stringValue() const;
};

namespace TsqlLexer {

// Splits a text into tokens; an unclosed string fails like the server.
QList<TsqlToken> tokenize(const QString& text);

// Joins tokens back into text, each after its gap.
QString join(const QList<TsqlToken>& tokens);

}
