/*
 * Helpers for engines: one reads a single text column into a list, the other writes a table's
 * column list.
 */
#include "platform/db/engine.h"

#include "platform/db/sql_writer.h"

namespace orbelin::db {

QStringList Engine::texts(Statement statement)
{
    QStringList texts;
    statement.columns = {{ValueType::Text}};
    run(statement, [&](std::vector<Value>& values) { texts << values.front().text(); });
    return texts;
}

std::string Engine::columnList(const Table& table, bool withId)
{
    std::string list;
    // The first field brings the opening parenthesis, later ones a comma: a and b, quoted, with
    // `withId` give (a,b,_id).
    for (const AnyField* field : table.fields())
        list += (list.empty() ? " (" : ",") + inQuotes(field->name);
    return list + (withId ? ",_id)" : ")");
}

} // namespace orbelin::db
