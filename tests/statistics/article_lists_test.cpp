/*
 * Checks which articles each list shows, in what order and at what prices, by storing articles in
 * an otherwise empty firm and reading the rows back. Most tests go through listed, which runs
 * articleListRows and reduces each row to its group and code; the price test looks at the values
 * themselves, also those of priceSheetRows. Articles are made with addArticle and adjusted
 * afterwards with change, one field at a time. The code ranges rest on articleCodeValue, which has
 * a test without a database.
 */
#include "statistics/article_lists.h"

#include "platform/db/database.h"
#include "pricing/selling_price.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/f_sarpx.h"
#include "schema/lvpx.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::ElementsAre;

// Groups A and B are printed and C is hidden, so an article in C shows whether a list respects
// that setting.
class ArticleLists : public EmptyFirmTest {
protected:
    ArticleLists()
    {
        addGroup("A");
        addGroup("B");
        addGroup("C", true); // not printed on article lists
    }

    void addGroup(const QString& code, bool hidden = false)
    {
        ctx.db.insert(db::Row(f_grpx::table)
                          .set(f_grpx::gr_cod, code)
                          .set(f_grpx::gr_oms, "Groep " + code)
                          .set(f_grpx::gr_nafd, hidden));
    }

    // Returns the row as it was inserted. The tests keep it as a handle for change, which needs
    // nothing but its group and code.
    db::Row addArticle(const QString& group, const QString& code, const Decimal& stock = 1)
    {
        using namespace f_arpx;
        db::Row row(f_arpx::table);
        row.set(ar_grc, group).set(ar_cod, code).set(ar_omn, "Art " + code).set(ar_vor, stock).set(ar_berek, 1);
        ctx.db.insert(row);
        return row;
    }
    // Reads the article again before setting the field, because the caller's row is still the one
    // from addArticle: a second change made on that copy would start from the old values and not
    // from the first change. The article must exist, as the result of find is used unchecked. The
    // type_identity_t keeps the value out of the deduction of T, so that a plain 5 or "R1"
    // converts to the field's type.
    template <class T>
    void change(db::Row row, const db::Field<T>& field, const std::type_identity_t<T>& value)
    {
        row = *ctx.db.find(f_arpx::tag::arcod, {row[f_arpx::ar_grc], row[f_arpx::ar_cod]});
        row.set(field, value);
        ctx.db.save(row);
    }

    /// Each row as "group code", with " part" for the composition list.
    QStringList listed(const ArticleListSelection& selection)
    {
        const report::Rows rows = articleListRows(ctx, selection);
        // Columns are found by name, so these tests don't depend on their position. A name that
        // isn't there gives the number of columns, which is past the end of a row; the part is
        // therefore read for the composition list alone.
        const auto at = [&](const QString& name) {
            return std::ranges::find(rows.columns(), name, &report::Column::name) - rows.columns().begin();
        };
        const auto group = at("ar_grc"), code = at("ar_cod"), part = at("sar_art");
        QStringList texts;
        report::Values row;
        // `next` fills the same row again and again and returns false after the last one. An
        // article without parts would end in a blank, which trimmed() takes off.
        for (auto next = rows.read(); next(row);)
            texts << (row[size_t(group)].text() + " " + row[size_t(code)].text() +
                      (selection.list == ArticleList::Composites ? " " + row[size_t(part)].text() : QString()))
                         .trimmed();
        return texts;
    }
};

TEST(ArticleCodeValue, IsTheNumberOfTheLeadingDigits)
{
    // Blanks around the code and zeros in front are dropped, and reading stops at the first other
    // character: "0090A" gives "90". A value of zero gives an empty text, the same as a code
    // without leading digits.
    const std::pair<QString, QString> cases[] = {{"100", "100"}, {"9A", "9"},    {"0090A", "90"}, {"ABC", ""},
                                                 {"000", ""},    {" 12 ", "12"}, {"", ""}};
    for (const auto& [code, value] : cases)
        EXPECT_EQ(articleCodeValue(code), value) << code.toStdString();

    // Compared as numbers, also beyond what a machine word holds.
    const ArticleRange range({.fromGroup = "A", .fromArticle = "99999999999999999998", .toArticle = "Z"});
    // "Z" has no leading digits and so counts as 0, an upper bound that this code is far above.
    EXPECT_FALSE(range.contains("99999999999999999999")) << "the upper bound is 0";
    const ArticleRange above({.fromGroup = "A", .fromArticle = "99999999999999999998"});
    // Both codes have twenty digits, more than 64 bits can hold, and differ by 1; a comparison
    // that overflowed or lost precision could not tell them apart.
    EXPECT_TRUE(above.contains("99999999999999999999"));
    EXPECT_FALSE(above.contains("100000000000000000"));
}

TEST_F(ArticleLists, TheGroupAndArticleRanges)
{
    // The codes mix plain numbers, a number with a letter after it and a code without digits, and
    // are not stored in sorted order.
    for (const QString code : {"100", "101", "100A", "200", "201", "XYZ", "12"})
        addArticle("A", code);
    addArticle("B", "150");
    addArticle("C", "150");
    addArticle("D", "150"); // its group is missing

    // The article bounds hold in every group that is shown, which is why B 150 stays between 100
    // and 200. The lower bound includes the code itself when there is an upper bound too: 100 is
    // in 100 to 200, but not in "from 100". A first group without a last one runs on to the groups
    // after it, so "from A" includes B.
    const struct {
        ArticleListSelection selection;
        QStringList rows;
    } cases[] = {
        // Nothing chosen, or "Tot groep" alone: every article of a printed group.
        {{}, {"A 100", "A 100A", "A 101", "A 12", "A 200", "A 201", "A XYZ", "B 150"}},
        {{.toGroup = "A"}, {"A 100", "A 100A", "A 101", "A 12", "A 200", "A 201", "A XYZ", "B 150"}},
        {{.fromGroup = "B"}, {"B 150"}},
        {{.fromGroup = "A", .toGroup = "A"}, {"A 100", "A 100A", "A 101", "A 12", "A 200", "A 201", "A XYZ"}},
        // "Van artikelcode" alone leaves the code itself out, and "100A" counts as 100.
        {{.fromGroup = "A", .fromArticle = "100"}, {"A 101", "A 200", "A 201", "B 150"}},
        {{.fromGroup = "A", .fromArticle = "100", .toArticle = "200"}, {"A 100", "A 100A", "A 101", "A 200", "B 150"}},
        // An alphanumeric code counts as 0.
        {{.fromGroup = "A", .toGroup = "A", .toArticle = "12"}, {"A 12", "A XYZ"}},
    };
    // The message names the bounds of the case, since a failure in a loop would otherwise not tell
    // which case it was.
    for (const auto& [selection, rows] : cases)
        EXPECT_EQ(listed(selection), rows)
            << selection.fromGroup.toStdString() << "-" << selection.toGroup.toStdString() << " "
            << selection.fromArticle.toStdString() << "-" << selection.toArticle.toStdString();
}

TEST_F(ArticleLists, EachListKeepsItsOwnFilters)
{
    // Stocks of 0, 3 and 10, so that the filters on stock and on the minimum each pick a different
    // set.
    const db::Row none = addArticle("A", "1", 0);
    const db::Row low = addArticle("A", "2", 3);
    const db::Row net = addArticle("A", "3", 10);
    change(low, f_arpx::ar_min, 5);
    // This flag is what stockOnly asks for. inStockOnly looks at the quantity instead, and so also
    // finds article 3, which has no flag.
    change(low, f_arpx::ar_voorraad, true);
    // The value 2 is what netOnly selects; addArticle gives the others 1.
    change(net, f_arpx::ar_berek, 2);
    change(net, f_arpx::ar_type, "U");
    // With a minimum of 0 and a stock of 0 the article is exactly at its minimum, the edge case of
    // belowMinimum.
    change(none, f_arpx::ar_min, 0);

    EXPECT_THAT(listed({.order = ArticleOrder::Code, .inStockOnly = true}), ElementsAre("A 2", "A 3"));
    EXPECT_THAT(listed({.stockOnly = true}), ElementsAre("A 2"));
    EXPECT_THAT(listed({.type = "U"}), ElementsAre("A 3"));
    EXPECT_THAT(listed({.netOnly = true}), ElementsAre("A 3"));
    EXPECT_EQ(listed({.list = ArticleList::Stock, .netOnly = true}).size(), 3) << "the net price is the price list's";
    // At or below the minimum: 0 of 0 and 3 of 5.
    EXPECT_THAT(listed({.list = ArticleList::Stock, .belowMinimum = true}), ElementsAre("A 1", "A 2"));
    EXPECT_EQ(listed({.belowMinimum = true}).size(), 3) << "the minimum is the stock list's";
}

TEST_F(ArticleLists, TheOrdersSortTheZeroPaddedCodeWithinTheGroupAndLocation)
{
    // As text these codes would sort 100, 12, 5; padded with zeros they sort 5, 12, 100.
    const db::Row a = addArticle("A", "100");
    const db::Row b = addArticle("A", "12");
    const db::Row c = addArticle("A", "5");
    const db::Row d = addArticle("B", "1");
    change(a, f_arpx::ar_magazijn, "R1");
    change(b, f_arpx::ar_magazijn, "R1");
    change(c, f_arpx::ar_magazijn, "R0");
    change(a, f_arpx::ar_omn, "Anker");
    change(b, f_arpx::ar_omn, "Zekering");
    change(c, f_arpx::ar_omn, "Buis");

    // By description: Anker, Buis, Zekering. The article in B has "Art 1", which would come before
    // Buis, but the group goes first.
    EXPECT_THAT(listed({.order = ArticleOrder::Description}), ElementsAre("A 100", "A 5", "A 12", "B 1"));
    EXPECT_THAT(listed({.order = ArticleOrder::Code}), ElementsAre("A 5", "A 12", "A 100", "B 1"));
    EXPECT_THAT(listed({.order = ArticleOrder::LocationCode}), ElementsAre("A 5", "A 12", "A 100", "B 1"));
    // At R0 article 5 came first by location and by code alike. Moving it to R2 puts it last in
    // its group, which shows that the location goes before the code.
    change(c, f_arpx::ar_magazijn, "R2");
    EXPECT_THAT(listed({.order = ArticleOrder::LocationCode}), ElementsAre("A 12", "A 100", "A 5", "B 1"));
    // Within R1 Anker comes before Zekering, so 100 now goes before 12; Buis follows at R2.
    EXPECT_THAT(listed({.order = ArticleOrder::LocationDescription}), ElementsAre("A 100", "A 12", "A 5", "B 1"));

    const report::Rows rows = articleListRows(ctx, {.order = ArticleOrder::Code});
    report::Values row;
    ASSERT_TRUE(rows.read()(row));
    // The padded code is itself a column, the third from the end, so whoever reads the rows can
    // sort on it.
    EXPECT_EQ(row[rows.columns().size() - 3].text(), "0000000000000000000000005") << "Artikel";
}

TEST_F(ArticleLists, ACompositeListsItsPartsAndAnArticleWithoutPartsOneRow)
{
    const db::Row composite = addArticle("A", "1");
    addArticle("A", "2");
    // The parts hang on the link code SET1 and not on the article's own code.
    change(composite, f_arpx::ar_link, "SET1");
    for (const auto& [line, part] : {std::pair("000002", "P2"), std::pair("000001", "P1")})
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(f_sarpx::sar_cod, "SET1")
                          .set(f_sarpx::sar_lnr, line)
                          .set(f_sarpx::sar_art, part));
    ctx.db.insert(
        db::Row(f_sarpx::table).set(f_sarpx::sar_cod, "").set(f_sarpx::sar_lnr, "000001").set(f_sarpx::sar_art, "X"));
    EXPECT_THAT(listed({.list = ArticleList::Composites, .order = ArticleOrder::Code}),
                ElementsAre("A 1 P1", "A 1 P2", "A 2"));
}

TEST_F(ArticleLists, ThePriceSheetRoundsShopAndResalePricesWithAndWithoutVat)
{
    const db::Row fixed = addArticle("A", "1");
    // Both shop prices are set, and 10.40 has to win over 99. The two prices of category 5 are
    // there to show that the sheet leaves them out.
    change(fixed, f_arpx::ar_avkp1, 10.40_d);
    change(fixed, f_arpx::ar_vkp1, 99);
    change(fixed, f_arpx::ar_vkp4, 8.26_d); // no fixed resale price: the computed one
    change(fixed, f_arpx::ar_avkp5, 7);
    change(fixed, f_arpx::ar_vkp5, 6);

    const report::Rows sheet = priceSheetRows(ctx, {});
    QStringList names;
    for (const report::Column& column : sheet.columns())
        names << column.name;
    // The names and their order are part of what is checked, as the values below are compared by
    // position.
    EXPECT_EQ(names, QStringList({"Groep", "Artikel", "Omschrijving", "Winkelprijs_Ex", "Winkelprijs_in",
                                  "Doorverkoop_Ex", "Doorverkoop_in"}));
    report::Values row;
    auto next = sheet.read();
    ASSERT_TRUE(next(row));
    // 10.40 x 1.21 = 12.584 and 8.26 x 1.21 = 9.9946, each rounded from the unrounded price.
    EXPECT_EQ(row, report::Values({"A", "1", "Art 1", Decimal(10), Decimal(13), Decimal(8), Decimal(10)}));
    EXPECT_FALSE(next(row));

    // The price list's price is the one that a new sales line of the category gets, before and after its discount.
    change(fixed, f_arpx::ar_berek, 2);
    // From here on the price is worked out from the purchase price.
    change(fixed, f_arpx::ar_akp, 12.5_d);
    using namespace f_larpx;
    ctx.db.insert(db::Row(f_larpx::table)
                      .set(lar_grc, "A")
                      .set(lar_cod, "1")
                      .set(lar_det, "000001")
                      .set(lar_lev, "000001")
                      .set(lar_btp, 12.5_d)
                      .set(lar_gem, true));
    db::Row group = *ctx.db.find(f_grpx::tag::grcod, {"A"});
    // The digit at the end of each markup field is the category it belongs to.
    ctx.db.save(group.set(f_grpx::gr_verh1, 100).set(f_grpx::gr_verh4, 50).set(f_grpx::gr_verh5, 20));
    // The purchase price 12.50 with the category's markup: 20 % for 5, 50 % for 4, 100 % for 1; no discount, so the
    // net price is the same.
    const std::vector<std::tuple<QString, Decimal, Decimal>> prices{
        {"5", 15, 15}, {"4", 18.75_d, 18.75_d}, {"1", 25, 25}};
    // Category 1 gets 25 although 10.40 and 99 are still stored, and category 5 gets 15 and not 7
    // or 6: with this way of calculating, the stored selling prices don't count.
    for (const auto& [category, price, net] : prices) {
        const report::Rows list = articleListRows(ctx, {.category = category});
        ASSERT_TRUE(list.read()(row));
        // The price and the net price are the last two columns, in that order.
        EXPECT_EQ(row[row.size() - 2].number(), price) << category.toStdString();
        EXPECT_EQ(row[row.size() - 1].number(), net) << category.toStdString();
        // The same price as a new sales line of the category gets.
        EXPECT_EQ(VykKlPrijsArt(ctx, {.customer = category, .article = {"A", "1"}, .quantity = 1, .noPromotions = true})
                      .price,
                  price);
    }
}

} // namespace
} // namespace orbelin::test
