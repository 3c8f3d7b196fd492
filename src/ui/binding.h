#pragma once

#include "platform/db/field.h"

#include <functional>

namespace orbelin {

namespace db {
class Row;
}
class KivForm;

/// Where a control reads and writes its value. A row or a variable must outlive the form's controls: make it a member.
class Binding {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    /// No source: the control keeps the value itself, starting with an empty text.
    Binding() = default;
    /// No source: the control keeps the value itself, starting with this one.
    static Binding holding(Value initial);
    /// That field in the form's own record (KivForm::record).
    Binding(const db::AnyField& field) : m_field(&field) {}
    Binding(db::Row& row, const db::AnyField& field) : m_field(&field), m_row(&row) {}
    Binding(QString& variable);
    Binding(Decimal& variable);
    Binding(int& variable);
    Binding(bool& variable);
    Binding(QDate& variable);
    Binding(QDateTime& variable);
    Binding(Value& variable);
    /// A computed value; without a setter, what the user types is dropped.
    template <std::invocable Get>
    Binding(Get get, Setter set = {}) : m_get(std::move(get)), m_set(std::move(set))
    {
    }

    /// The same source with the type, width and name of a field: `Binding(m_from).like(klpx::kl_cod)`.
    Binding like(const db::AnyField& field) const;

    /// The field that gives type and width; null when there is none.
    const db::AnyField* field() const { return m_field; }
    /// Bound to a field of the form's own record.
    bool isRecordField() const { return m_field != nullptr && m_row == nullptr && !m_get; }
    bool isWholeNumber() const { return m_wholeNumber; }

    Value get(KivForm& form) const;
    void set(KivForm& form, const Value& value);

private:
    template <class T>
    void bindVariable(T& variable);

    const db::AnyField* m_field = nullptr;
    db::Row* m_row = nullptr;
    Getter m_get;
    Setter m_set;
    Value m_own;
    bool m_wholeNumber = false;
};

} // namespace orbelin
