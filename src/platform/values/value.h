#pragma once

#include "platform/values/decimal.h"

#include <QDateTime>

#include <variant>

namespace orbelin {

/// A value of one type was used where another is needed.
struct TypeMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// In the order of the alternatives of Value.
enum class ValueType { Text, Number, Logical, Date, DateTime };

/// What a field, a setting, a control or an expression holds. There is no null: the empty values are "", 0, false and
/// the null QDate and QDateTime, which sort first.
class Value {
public:
    Value() = default;
    Value(QString text) : m_value(std::move(text)) {}
    Value(const char* text) : m_value(QString::fromUtf8(text)) {}
    Value(Decimal number) : m_value(number) {}
    Value(int number) : m_value(Decimal(number)) {}
    Value(qint64 number) : m_value(Decimal(number)) {}
    template <std::same_as<bool> T>
    Value(T logical) : m_value(logical)
    {
    }
    Value(QDate date) : m_value(date) {}
    Value(QDateTime moment) : m_value(std::move(moment)) {}

    static Value empty(ValueType type);

    ValueType type() const { return static_cast<ValueType>(m_value.index()); }
    /// Blank text, 0, false, or no date.
    bool isEmpty() const;

    /// Throws TypeMismatch when the value is of another type.
    template <class T>
    const T& as() const
    {
        if (const T* value = std::get_if<T>(&m_value))
            return *value;
        throwMismatch(Value(T{}).type());
    }
    const QString& text() const { return as<QString>(); }
    const Decimal& number() const { return as<Decimal>(); }
    bool logical() const { return as<bool>(); }
    QDate date() const { return as<QDate>(); }
    const QDateTime& dateTime() const { return as<QDateTime>(); }

    /// Makes this the text of `bytes` bytes of UTF-8. A text value that nothing else shares keeps its buffer, which
    /// spares a reader that fills one row after another an allocation per field.
    void setUtf8(const char* text, qsizetype bytes);

    /// For messages and logs: text as it is, 12.5, .T., 31.12.2026, 31.12.2026 08:30:00.
    QString toString() const;

    /// Values of different types are unequal and order by type. Text compares by code point.
    friend std::strong_ordering operator<=>(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b);

private:
    [[noreturn]] void throwMismatch(ValueType wanted) const;

    std::variant<QString, Decimal, bool, QDate, QDateTime> m_value;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace orbelin
