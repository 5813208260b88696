#include "data/odbc/OdbcStatement.h"

#include "data/odbc/OdbcDiagnostics.h"
#include "data/odbc/OdbcResultReader.h"
#include "data/odbc/OdbcText.h"
#include "data/odbc/OdbcTypes.h"
#include "platform/Conversions.h"
#include "platform/Failure.h"
#include "platform/Utf16.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using OdbcTypes::ReadAs;

namespace {

bool isCharacterSqlType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
        return true;
    default:
        return false;
    }
}

SQL_TIMESTAMP_STRUCT toTimestamp(const QDateTime& moment)
{
    SQL_TIMESTAMP_STRUCT t{};
    const QDate d = moment.date();
    const QTime time = moment.time();
    t.year = SQLSMALLINT(d.year());
    t.month = SQLUSMALLINT(d.month());
    t.day = SQLUSMALLINT(d.day());
    t.hour = SQLUSMALLINT(time.hour());
    t.minute = SQLUSMALLINT(time.minute());
    t.second = SQLUSMALLINT(time.second());
    t.fraction = SQLUINTEGER(time.msec()) * 1000000u;
    return t;
}

qint64 toInteger(const Value& value)
{
    if (value.isInteger()) return value.integer();
    if (value.isBool()) return value.boolean() ? -1 : 0;
    const double number = Conversions::roundHalfEven(Conversions::toDouble(value));
    if (!(number >= double(std::numeric_limits<qint64>::min()) && number < double(std::numeric_limits<qint64>::max())))
        throw Failure(FailureNumber::Overflow, QStringLiteral("Overflow"));
    return qint64(number);
}

QDateTime toMoment(const Value& value)
{
    if (value.isDate()) return value.date();
    const QDateTime moment = QDateTime::fromString(value.toText().trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid()) throw Failure(FailureNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return moment;
}

// The long kind of a text kind when the size is above what the short kind holds.
SQLSMALLINT longKindFor(SQLSMALLINT sqlType, SQLULEN columnSize)
{
    switch (sqlType) {
    case SQL_WCHAR: case SQL_WVARCHAR: return columnSize > 4000 ? SQL_WLONGVARCHAR : sqlType;
    case SQL_CHAR: case SQL_VARCHAR: return columnSize > 8000 ? SQL_LONGVARCHAR : sqlType;
    default: return sqlType;
    }
}

// What no driver writes into a parameter status array.
constexpr SQLUSMALLINT UnfilledStatus = 0xFFFF;

SQLSMALLINT ioType(ParameterDirection direction)
{
    switch (direction) {
    case ParameterDirection::Input: return SQL_PARAM_INPUT;
    case ParameterDirection::InputOutput: return SQL_PARAM_INPUT_OUTPUT;
    default: return SQL_PARAM_OUTPUT;
    }
}

}

// The memory a bound parameter reads from and writes to.
struct OdbcStatement::Buffer {
    SQLSMALLINT cType = SQL_C_WCHAR;
    ReadAs readAs = ReadAs::Text;
    std::vector<char> data;
    SQLLEN indicator = 0;
    QString name;

    template <typename T> void store(const T& value)
    {
        data.resize(sizeof(T));
        std::memcpy(data.data(), &value, sizeof(T));
        indicator = SQLLEN(sizeof(T));
    }
    template <typename T> T load() const
    {
        T value{};
        std::memcpy(&value, data.data(), sizeof(T));
        return value;
    }
    // Room for `capacity` characters and the terminator, starting with `text`.
    void storeText(const QString& text, qsizetype capacity)
    {
        data.assign(size_t(qMax(capacity, text.size()) + 1) * sizeof(SQLWCHAR), 0);
        std::memcpy(data.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
        indicator = SQLLEN(text.size() * qsizetype(sizeof(SQLWCHAR)));
    }
};

OdbcStatement::OdbcStatement(SQLHDBC connection, int timeoutSeconds) : connection(connection)
{
    SQLHANDLE raw = SQL_NULL_HANDLE;
    const SQLRETURN result = SQLAllocHandle(SQL_HANDLE_STMT, connection, &raw);
    if (!SQL_SUCCEEDED(result)) OdbcDiagnostics::check(SQL_ERROR, SQL_HANDLE_DBC, connection, connection);
    statement = OdbcHandle(SQL_HANDLE_STMT, raw);
    if (timeoutSeconds > 0)
        check(SQLSetStmtAttr(raw, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(timeoutSeconds)), 0));
}

OdbcStatement::~OdbcStatement()
{
    // Unbind before the buffers go, so the driver never touches freed memory.
    if (statement.get() != SQL_NULL_HANDLE) {
        SQLFreeStmt(statement.get(), SQL_RESET_PARAMS);
        SQLFreeStmt(statement.get(), SQL_UNBIND);
        if (!runStatus.empty()) SQLSetStmtAttr(statement.get(), SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
    }
}

void OdbcStatement::check(SQLRETURN result) const
{
    OdbcDiagnostics::check(result, SQL_HANDLE_STMT, statement.get(), connection);
}

void OdbcStatement::bind(const QList<Parameter>& parameters, LongTexts longTexts)
{
    check(SQLFreeStmt(statement.get(), SQL_RESET_PARAMS));
    buffers.clear();
    SQLUSMALLINT number = 0;
    for (const auto& parameter : parameters) {
        auto buffer = std::make_unique<Buffer>();
        buffer->name = parameter.name;
        const bool output = parameter.direction != ParameterDirection::Input;
        const bool isNull = parameter.value.isNull() || parameter.value.isEmpty();
        SQLULEN columnSize = parameter.columnSize;
        const Value& value = parameter.value;

        if (output) {
            // One C type serves both ways, chosen by what the server sends back.
            buffer->readAs = OdbcTypes::readAs(parameter.sqlType);
            switch (buffer->readAs) {
            case ReadAs::Integer:
                buffer->cType = SQL_C_SBIGINT;
                buffer->store<qint64>(isNull ? 0 : toInteger(value));
                break;
            case ReadAs::Boolean:
                buffer->cType = SQL_C_BIT;
                buffer->store<unsigned char>(!isNull && value.toBool() ? 1 : 0);
                break;
            case ReadAs::Double: case ReadAs::Real:
                buffer->cType = SQL_C_DOUBLE;
                buffer->store<double>(isNull ? 0.0 : Conversions::toDouble(value));
                break;
            case ReadAs::Timestamp:
                buffer->cType = SQL_C_TYPE_TIMESTAMP;
                buffer->store(isNull ? SQL_TIMESTAMP_STRUCT{} : toTimestamp(toMoment(value)));
                break;
            case ReadAs::Decimal: case ReadAs::Text: {
                buffer->cType = SQL_C_WCHAR;
                const QString text = isNull ? QString() : value.toText();
                qsizetype capacity = buffer->readAs == ReadAs::Decimal ? OdbcTypes::DecimalChars
                                     : OdbcTypes::isUnlimited(parameter.columnSize) ? UnlimitedOutputChars
                                                                         : qsizetype(parameter.columnSize);
                buffer->storeText(text, capacity);
                // The size the driver declares to the server is the room we have: an unlimited
                // kind with a size above 4000 characters becomes nvarchar(max), never (0).
                if (isCharacterSqlType(parameter.sqlType)) columnSize = SQLULEN(qMax(capacity, text.size()));
                break;
            }
            }
        } else if (isNull) {
            buffer->cType = SQL_C_WCHAR;
            buffer->storeText(QString(), 0);
        } else if (value.isInteger()) {
            buffer->cType = SQL_C_SBIGINT;
            buffer->store<qint64>(value.integer());
        } else if (value.isDouble()) {
            buffer->cType = SQL_C_DOUBLE;
            buffer->store<double>(value.floating());
        } else if (value.isBool()) {
            buffer->cType = SQL_C_BIT;
            buffer->store<unsigned char>(value.boolean() ? 1 : 0);
        } else if (value.isDate()) {
            buffer->cType = SQL_C_TYPE_TIMESTAMP;
            buffer->store(toTimestamp(value.date()));
        } else {
            const QString text = value.text();
            buffer->cType = SQL_C_WCHAR;
            buffer->storeText(text, text.size());
            // An unlimited kind is declared as long as its text. A text longer than a limited
            // size is refused before anything is bound (the call's plan); should one come here,
            // it goes whole rather than cut on this side.
            if (isCharacterSqlType(parameter.sqlType))
                columnSize = OdbcTypes::isUnlimited(columnSize) ? SQLULEN(qMax<qsizetype>(text.size(), 1))
                                                                : qMax<SQLULEN>(columnSize, SQLULEN(text.size()));
        }
        if (isNull) buffer->indicator = SQL_NULL_DATA;
        // Some drivers declare a zero size literally, as nvarchar(0).
        if (isCharacterSqlType(parameter.sqlType) && columnSize == 0) columnSize = 1;
        SQLSMALLINT sqlType = parameter.sqlType;
        if (longTexts == LongTexts::LongKind && isCharacterSqlType(sqlType)) sqlType = longKindFor(sqlType, columnSize);

        ++number;
        check(SQLBindParameter(statement.get(), number, ioType(parameter.direction), buffer->cType,
                               sqlType, columnSize, parameter.decimalDigits, buffer->data.data(),
                               SQLLEN(buffer->data.size()), &buffer->indicator));
        buffers.push_back(std::move(buffer));
    }
}

void OdbcStatement::execute(const QString& text)
{
    // A driver's converter may cut a text at an unpaired surrogate: it goes as U+FFFD.
    const QString sent = text.isValidUtf16() ? text : wellFormedUtf16(text);
    const SQLRETURN result = SQLExecDirectW(statement.get(), OdbcText::wide(sent), SQLINTEGER(sent.size()));
    atUnreadResult = false;
    if (result == SQL_NO_DATA) return;
    check(result);
    atUnreadResult = true;
}

void OdbcStatement::prepare(const QString& text)
{
    const QString sent = text.isValidUtf16() ? text : wellFormedUtf16(text);
    check(SQLPrepareW(statement.get(), OdbcText::wide(sent), SQLINTEGER(sent.size())));
}

void OdbcStatement::executeWith(const QList<Connection::Numbers>& rows, qsizetype from, qsizetype count)
{
    const size_t marks = count > 0 ? size_t(rows[from].size()) : 0;
    // Binding again makes a driver prepare again (FreeTDS does): the columns are bound once
    // and rebound only to grow; each run then only fills them.
    if (numbers.size() != marks || (marks > 0 && numbers[0].size() < size_t(count))) {
        check(SQLFreeStmt(statement.get(), SQL_RESET_PARAMS));
        numbers.assign(marks, std::vector<SQLINTEGER>(size_t(count)));
        for (size_t m = 0; m < marks; ++m)
            check(SQLBindParameter(statement.get(), SQLUSMALLINT(m + 1), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                   numbers[m].data(), 0, nullptr));
    }
    for (qsizetype r = 0; r < count; ++r) {
        const Connection::Numbers& row = rows[from + r];
        if (size_t(row.size()) != marks) throw Failure(5, QStringLiteral("Invalid procedure call or argument"));  // a row short of numbers
        for (size_t m = 0; m < marks; ++m) numbers[m][size_t(r)] = row[qsizetype(m)];
    }
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(count)), 0));
    runStatus.assign(size_t(count), UnfilledStatus);
    check(SQLSetStmtAttr(statement.get(), SQL_ATTR_PARAM_STATUS_PTR, runStatus.data(), 0));
    const SQLRETURN result = SQLExecute(statement.get());
    atUnreadResult = false;
    if (result == SQL_NO_DATA) return;
    check(result);
    atUnreadResult = true;
}

bool OdbcStatement::mayBeRun(qsizetype run) const
{
    // Entries are filled in the order of the runs.
    qsizetype last = -1;
    for (const SQLUSMALLINT status : runStatus) {
        if (status == UnfilledStatus) break;
        if (status == SQL_PARAM_ERROR) return false;
        ++last;
    }
    return last <= run;
}

bool OdbcStatement::tellsRuns() const
{
    return !runStatus.empty() && runStatus.front() != UnfilledStatus;
}

void OdbcStatement::close()
{
    atUnreadResult = false;
    check(SQLFreeStmt(statement.get(), SQL_CLOSE));
}

bool OdbcStatement::moreResults()
{
    const SQLRETURN result = SQLMoreResults(statement.get());
    if (result == SQL_NO_DATA) return false;
    check(result);
    return true;
}

RecordSet OdbcStatement::readFirstResultSet()
{
    for (;;) {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(statement.get(), &columns));
        if (columns > 0) {
            RecordSet rows = readResultSet(columns);
            drain();
            return rows;
        }
        if (!moreResults()) return RecordSet();
    }
}

std::optional<RecordSet> OdbcStatement::readNextResultSet()
{
    const bool unread = std::exchange(atUnreadResult, false);
    if (!unread && !moreResults()) return std::nullopt;
    for (;;) {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(statement.get(), &columns));
        if (columns > 0) return readResultSet(columns);
        if (!moreResults()) return std::nullopt;
    }
}

void OdbcStatement::drain()
{
    while (moreResults()) {
    }
}

RecordSet OdbcStatement::readResultSet(SQLSMALLINT columnCount)
{
    // SQL Server declares each text's greatest length and sends none longer; other drivers
    // (SQLite's) may declare a size their texts do not keep to.
    if (!sqlServer) {
        std::vector<SQLWCHAR> name(64);
        SQLSMALLINT length = 0;
        const SQLRETURN result = SQLGetInfoW(connection, SQL_DBMS_NAME, name.data(),
                                             SQLSMALLINT(name.size() * sizeof(SQLWCHAR)), &length);
        sqlServer = SQL_SUCCEEDED(result)
                    && OdbcText::fromWideTerminated(name.data(), qsizetype(name.size()))
                           == QLatin1String("Microsoft SQL Server");
    }
    const auto texts = *sqlServer ? OdbcResultReader::Texts::Bound : OdbcResultReader::Texts::CellByCell;
    if (!reader) reader = std::make_unique<OdbcResultReader>(statement.get(), [this](SQLRETURN result) { check(result); });
    return reader->read(columnCount, texts);
}

Value OdbcStatement::output(int index) const
{
    const Buffer& buffer = *buffers.at(size_t(index));
    if (buffer.indicator == SQL_NULL_DATA) return Value::null();
    switch (buffer.readAs) {
    case ReadAs::Integer: return Value(buffer.load<qint64>());
    case ReadAs::Boolean: return Value(buffer.load<unsigned char>() != 0);
    case ReadAs::Double: return Value(buffer.load<double>());
    case ReadAs::Real: return OdbcTypes::realValue(float(buffer.load<double>()));
    case ReadAs::Timestamp: return OdbcTypes::timestampValue(buffer.load<SQL_TIMESTAMP_STRUCT>());
    case ReadAs::Decimal: case ReadAs::Text: break;
    }
    const qsizetype capacity = qsizetype(buffer.data.size() / sizeof(SQLWCHAR)) - 1;
    const qsizetype length = buffer.indicator == SQL_NO_TOTAL ? capacity + 1
                                                             : qsizetype(buffer.indicator / SQLLEN(sizeof(SQLWCHAR)));
    // Never hand back a cut text as if it were whole.
    if (length > capacity)
        throw Failure(OdbcDiagnostics::CommandFailed,
                      QStringLiteral("Output parameter %1 holds more than %2 characters.").arg(buffer.name).arg(capacity),
                      QStringLiteral("ODBC"));
    const QString text(reinterpret_cast<const QChar*>(buffer.data.data()), length);
    return buffer.readAs == ReadAs::Decimal ? OdbcTypes::decimalValue(text) : Value(text);
}
