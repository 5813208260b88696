// libFuzzer's entry into the TDS endpoint's prepared runs (built by scripts/fuzz-build.sh, never
// by CMake): a value handed to a prepared statement never becomes SQL. Whatever the statement's
// text, the run's text reads as the same tokens with each marker replaced by exactly its value's
// tokens (a number, a minus and a number, a string holding the text, NULL); a value that runs
// into its neighbours (1-@P1 with -1 as "1--1", a comment) reads otherwise and aborts with both
// readings.
// The first byte holds the number of values (its two low bits) and how the text reads (its top
// bit: set, fragments picked from a table byte by byte; clear, UTF-16LE); a byte for each value
// picks it from a table; the rest is the text.
#include "platform/Failure.h"
#include "suitedb/engine/TsqlLexer.h"
#include "tds/TdsPrepared.h"
#include "tds/TdsValues.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const QStringList Fragments = {
    QStringLiteral("@P1"), QStringLiteral("@P2"), QStringLiteral("@P3"), QStringLiteral("@p1"), QStringLiteral("@P10"),
    QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("*"), QStringLiteral("'"), QStringLiteral("N'"),
    QStringLiteral("''"), QStringLiteral("."), QStringLiteral("e"), QStringLiteral("1"), QStringLiteral("0"),
    QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("--"), QStringLiteral("/*"),
    QStringLiteral("*/"), QStringLiteral("select "), QStringLiteral(" as v"), QStringLiteral("x"), QStringLiteral("N"),
    QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("="), QStringLiteral("<"),
    QStringLiteral(">"), QStringLiteral("!"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("\""),
    QStringLiteral("@"), QStringLiteral("#"), QStringLiteral("$"), QStringLiteral("+"), QStringLiteral("|"),
    QString(QChar(0xFEFF)), QString::fromUtf8("ą"), QString(QChar(0xD800)), QStringLiteral("\t"),
};

const QList<Value> Values = {
    Value(qint64(-1)), Value(qint64(0)), Value(qint64(1)), Value(qint64(std::numeric_limits<qint32>::min())),
    Value(qint64(std::numeric_limits<qint32>::max())), Value(std::numeric_limits<qint64>::min()), Value(true),
    Value(false), Value::null(), Value(QString()), Value(QStringLiteral("x")), Value(QStringLiteral("'")),
    Value(QStringLiteral("--")), Value(QStringLiteral("/*")), Value(QStringLiteral("*/")), Value(QStringLiteral("a'b")),
    Value(QStringLiteral("\n")), Value(QString(QChar(0xD800))), Value(QStringLiteral("N'")), Value(QStringLiteral("1e5")),
    Value(QStringLiteral(" ")),
};

struct Input {
    QString text;
    QList<Value> values;
};

Input inputOf(const uint8_t* data, size_t size)
{
    Input input;
    const size_t count = data[0] & 3;
    size_t at = 1;
    for (; at < size && input.values.size() < qsizetype(count); ++at) input.values.append(Values[data[at] % Values.size()]);
    if (data[0] & 0x80) {
        for (; at < size; ++at) input.text += Fragments[data[at] % Fragments.size()];
    } else {
        for (; at + 1 < size; at += 2) input.text += QChar(char16_t(data[at] | data[at + 1] << 8));
    }
    return input;
}

// The tokens a value must read as, from what it is (not from how the endpoint writes it).
QList<TsqlToken> valueTokens(const Value& value)
{
    if (value.isNull() || value.isEmpty()) return {{TsqlToken::Word, QStringLiteral("NULL"), QString()}};
    if (value.isBool()) return {{TsqlToken::Number, value.boolean() ? QStringLiteral("1") : QStringLiteral("0"), QString()}};
    if (value.isText()) {
        QString quoted = value.text();
        return {{TsqlToken::String, QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''),
                 QString()}};
    }
    const qint64 n = value.integer();
    QString digits = QString::number(n);
    if (n >= 0) return {{TsqlToken::Number, digits, QString()}};
    return {{TsqlToken::Symbol, QStringLiteral("-"), QString()}, {TsqlToken::Number, digits.mid(1), QString()}};
}

bool same(const TsqlToken& a, const TsqlToken& b)
{
    if (a.kind != b.kind) return false;
    // A string by what it holds: N'x' and 'x' carry the same text.
    return a.kind == TsqlToken::String ? a.stringValue() == b.stringValue() : a.text == b.text;
}

QByteArray shown(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex(' ');
}

[[noreturn]] void disagree(const Input& input, const QString& written, const char* what)
{
    std::fprintf(stderr, "A value became SQL (%s).\ntext (UTF-16): %s\nrun (UTF-16): %s\nrun: %s\n", what,
                 shown(input.text).constData(), shown(written).constData(), written.toUtf8().constData());
    std::abort();
}

void writeSeed(const QString& folder, const QString& name, const QString& text, const QList<uint8_t>& values)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return;
    QByteArray bytes(1, char(values.size()));
    for (const uint8_t value : values) bytes.append(char(value));
    file.write(bytes + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
}

// Statements to start from, written when ORLAVIK_FUZZ_SEEDS names a folder (values by their
// place in Values: 0 is -1, 1 is 0, 2 is 1, 10 is "x").
void writeSeeds(const QString& folder)
{
    writeSeed(folder, QStringLiteral("minus-before-negative"), QStringLiteral("select 1 as v where 1 = 1-@P1"), {0});
    writeSeed(folder, QStringLiteral("negated-negative"), QStringLiteral("select -@P1 as v"), {0});
    writeSeed(folder, QStringLiteral("text-before-text"), QStringLiteral("select @P1'x'"), {10});
    writeSeed(folder, QStringLiteral("two-markers"), QStringLiteral("select @P1-@P2 as v"), {2, 0});
    writeSeed(folder, QStringLiteral("number-before-point"), QStringLiteral("select @P1.5 as v"), {2});
    writeSeed(folder, QStringLiteral("markers-in-comments"),
              QStringLiteral("select /* @P1 /* @P2 */ @P1 */ @P2 -- @P1\r, @P1 from T where '@P2' = @P3"), {0, 11, 12});
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString seeds = qEnvironmentVariable("ORLAVIK_FUZZ_SEEDS");
    if (!seeds.isEmpty()) writeSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const Input input = inputOf(data, size);
    QList<TsqlToken> expected;
    try {
        for (const TsqlToken& token : TsqlLexer::tokenize(input.text)) {
            qsizetype marker = -1;
            if (token.kind == TsqlToken::Word && token.text.startsWith(QLatin1Char('@')))
                for (qsizetype i = 0; i < input.values.size() && marker < 0; ++i)
                    if (token.text.compare(QStringLiteral("@P%1").arg(i + 1), Qt::CaseInsensitive) == 0) marker = i;
            if (marker < 0) expected.append(token);
            else expected += valueTokens(input.values[marker]);
        }
    } catch (const Failure&) {
        return 0;  // a text that does not lex runs nowhere
    }
    QStringList definitions;
    for (qsizetype i = 0; i < input.values.size(); ++i) definitions << QStringLiteral("@P%1 int").arg(i + 1);
    Tds::PreparedStatements prepared;
    QString written;
    try {
        written = prepared.run(prepared.prepare(definitions.join(QLatin1Char(',')), input.text), input.values);
    } catch (const Tds::ServerError&) {
        return 0;
    } catch (const Failure&) {
        return 0;
    }
    QList<TsqlToken> read;
    try {
        read = TsqlLexer::tokenize(written);
    } catch (const Failure&) {
        disagree(input, written, "the run does not lex");
    }
    if (read.size() != expected.size()) disagree(input, written, "another number of tokens");
    for (qsizetype i = 0; i < read.size(); ++i)
        if (!same(read[i], expected[i])) disagree(input, written, "another token");
    return 0;
}
