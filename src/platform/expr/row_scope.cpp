/*
 * Answers names from the fields of one row and passes what its table lacks to the base class, so a
 * field hides an equal name further out. Both lookups read through the virtual valueOf().
 */
#include "platform/expr/row_scope.h"

#include "platform/db/row.h"

namespace orbelin::expr {

std::optional<Value> RowScope::value(const QString& name) const
{
    const db::AnyField* field = m_row.table().findField(name);
    return field ? valueOf(*field) : Scope::value(name);
}

std::optional<Value> RowScope::member(const QString& owner, const QString& name) const
{
    const db::Table& table = m_row.table();
    // An empty owner, as in .name, also means this row.
    const bool isThisRow = owner.isEmpty() || owner.compare(QLatin1String(table.name()), Qt::CaseInsensitive) == 0;
    const db::AnyField* field = isThisRow ? table.findField(name) : nullptr;
    return field ? valueOf(*field) : Scope::member(owner, name);
}

Value RowScope::valueOf(const db::AnyField& field) const
{
    return m_row.value(field);
}

} // namespace orbelin::expr
