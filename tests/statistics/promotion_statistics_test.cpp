/*
 * Checks how missing promotion codes are filled in on history lines and which rows and amounts the
 * promotion lists build from that history. The fixture stores the master data first, and each test
 * then adds documents and marks some of them as sold on promotion. That marking is an update of
 * stored lines, so it has to follow the documents it concerns. Results are flattened to one text
 * per row, so that a single comparison covers content, order and row count.
 */
#include "core/global_settings.h"
#include "history_fixture.h"
#include "schema/promo.h"
#include "schema/promstat.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "statistics/promotion_statistics.h"

namespace orbelin::test {
namespace {

class PromotionStatisticsTest : public HistoryTest {
protected:
    void SetUp() override
    {
        agent("AG1", "Jan");
        customer("K1", "Bakker", "AG1");
        customer("K2", "Aerts", "GONE"); // an agent that the agents do not know
        group("KB", "Kabels");
        promotion("A", "Lentepromo");
        promotion("B", "Zomerpromo");
    }

    void promotion(const QString& code, const QString& description)
    {
        ctx.db.insert(db::Row(tmpkor::table).set(tmpkor::tk_code, code).set(tmpkor::tk_oms, description));
    }
    void promotionArticle(const QString& code, const QString& group)
    {
        ctx.db.insert(db::Row(tmpkordt::table)
                          .set(tmpkordt::td_code, code)
                          .set(tmpkordt::td_grc, group)
                          .set(tmpkordt::td_art, "ART" + group));
    }
    /// Marks the lines of a document as sold at a promotion price, with that code.
    void onPromotion(const QString& number, const QString& code = {})
    {
        using namespace f_fhpx;
        // Matches on the number alone, whatever the kind of document, so the documents of one test
        // need different numbers. The default code leaves a line that is sold on promotion but
        // names none.
        ctx.db.update(f_fhpx::table, fh_nrf == number, {assign(fh_promotie, true), assign(fh_promo, code)});
    }
    QStringList codesOfLines() const
    {
        QStringList codes;
        // The query asks for no order, and the expectations rely on getting the lines back as they
        // were stored.
        for (const db::Row& line : ctx.db.rows(db::Query(f_fhpx::table)))
            codes << line[f_fhpx::fh_nrf] + ":" + line[f_fhpx::fh_promo];
        return codes;
    }

    /// Per row: promotion, agent, customer, group, quantity and total.
    static QStringList rowsOf(const printing::PrintCursor& rows)
    {
        QStringList texts;
        for (size_t at = 0; at < rows.size(); ++at) {
            QStringList row;
            // An empty column still takes its place in the joined text: "A  K2 KB 2 18" has two
            // spaces because its agent is blank, and a row without a promotion code starts with a
            // space.
            for (const char* column : {"Promo", "Agent", "Klant", "Groep"})
                row << rows.text(at, column);
            for (const char* column : {"Aantal", "Totaal"})
                row << rows.number(at, column).toString();
            texts << row.join(' ');
        }
        return texts;
    }

    const QDate day{2026, 3, 10};
};

TEST_F(PromotionStatisticsTest, AMissingCodeIsThatOfThePromotionStoredFirstAndStays)
{
    group("LA", "Lampen");
    promotionArticle("B", "LA"); // B's row comes first for LA
    // KB is in both promotions. A's row for it is stored before B's, so a line of KB without a
    // code gets A, although B already has an older row for another group.
    promotionArticle("A", "KB");
    promotionArticle("B", "KB");
    document("F", "1", "K1", day, {{.gro = "KB"}});
    document("F", "2", "K1", day, {{.gro = "LA"}});
    document("F", "3", "K1", day, {{.gro = "KB"}});
    document("F", "4", "K1", day, {{.gro = "ZZ"}}); // in no promotion
    document("F", "5", "K1", day, {{.gro = "KB"}}); // not sold on promotion
    onPromotion("1");
    onPromotion("2");
    onPromotion("3", "X9"); // a code given stays
    onPromotion("4");

    // The result counts the lines that were changed, here documents 1 and 2.
    EXPECT_EQ(fillPromotionCodes(ctx), 2);
    EXPECT_EQ(codesOfLines(), (QStringList{"1:A", "2:B", "3:X9", "4:", "5:"}));
    // A later run changes no code, also when the promotions change.
    ctx.db.remove(tmpkordt::table, tmpkordt::td_code == "A");
    // With A's rows gone, the first promotion of KB would be B. Document 1 keeps A because its
    // code is no longer missing, and document 4 still finds no promotion for its group.
    EXPECT_EQ(fillPromotionCodes(ctx), 0);
    EXPECT_EQ(codesOfLines(), (QStringList{"1:A", "2:B", "3:X9", "4:", "5:"}));
}

TEST_F(PromotionStatisticsTest, ListsPromotionLinesByPromotionAndAgent)
{
    // Makes a numeric unit the number of pieces that the price is for: 1000 pieces at 4.35 per 100
    // come to 43.50, not 4350.
    ctx.ms.ms_aant = true;
    document("F", "1", "K2", day, {{.aan = 2, .bedbf = 10, .glkort = 10}});
    document("F", "2", "K1", day, {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100"}});
    document("K", "3", "K1", day.addDays(1), {{.aan = 100, .bedbf = 4.35_d, .ehc = "100"}}); // lowers the total
    document("F", "4", "K1", day, {{.aan = 5}});                                             // sold at no promotion
    document("F", "5", "K1", day, {{.aan = 7}});                                             // without a code
    document("F", "6", "K1", day.addDays(-40), {{.aan = 9}});                                // before the range
    document("F", "7", "K2", day, {{.aan = 3}});
    onPromotion("1", "A");
    onPromotion("2", "A");
    onPromotion("3", "A");
    onPromotion("5");
    onPromotion("6", "A");
    onPromotion("7", "SUP1"); // a supplier promotion's code: listed, without a description

    // An empty code or agent selects everything, including the lines without a code. The last day
    // counts too: document 3 is dated on it and is listed.
    const auto lines = [&](const QString& code, const QString& agent = {}) {
        return promotionLines(ctx, {.from = day.addDays(-30), .to = day.addDays(1), .promotion = code, .agent = agent});
    };
    const printing::PrintCursor all = lines({});
    // Sorted by promotion and then agent, with blanks first. K2 shows a blank agent because GONE
    // is not among the agents. Documents 5 and 7 state no price and get 10 from the fixture, hence
    // 70 and 30; document 1 makes 2 x 10 less 10% = 18.
    EXPECT_EQ(rowsOf(all), (QStringList{" AG1 K1 KB 7 70", "A  K2 KB 2 18", "A AG1 K1 KB 1000 43.5",
                                        "A AG1 K1 KB -100 -4.35", "SUP1  K2 KB 3 30"}));
    EXPECT_EQ(all.number(2, "Ehp"), 0.0435_d) << "per piece, after the global discount";
    EXPECT_EQ(all.text(2, "AgNaam"), "Jan");
    EXPECT_EQ(all.text(2, "PromOms"), "Lentepromo");
    EXPECT_EQ(all.text(4, "PromOms"), "");
    EXPECT_EQ(all.text(3, "Dok"), "K");

    EXPECT_EQ(lines("A").size(), 3) << "neither another promotion nor the lines without a code";
    EXPECT_EQ(rowsOf(lines("A", "AG1")), (QStringList{"A AG1 K1 KB 1000 43.5", "A AG1 K1 KB -100 -4.35"}));
    // The selection looks at the code stored with the customer, so the two lines of K2 are found
    // although their agent column is printed blank.
    EXPECT_TRUE(lines({}, "GONE").size() == 2) << "the customer's own agent code, known or not";

    // The totals drop the customer but keep promotion, agent and group apart. For AG1 the credit
    // note is taken off: 1000 - 100 = 900 pieces and 43.50 - 4.35 = 39.15.
    EXPECT_EQ(rowsOf(promotionArticleTotals(lines("A"))), (QStringList{"A   KB 2 18", "A AG1  KB 900 39.15"}));
}

TEST_F(PromotionStatisticsTest, GroupAmountsOfGroupsWithPoints)
{
    // A group is listed if it carries points, which are printed as stored and not multiplied by
    // quantity or amount: K1 and K2 both show 5.
    ctx.db.update(f_grpx::table, f_grpx::gr_cod == "KB", {assign(f_grpx::gr_punten, 5)});
    group("LA", "Lampen"); // no points
    ctx.ms.ms_aant = true;
    document("F", "1", "K1", day, {{.aan = 2, .bedbf = 10, .kor = 10, .glkort = 50}, {.gro = "LA", .aan = 9}});
    document("F", "2", "K1", day, {{.aan = 1000, .bedbf = 4.35_d, .ehc = "100"}});
    document("K", "3", "K1", day, {{.aan = 1, .bedbf = 3}}); // lowers the amount
    document("F", "4", "K1", day.addDays(1), {{.aan = 50}}); // after the range
    document("F", "5", "K2", day, {{.aan = 1}});
    // K9 gets no row here, whereas the list of points in the next test does keep an unknown
    // customer, with a blank name.
    document("F", "6", "K9", day, {{.aan = 1}}); // a customer that is gone

    const auto amounts = [&](const QString& customer) {
        QStringList texts;
        // The same day as start and end still selects that day, while document 4, one day later,
        // falls outside.
        const printing::PrintCursor rows = groupPromotions(ctx, {.from = day, .to = day, .customer = customer});
        for (size_t at = 0; at < rows.size(); ++at)
            texts << QStringList{rows.text(at, "KlCode"),
                                 rows.text(at, "Klant"),
                                 rows.text(at, "GrCode"),
                                 rows.text(at, "Groep"),
                                 rows.number(at, "Bedrag").toString(),
                                 rows.number(at, "Punten").toString()}
                         .join(' ');
        return texts;
    };
    // 18 without the global discount, 43.50 for the price per hundred, less 3 of the credit note.
    EXPECT_EQ(amounts({}), (QStringList{"K1 Bakker KB Kabels 58.5 5", "K2 Aerts KB Kabels 10 5"}));
    EXPECT_EQ(amounts("K2"), (QStringList{"K2 Aerts KB Kabels 10 5"}));
}

TEST_F(PromotionStatisticsTest, PointsWithTheirPromotionAndCustomer)
{
    // These points refer to the promotions of `promo`, not to the `tmpkor` ones that SetUp stores.
    ctx.db.insert(db::Row(promo::table).set(promo::pr_code, "P1").set(promo::pr_oms, "Voorjaar"));
    const auto points = [&](const QString& code, const QString& customer, int number) {
        ctx.db.insert(db::Row(promstat::table)
                          .set(promstat::pt_code, code)
                          .set(promstat::pt_klant, customer)
                          .set(promstat::pt_punten, number));
    };
    points("P2", "K1", 1); // a promotion that is gone
    points("P1", "K2", 2);
    points("P1", "K1", 3);
    points("P1", "K7", 4); // a customer that is gone
    const auto listed = [&](const QString& code, const QString& customer) {
        QStringList texts;
        // `promotionPoints` gives a query, which is run here; its records carry columns of the
        // points, the promotion and the customer. Where the promotion or customer is gone, the row
        // stays and that column is empty.
        for (const db::Record& row : ctx.db.records(promotionPoints(code, customer)))
            texts << QStringList{row[promstat::pt_klant], row[promstat::pt_code], row[promo::pr_oms], row[klpx::kl_nam],
                                 row[promstat::pt_punten].toString()}
                         .join('/');
        return texts;
    };
    // The points were stored in another order, so this also checks the sorting by customer and
    // then promotion.
    EXPECT_EQ(listed({}, {}), (QStringList{"K1/P1/Voorjaar/Bakker/3", "K1/P2//Bakker/1", "K2/P1/Voorjaar/Aerts/2",
                                           "K7/P1/Voorjaar//4"}));
    EXPECT_EQ(listed("P1", "K1"), (QStringList{"K1/P1/Voorjaar/Bakker/3"}));
    EXPECT_EQ(listed("P2", {}), (QStringList{"K1/P2//Bakker/1"}));
}

} // namespace
} // namespace orbelin::test
