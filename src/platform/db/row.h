#pragma once

#include "platform/db/table.h"

namespace orbelin::db {

struct TransactionFate;

/// One record, by value: a buffer that knows which of its fields changed since it was read or stored.
/// When the transaction that stored it rolls back, it counts as not stored again, so the same row can be saved anew.
class Row {
public:
    /// A new row with the table's initial values.
    explicit Row(const Table& table);
    /// A row as it is stored.
    Row(const Table& table, RowId id, std::vector<Value> values);

    const Table& table() const { return *m_table; }
    RowId id() const;
    bool isStored() const { return id() != 0; }

    template <class T>
    const T& operator[](const Field<T>& field) const
    {
        return value(field).template as<T>();
    }
    /// Cuts or rounds the value to the field, see AnyField::fit().
    template <class T>
    Row& set(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        return setValue(field, value);
    }

    const Value& value(const AnyField& field) const;
    Row& setValue(const AnyField& field, Value value);
    /// By name; these throw Error (UnknownName).
    const Value& value(const QString& name) const { return value(m_table->field(name)); }
    Row& setValue(const QString& name, Value value) { return setValue(m_table->field(name), std::move(value)); }
    const std::vector<Value>& values() const { return m_values; }

    /// Takes the values of the fields that `other` has under the same name and type.
    Row& assignFrom(const Row& other);
    /// A new row with the same values.
    Row duplicate() const;

    bool isChanged() const;
    bool isChanged(const AnyField& field) const;
    /// In field order.
    std::vector<const AnyField*> changedFields() const;
    /// The value as it was read.
    const Value& original(const AnyField& field) const;
    /// Back to the values as they were read.
    void revert();
    /// Takes the present values as those that were read.
    void forgetChanges();

private:
    friend class Database;
    struct Change {
        int index;
        Value original;
    };
    struct BeforeStore;

    void markStored(RowId id, std::shared_ptr<const TransactionFate> fate);
    void followTransaction() const;

    const Table* m_table;
    std::vector<Value> m_values;
    mutable RowId m_id = 0;
    mutable std::vector<Change> m_changes;
    mutable std::shared_ptr<const BeforeStore> m_beforeStore;
};

} // namespace orbelin::db
