/*
 * Keeps the values of one table row beside the originals of its changed fields, so that it can
 * tell what differs and go back. A store inside a transaction saves the earlier state with that
 * transaction's fate. No one tells the row of a rollback: the methods that use its id or its
 * changes first call followTransaction(), which asks for the outcome and rebuilds both.
 */
#include "platform/db/row.h"

#include "platform/db/error.h"
#include "platform/db/transaction_fate.h"

namespace orbelin::db {

/// What the row was before a store whose transaction may still roll back.
struct Row::BeforeStore {
    std::shared_ptr<const TransactionFate> fate;
    RowId id;
    std::vector<Change> changes;
    // The state before the previous store, if that one was still undecided too; several stores are
    // so undone one by one, newest first.
    std::shared_ptr<const BeforeStore> earlier;
};

Row::Row(const Table& table) : m_table(&table), m_values(table.initialValues()) {}

Row::Row(const Table& table, RowId id, std::vector<Value> values)
    : m_table(&table), m_values(std::move(values)), m_id(id)
{
}

RowId Row::id() const
{
    followTransaction();
    return m_id;
}

const Value& Row::value(const AnyField& field) const
{
    // The index counts within the field's own table, so another table's field would pick an
    // unrelated value or none.
    if (field.table != m_table)
        throw Error(Error::UnknownName, QString("%1.%2").arg(m_table->name(), field.name));
    return m_values[field.index];
}

Row& Row::setValue(const AnyField& field, Value newValue)
{
    // Fitted before it is compared, so that a difference which the field cuts or rounds away is no
    // change.
    newValue = field.fit(std::move(newValue));
    if (newValue == value(field))
        return *this;

    followTransaction();
    // Only the first change records the original: a field read as 5 and set to 7, then 8, keeps 5.
    // Set to 5 again, it counts as unchanged.
    const auto change = std::ranges::find(m_changes, field.index, &Change::index);
    if (change == m_changes.end())
        m_changes.push_back({field.index, std::move(m_values[field.index])});
    else if (change->original == newValue)
        m_changes.erase(change);
    m_values[field.index] = std::move(newValue);
    return *this;
}

Row& Row::assignFrom(const Row& other)
{
    for (const AnyField* field : m_table->fields()) {
        const AnyField* source = other.m_table == m_table ? field : other.m_table->findField(QString(field->name));
        if (source && source->type == field->type)
            setValue(*field, other.value(*source));
    }
    return *this;
}

Row Row::duplicate() const
{
    return Row(*m_table, 0, m_values);
}

bool Row::isChanged() const
{
    followTransaction();
    return !m_changes.empty();
}

bool Row::isChanged(const AnyField& field) const
{
    // Compares addresses, not values: original() returns the very element of m_values unless a
    // change is recorded.
    return &original(field) != &value(field);
}

std::vector<const AnyField*> Row::changedFields() const
{
    followTransaction();
    std::vector<const AnyField*> fields;
    for (const Change& change : m_changes)
        fields.push_back(m_table->fields()[change.index]);
    std::ranges::sort(fields, {}, &AnyField::index);
    return fields;
}

const Value& Row::original(const AnyField& field) const
{
    const Value& present = value(field);
    followTransaction();
    const auto change = std::ranges::find(m_changes, field.index, &Change::index);
    return change == m_changes.end() ? present : change->original;
}

void Row::revert()
{
    followTransaction();
    for (Change& change : m_changes)
        m_values[change.index] = std::move(change.original);
    m_changes.clear();
}

void Row::forgetChanges()
{
    followTransaction();
    m_changes.clear();
}

void Row::markStored(RowId id, std::shared_ptr<const TransactionFate> fate)
{
    followTransaction();
    if (fate)
        m_beforeStore = std::make_shared<BeforeStore>(BeforeStore{fate, m_id, std::move(m_changes), m_beforeStore});
    m_id = id;
    m_changes.clear();
}

void Row::followTransaction() const
{
    // Say a field was read as 5, set to 7, stored, and then set to 9, which recorded 7 as its
    // original. After a rollback the 7 was never stored, so that record gives way to the older one
    // with 5. Had the field been set to 5 instead, no change would remain.
    while (m_beforeStore && m_beforeStore->fate->outcome() == TransactionFate::RolledBack) {
        m_id = m_beforeStore->id;
        for (const Change& undone : m_beforeStore->changes) {
            std::erase_if(m_changes, [&](const Change& later) { return later.index == undone.index; });
            if (undone.original != m_values[undone.index])
                m_changes.push_back(undone);
        }
        m_beforeStore = std::shared_ptr(m_beforeStore->earlier);
    }
    if (m_beforeStore && m_beforeStore->fate->outcome() == TransactionFate::Committed)
        m_beforeStore.reset();
}

} // namespace orbelin::db
