#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

// A value as the database and the screens pass it: Empty (never set), Null (a database NULL),
// text, whole and floating numbers, booleans and dates, all kept apart.
class Value {
public:
    struct EmptyTag { bool operator==(const EmptyTag&) const = default; };
    struct NullTag { bool operator==(const NullTag&) const = default; };
    using Storage = std::variant<EmptyTag, NullTag, QString, qint64, double, bool, QDateTime>;

    Value() = default;
    Value(const QString& text) : data(text) {}
    Value(QString&& text) : data(std::move(text)) {}
    Value(const char* text) : data(QString::fromUtf8(text)) {}
    Value(int number) : data(qint64(number)) {}
    Value(qint64 number) : data(number) {}
    Value(double number) : data(number) {}
    Value(bool flag) : data(flag) {}
    Value(const QDateTime& moment) : data(moment) {}

    static Value null() { Value v; v.data = NullTag{}; return v; }
    static Value empty() { return Value(); }

    bool isEmpty() const { return std::holds_alternative<EmptyTag>(data); }
    bool isNull() const { return std::holds_alternative<NullTag>(data); }
    bool isText() const { return std::holds_alternative<QString>(data); }
    bool isInteger() const { return std::holds_alternative<qint64>(data); }
    bool isDouble() const { return std::holds_alternative<double>(data); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isBool() const { return std::holds_alternative<bool>(data); }
    bool isDate() const { return std::holds_alternative<QDateTime>(data); }

    const QString& text() const { return std::get<QString>(data); }
    qint64 integer() const { return std::get<qint64>(data); }
    double floating() const { return std::get<double>(data); }
    bool boolean() const { return std::get<bool>(data); }
    const QDateTime& date() const { return std::get<QDateTime>(data); }

    // As the run-time's CStr: Empty is "", numbers locale-free, booleans "True"/"False";
    // Null fails with "Invalid use of Null".
    QString toText() const;
    // Text for display where Null shows as "" (never fails).
    QString toDisplayText() const;

    // Conversions with the run-time's rules (checked, halves to even); see Conversions.h.
    qint16 toInt16() const;
    qint32 toInt32() const;
    double toDouble() const;
    bool toBool() const;

    QVariant toVariant() const;

    bool operator==(const Value& other) const { return data == other.data; }

    const Storage& storage() const { return data; }

private:
    Storage data;
};

// Every alternative moves by a plain copy of its bytes, so lists of values grow by reallocation.
Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);

// Debug printing for QtTest's QCOMPARE.
char* toString(const Value& value);
