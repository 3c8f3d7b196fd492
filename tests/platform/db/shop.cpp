/*
 * Defines the catalogue of the shop tables and the helpers with which the tests fill and read
 * them. The helpers insert at once and return the row as it is after the insert.
 */
#include "platform/db/define.h"

#include "shop.h"

namespace orbelin::test {

const db::Catalogue& shopCatalogue()
{
    // An item holds back the removal of its shelf; a label goes with it.
    static const db::Catalogue catalogue{
        {&shelf::table, &item::table, &label::table},
        {{shelf::code, item::group}, {shelf::code, label::shelf_code, db::DeleteRule::Cascade}},
    };
    return catalogue;
}

db::Row ShopTest::addItem(const QString& group, const QString& code, const QString& name, const Decimal& price)
{
    db::Row row(item::table);
    database.insert(row.set(item::group, group).set(item::code, code).set(item::name, name).set(item::price, price));
    return row;
}

db::Row ShopTest::addShelf(const QString& code)
{
    db::Row row(shelf::table);
    database.insert(row.set(shelf::code, code));
    return row;
}

QStringList codesOf(const std::vector<db::Row>& items)
{
    QStringList codes;
    for (const db::Row& row : items)
        codes << row[item::code];
    return codes;
}

} // namespace orbelin::test
