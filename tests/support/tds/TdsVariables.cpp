/*
 * Recognizes three batch statements built around local variables: DECLARE of typed variables, EXEC
 * that puts the return status in a variable and passes literals or variables, and SELECT of
 * variables. variableStatement tokenizes the text and picks a parser by the first word. Each
 * parser walks the tokens with an index passed by reference and returns nullopt at the first token
 * that does not fit, so only an exact match yields a statement. assigned shapes a value stored
 * into a declared variable.
 */
#include "tds/TdsVariables.h"

#include "suitedb/engine/TsqlLexer.h"

namespace Tds {

namespace {

// A word with a single leading '@' is a local variable; "@@" words are excluded.
bool isVariable(const TsqlToken& token)
{
    return token.kind == TsqlToken::Word && token.text.startsWith(QLatin1Char('@')) && !token.text.startsWith(QLatin1String("@@"));
}

// Strips a quoted name's brackets and turns doubled closing brackets back into one: "[a]]b]" gives
// "a]b". Any other token comes back as written.
QString unbracketed(const TsqlToken& token)
{
    if (token.kind != TsqlToken::QuotedName) return token.text;
    return token.text.mid(1, token.text.size() - 2).replace(QLatin1String("]]"), QLatin1String("]"));
}

// Advances i past the type name and any "(n)" or "(max)". On nullopt, i may already be past the
// name, but every caller then gives up the whole statement.
std::optional<Variable> typeAt(const QList<TsqlToken>& tokens, qsizetype& i)
{
    static const QList<std::pair<QLatin1StringView, FieldType>> types{
        {QLatin1StringView("int"), FieldType::Integer},    {QLatin1StringView("smallint"), FieldType::SmallInt},
        {QLatin1StringView("tinyint"), FieldType::TinyInt}, {QLatin1StringView("bigint"), FieldType::BigInt},
        {QLatin1StringView("bit"), FieldType::Boolean},    {QLatin1StringView("nvarchar"), FieldType::VarWChar},
        {QLatin1StringView("varchar"), FieldType::VarChar}, {QLatin1StringView("nchar"), FieldType::WChar},
        {QLatin1StringView("char"), FieldType::Char}};
    if (i >= tokens.size()) return std::nullopt;
    Variable variable;
    bool known = false;
    for (const auto& [name, type] : types)
        if (tokens[i].isWord(name)) {
            variable.type = type;
            known = true;
        }
    if (!known) return std::nullopt;
    ++i;
    // A type that is not a character type keeps length 0.
    if (!isCharacterType(variable.type)) return variable;
    variable.length = 1;  // a text declared without a length holds one character
    // A length needs exactly three tokens: "nvarchar(40)" gives 40, and "nvarchar(max)" gives 0,
    // the marker for max. Without parentheses the length stays 1.
    if (i + 2 < tokens.size() && tokens[i].isSymbol(QLatin1StringView("(")) && tokens[i + 2].isSymbol(QLatin1StringView(")"))) {
        if (tokens[i + 1].isWord(QLatin1StringView("max")))
            variable.length = 0;
        else if (tokens[i + 1].kind == TsqlToken::Number)
            variable.length = tokens[i + 1].text.toInt();
        else
            return std::nullopt;
        i += 3;
    }
    return variable;
}

// Reads a string, NULL or whole number with an optional minus, and moves i only on success.
std::optional<Value> literalAt(const QList<TsqlToken>& tokens, qsizetype& i)
{
    if (i >= tokens.size()) return std::nullopt;
    if (tokens[i].kind == TsqlToken::String) return Value(tokens[i++].stringValue());
    if (tokens[i].isWord(QLatin1StringView("NULL"))) {
        ++i;
        return Value::null();
    }
    const bool negative = tokens[i].isSymbol(QLatin1StringView("-"));
    const qsizetype at = negative ? i + 1 : i;
    if (at < tokens.size() && tokens[at].kind == TsqlToken::Number) {
        bool whole = false;
        // "1.5" or a number beyond the qint64 range fails here, so that EXEC is not recognized.
        const qint64 number = tokens[at].text.toLongLong(&whole);
        if (!whole) return std::nullopt;
        i = at + 1;
        // "-5" lexes as a minus and then 5, giving -5.
        return Value(negative ? -number : number);
    }
    return std::nullopt;
}

std::optional<DeclareStatement> declareOf(const QList<TsqlToken>& tokens)
{
    DeclareStatement statement;
    // Token 0 is "declare", so names start at 1.
    qsizetype i = 1;
    while (i < tokens.size()) {
        if (!isVariable(tokens[i])) return std::nullopt;
        const QString name = tokens[i++].text;
        const auto variable = typeAt(tokens, i);
        if (!variable) return std::nullopt;
        statement.variables.append({name, *variable});
        // Ending right after a type completes the statement; ending right after a comma leaves the
        // loop and fails.
        if (i == tokens.size()) return statement;
        if (!tokens[i++].isSymbol(QLatin1StringView(","))) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ExecStatement> execOf(const QList<TsqlToken>& tokens)
{
    // The least form is "exec @s = name", four tokens.
    if (tokens.size() < 4 || !isVariable(tokens[1]) || !tokens[2].isSymbol(QLatin1StringView("="))) return std::nullopt;
    ExecStatement statement;
    statement.status = tokens[1].text;
    qsizetype i = 3;
    // A procedure name of up to three parts.
    for (;;) {
        if (i >= tokens.size() || (tokens[i].kind != TsqlToken::Word && tokens[i].kind != TsqlToken::QuotedName)) return std::nullopt;
        statement.procedure += unbracketed(tokens[i++]);
        // "dbo.[my proc]" builds "dbo.my proc".
        if (i < tokens.size() && tokens[i].isSymbol(QLatin1StringView("."))) {
            statement.procedure += QLatin1Char('.');
            ++i;
            continue;
        }
        break;
    }
    while (i < tokens.size()) {
        ExecArgument argument;
        // Each argument has the form "@name = value"; the bound on i + 2 makes sure a value token
        // follows the "=".
        if (!isVariable(tokens[i]) || i + 2 >= tokens.size() || !tokens[i + 1].isSymbol(QLatin1StringView("=")))
            return std::nullopt;
        argument.name = tokens[i].text;
        i += 2;
        // Only a variable argument may carry OUTPUT or OUT; a literal may not.
        if (isVariable(tokens[i])) {
            argument.variable = tokens[i++].text;
            if (i < tokens.size() && (tokens[i].isWord(QLatin1StringView("output")) || tokens[i].isWord(QLatin1StringView("out")))) {
                argument.output = true;
                ++i;
            }
        } else {
            const auto value = literalAt(tokens, i);
            if (!value) return std::nullopt;
            argument.value = *value;
        }
        statement.arguments.append(argument);
        // With no arguments, as in "exec @s = p", the statement has an empty argument list.
        if (i == tokens.size()) break;
        if (!tokens[i++].isSymbol(QLatin1StringView(","))) return std::nullopt;
    }
    return statement;
}

std::optional<SelectStatement> selectOf(const QList<TsqlToken>& tokens)
{
    SelectStatement statement;
    qsizetype i = 1;
    while (i < tokens.size()) {
        if (!isVariable(tokens[i])) return std::nullopt;
        const QString variable = tokens[i++].text;
        QString column;
        // Without "as", the column name stays empty.
        if (i + 1 < tokens.size() && tokens[i].isWord(QLatin1StringView("as"))) {
            column = unbracketed(tokens[i + 1]);
            i += 2;
        }
        statement.columns.append({variable, column});
        if (i == tokens.size()) return statement;
        if (!tokens[i++].isSymbol(QLatin1StringView(","))) return std::nullopt;
    }
    return std::nullopt;
}

}

std::optional<VariableStatement> variableStatement(const QString& text)
{
    QList<TsqlToken> tokens;
    // A text the lexer rejects counts as no statement; the exception does not propagate.
    try {
        tokens = TsqlLexer::tokenize(text);
    } catch (...) {
        return std::nullopt;
    }
    // A keyword alone cannot form any of the three statements.
    if (tokens.size() < 2) return std::nullopt;
    if (tokens[0].isWord(QLatin1StringView("declare"))) {
        if (auto statement = declareOf(tokens)) return *statement;
    } else if (tokens[0].isWord(QLatin1StringView("exec")) || tokens[0].isWord(QLatin1StringView("execute"))) {
        if (auto statement = execOf(tokens)) return *statement;
    } else if (tokens[0].isWord(QLatin1StringView("select"))) {
        if (auto statement = selectOf(tokens)) return *statement;
    }
    return std::nullopt;
}

Value assigned(const Variable& variable, const Value& value)
{
    // NULL and empty values both become NULL.
    if (value.isNull() || value.isEmpty()) return Value::null();
    if (!isCharacterType(variable.type)) return value;
    const QString text = value.toText();
    // With length 3, "abcdef" gives "abc"; length 0 (max) keeps the whole text. Values of other
    // types are returned unchanged.
    return Value(variable.length > 0 ? text.left(variable.length) : text);
}

}
