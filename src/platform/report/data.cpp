/*
 * Fills the tables of names that expressions read, with every key in small letters; a value set
 * later replaces an earlier one of the same name.
 */
#include "platform/report/data.h"

#include "platform/db/row.h"

namespace orbelin::report {

Data& Data::set(const QString& name, Value value)
{
    values.insert(name.toLower(), std::move(value));
    return *this;
}

Data& Data::set(const db::Row& row)
{
    const QString table = QString(row.table().name()).toLower();
    for (const db::AnyField* field : row.table().fields()) {
        const QString name = QString(field->name).toLower();
        // A second row with the same field takes over the bare name, while the first stays within
        // reach under its table.
        for (const QString& key : {name, table + '.' + name}) {
            values.insert(key, row.value(*field));
            if (field->type == ValueType::Number)
                decimals.insert(key, field->decimals);
        }
    }
    return *this;
}

Data& Data::setTable(const QString& name, Rows table)
{
    tables.insert(name.toLower(), std::move(table));
    return *this;
}

} // namespace orbelin::report
