#include "../db/shop.h"
#include "platform/expr/filter.h"
#include "platform/expr/row_scope.h"

namespace orbelin::test {
namespace {

class Filter : public ShopTest {
protected:
    Filter()
    {
        addItem("KAB", "1", " Câble 3G", 1.25_d);
        addItem("KAB", "2", "l'eau 100%", 10);
        db::Row lamp = addItem("LMP", "3", "lamp", -0.5_d);
        database.save(lamp.set(item::sold, QDate(2026, 6, 1)).set(item::active, false));
        variables.set("grens", 5).set("price", 99);
    }

    expr::Variables variables;
};

TEST_F(Filter, TheDatabasePicksTheRowsThatTheExpressionPicks)
{
    const std::pair<QString, const char*> cases[] = {
        {"", "123"},
        {".T.", "123"},
        {"grens > 9", ""},
        {"group = 'KAB ' .AND. .T. .AND. item.price < grens / 2", "1"},
        {"group = 'KA'", ""},
        {"LK('CÂ?LE*', UT(.name))", "1"},
        {"'%' $ name or '' $ name", "2"},
        {"name = " + expr::literal("x\" OR .T. OR \"'; --"), ""},
        {"NOT active", "3"},
        {"EMPTY(sold) and INLIST(code, '2', '3')", "2"},
        {"BT(sold, {^2026-01-01}, {^2026-01-01} + 200) and YEAR(sold) = 2026", "3"},
        {"ROUND(-price * 3, 1) = -3.8 or ABS(price) = .5", "13"},
        {"PADR(code, 2) + LEFT(TRIM(group), 1) == '2 K'", "2"},
        {"IIF(active, LEN(name), 0) > 9", "2"},
    };
    const db::Query all(item::table);
    for (const auto& [text, expected] : cases) {
        const expr::Expression condition(text);
        const db::Expr filter = expr::compileFilter(condition, item::table, variables);
        EXPECT_EQ(codesOf(database.rows(db::Query(all).where(filter))).join(""), expected) << text.toStdString();

        std::vector<db::Row> rows = database.rows(all);
        std::erase_if(rows, [&](const db::Row& row) { return !condition.holds(expr::RowScope(row, &variables)); });
        EXPECT_EQ(codesOf(rows).join(""), expected) << text.toStdString();
    }
}

TEST_F(Filter, RefusesWhatTheDatabaseCannotTest)
{
    for (const char* text : {"price", "price = 'x'", "colour = 1", "shelf.code = ''", "price / 2 > 1", "LK(name, code)",
                             "LEFT(name, -1) = ''", "firstUpper(name) = ''", "UPPER(price) = ''", "active and price"})
        EXPECT_THROW(expr::compileFilter(text, item::table), expr::Error) << text;
}

} // namespace
} // namespace orbelin::test
