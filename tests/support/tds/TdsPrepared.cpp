/*
 * Emulates prepared statements by text substitution: prepare stores the parameter definitions, the
 * declared names in order and the statement text under a new handle, and run or runWithNulls
 * writes literal values in place of the names with help from the T-SQL lexer. Each failure throws
 * a ServerError carrying a server error number and state, as the client would see them.
 */
#include "tds/TdsPrepared.h"

#include "data/modSQL.h"
#include "platform/Failure.h"
#include "suitedb/engine/TsqlLexer.h"
#include "tds/TdsValues.h"

namespace Tds {

namespace {

constexpr qint32 UnknownHandle = 8179;
constexpr qint32 NotSupplied = 8178;
constexpr qint32 DeclaredTwice = 134;

QString literal(const Value& value)
{
    // Both null and empty values become NULL.
    if (value.isNull() || value.isEmpty()) return QStringLiteral("NULL");
    if (value.isInteger()) return QString::number(value.integer());
    if (value.isBool()) return QString(value.boolean() ? QLatin1Char('1') : QLatin1Char('0'));
    if (value.isText()) return QuotedSqlText(value.text());
    throw ServerError(8016, 16, QStringLiteral("The endpoint takes whole numbers, bits and texts as parameters of a "
                                               "prepared statement."));
}

// The declared names in order: each first word of the list's top-level parts.
QStringList declaredNames(const QString& definitions)
{
    QStringList names;
    int depth = 0;
    bool expectName = true;
    TsqlLexer::scan(definitions, [&](TsqlToken::Kind kind, qsizetype from, qsizetype to) {
        const QStringView token = QStringView(definitions).mid(from, to - from);
        // Depth tracking keeps commas inside a type's parentheses from starting a new parameter:
        // "@P1 int,@P2 decimal(10,2)" yields @P1 and @P2 only.
        if (kind == TsqlToken::Symbol && token == u"(") ++depth;
        else if (kind == TsqlToken::Symbol && token == u")") --depth;
        else if (depth == 0 && kind == TsqlToken::Symbol && token == u",") expectName = true;
        else if (expectName && kind == TsqlToken::Word && token.startsWith(u'@')) {
            // Duplicates are found case-insensitively, so @p1 and @P1 clash.
            for (const QString& name : std::as_const(names))
                if (name.compare(token, Qt::CaseInsensitive) == 0)
                    throw ServerError(DeclaredTwice, 15, QStringLiteral("The variable name '%1' has already been declared. "
                                                                        "Variable names must be unique within a query "
                                                                        "batch or stored procedure.")
                                                             .arg(token));
            names.append(token.toString());
            expectName = false;
        }
    });
    return names;
}

}

int PreparedStatements::prepare(const QString& definitions, const QString& text)
{
    // declaredNames may throw before the handle is incremented, so a failed prepare uses up no
    // handle. Handles only grow and are never reused on one object.
    Statement prepared{definitions, declaredNames(definitions), text};
    statements.insert(++lastHandle, std::move(prepared));
    return lastHandle;
}

const PreparedStatements::Statement& PreparedStatements::statement(int handle) const
{
    const auto found = statements.constFind(handle);
    if (found == statements.cend())
        throw ServerError(UnknownHandle, 16, QStringLiteral("Could not find prepared statement with handle %1.").arg(handle));
    return *found;
}

QString PreparedStatements::run(int handle, const QList<Value>& values) const
{
    const Statement& prepared = statement(handle);
    // The message names the first missing parameter: with two names and one value it names
    // names[1].
    if (values.size() < prepared.names.size())
        throw ServerError(NotSupplied, 16, QStringLiteral("The parameterized query '(%1)%2' expects the parameter '%3', "
                                                          "which was not supplied.")
                                               .arg(prepared.definitions, prepared.text, prepared.names[values.size()]));
    if (values.size() > prepared.names.size())
        throw ServerError(8144, 16, QStringLiteral("Procedure or function sp_execute has too many arguments specified."));
    return written(prepared.text, prepared.names, values);
}

QString PreparedStatements::runWithNulls(int handle) const
{
    const Statement& prepared = statement(handle);
    return written(prepared.text, prepared.names, QList<Value>(prepared.names.size(), Value::null()));
}

void PreparedStatements::unprepare(int handle)
{
    // Called only for its check, which throws 8179 for an unknown handle before anything is
    // removed.
    statement(handle);
    statements.remove(handle);
}

QString PreparedStatements::written(const QString& text, const QStringList& names, const QList<Value>& values)
{
    QString out;
    out.reserve(text.size() + 18 * values.size());
    qsizetype copied = 0;
    TsqlLexer::scan(text, [&](TsqlToken::Kind kind, qsizetype from, qsizetype to) {
        // Only word tokens starting with @ are looked at; tokens of other kinds are passed over
        // and copied as they are.
        if (kind != TsqlToken::Word || text[from] != QLatin1Char('@')) return;
        const QStringView name = QStringView(text).mid(from, to - from);
        // The first name that matches case-insensitively wins; a name past the end of values, or a
        // token that matches no name, is copied unchanged. Example: "select @P1+@p1" with @P1 = 5
        // gives "select  5 + 5 ".
        for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) != 0) continue;
            // Blanks on both sides: the value never joins what stands next to it ("1-" and -1
            // are no "1--1", a comment; a text before 'x' no single literal).
            out.append(QStringView(text).mid(copied, from - copied))
                .append(QLatin1Char(' '))
                .append(literal(values[i]))
                .append(QLatin1Char(' '));
            // copied marks the end of the last replaced token, so the text between replacements is
            // copied once, in order.
            copied = to;
            return;
        }
    });
    return out.append(QStringView(text).mid(copied));
}

}
