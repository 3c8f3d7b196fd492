/*
 * Copies rows into records of field names and values, keeps these in numbered entries, and writes
 * them back by name into a row that may belong to another table.
 */
#include "core/clipboard.h"

#include "platform/db/table.h"

namespace orbelin {

RecordObject RecordObject::of(const db::Row& row)
{
    RecordObject record;
    for (const db::AnyField* field : row.table().fields()) {
        if (!field->isMemo())
            record.members.emplace_back(QString::fromLatin1(field->name), row.value(*field));
    }
    return record;
}

// A member whose value type differs from the field's is skipped as well, and fields without a
// member are left untouched.
void RecordObject::putInto(db::Row& row) const
{
    for (const auto& [name, value] : members) {
        const db::AnyField* field = row.table().findField(name);
        if (field && !field->isMemo() && field->type == value.type())
            row.setValue(*field, value);
    }
}

int KivCollection::createitem(const QString& type, const QString& name)
{
    m_entries.emplace_back(type, name);
    return count();
}

void KivCollection::additem(int number, RecordObject object)
{
    if (number >= 1 && number <= count())
        m_entries[number - 1].m_members.push_back(std::move(object));
}

std::optional<RecordObject> KivCollection::getitem(int number, int n) const
{
    if (number < 1 || number > count())
        return std::nullopt;
    const std::vector<RecordObject>& members = m_entries[number - 1].m_members;
    if (n < 1 || n > static_cast<int>(members.size()))
        return std::nullopt;
    // A copy, so the result stays usable when the entry later grows.
    return members[n - 1];
}

} // namespace orbelin
