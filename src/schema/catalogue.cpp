/*
 * Collects the tables' addresses during static initialisation; catalogue() builds from them once,
 * so its first call must come later.
 */
#include "schema/catalogue.h"

namespace {
std::vector<const orbelin::db::Table*> tables;
}

#define DB_COLLECT(table) (::tables.push_back(&(table)), true)
#include "platform/db/define.h"

#include "all_tables.h" // made by the build

namespace orbelin::schema {

const db::Catalogue& catalogue()
{
    static const db::Catalogue all{tables, deleteRules()};
    return all;
}

} // namespace orbelin::schema
