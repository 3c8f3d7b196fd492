/*
 * Follows a price request from articles below their minimum, through the request list and one
 * request per supplier, to a purchase order. The first fixture fills an empty firm with groups and
 * suppliers and offers helpers that add rows and turn tables into short strings to compare. The
 * second builds on it and starts from a priced request, ready to convert. Two tests let another
 * user do the same work on a second thread, to show that it takes effect once.
 */
#include "purchasing/price_requests.h"

#include "core/global_settings.h"
#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_grpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_papx.h"
#include "schema/lvpx.h"
#include "support/firm/firm.h"

#include <barrier>
#include <thread>

namespace orbelin::test {
namespace {

using namespace std::chrono_literals;

class PriceRequests : public EmptyFirmTest {
protected:
    // PA1 names 000002 before 000001, so a test can tell the group's own order from the order of
    // the codes. PA3 has no suppliers at all.
    PriceRequests()
    {
        addGroup("PA1", {"000002", "000001"});
        addGroup("PA2", {"000001"});
        addGroup("PA3", {});
        addSupplier("000001", "Kabelfabriek");
        addSupplier("000002", "Schakelaars NV");
    }

    void addGroup(const QString& code, const QStringList& suppliers)
    {
        db::Row group(f_grpx::table);
        group.set(f_grpx::gr_cod, code).set(f_grpx::gr_oms, "Groep " + code);
        // The position in the list picks the supplier column. gr_lev_n holds pointers to columns,
        // hence the dereference, and the list must not be longer than the columns it has.
        for (qsizetype each = 0; each < suppliers.size(); ++each)
            group.set(*f_grpx::gr_lev_n[each], suppliers[each]);
        ctx.db.insert(group);
    }

    void addSupplier(const QString& code, const QString& name)
    {
        ctx.db.insert(db::Row(lvpx::table)
                          .set(lvpx::lv_cod, code)
                          .set(lvpx::lv_nam, name)
                          .set(lvpx::lv_t, "F")
                          .set(lvpx::lv_bvw, "30D"));
    }

    // Tests name only the figures that matter to them; the ones left out count as zero.
    struct Stock {
        Decimal min, max, vor, ilb, ibo;
    };
    db::Row& addArticle(const QString& grc, const QString& art, const Stock& stock)
    {
        using namespace f_arpx;
        db::Row article(table);
        article.set(ar_grc, grc)
            .set(ar_cod, art)
            .set(ar_omn, "Artikel " + art)
            .set(ar_nve, "ST")
            .set(ar_voorraad, true)
            .set(ar_min, stock.min)
            .set(ar_max, stock.max)
            .set(ar_vor, stock.vor)
            .set(ar_ilb, stock.ilb)
            .set(ar_ibo, stock.ibo);
        ctx.db.insert(article);
        // The row is inserted before it is moved away. The caller gets the kept copy, so it can
        // set more fields on it and save it again.
        articles.push_back(std::move(article));
        return articles.back();
    }

    void addListLine(const QString& grc, const QString& art, const Decimal& quantity, const QStringList& suppliers)
    {
        using namespace f_papx;
        db::Row line(table);
        line.set(pa_grc, grc).set(pa_art, art).set(pa_oms, "Artikel " + art).set(pa_aant, quantity).set(pa_ake, "ST");
        // An empty string keeps its place: {"000002", "", "000001"} fills the first and third
        // columns and leaves the second empty.
        for (qsizetype each = 0; each < suppliers.size(); ++each)
            line.set(*pa_lev_n[each], suppliers[each]);
        addRequestListLine(ctx, line);
    }

    /// group/article quantity, in the list's order.
    QStringList list()
    {
        using namespace f_papx;
        QStringList lines;
        for (const db::Row& line : ctx.db.rows(db::Query(table).orderBy(tag::code)))
            lines << line[pa_grc] + "/" + line[pa_art] + " " + line[pa_aant].toString() + " " + line[pa_detail];
        return lines;
    }

    /// Each request as "supplier: line article, ...".
    QStringList requests()
    {
        QStringList all;
        for (const db::Row& header : ctx.db.rows(db::Query(f_pahpx::table).orderBy(f_pahpx::tag::code))) {
            QStringList lines;
            for (const db::Row& line : ctx.db.rows(db::Query(f_padpx::table)
                                                       .where(db::Expr(f_padpx::ad_nr) == header[f_pahpx::ah_nr])
                                                       .orderBy(f_padpx::tag::code)))
                lines << line[f_padpx::ad_det] + " " + line[f_padpx::ad_art];
            // A header without supplier or lines comes out as ": ".
            all << header[f_pahpx::ah_lev] + ": " + lines.join(", ");
        }
        return all;
    }

    // Looks in group PA1 only.
    Decimal onOrder(const QString& art) { return ctx.db.lookup(f_arpx::tag::arcod, {"PA1", art}, f_arpx::ar_ilb); }

    // A deque leaves its elements where they are on push_back, so references returned by
    // addArticle() stay valid as more articles are added. A vector could move them.
    std::deque<db::Row> articles;
};

TEST_F(PriceRequests, ThePreparationAsksForWhatIsShortOfTheMinimum)
{
    // Available is ar_vor + ar_ilb - ar_ibo, here 4 + 2 - 1 = 5, so 5 are missing to the minimum
    // of 10.
    addArticle("PA1", "LOW", {.min = 10, .vor = 4, .ilb = 2, .ibo = 1});
    // With a maximum, the request fills up to that instead of the minimum: 50 - 5 = 45.
    addArticle("PA1", "TOMAX", {.min = 10, .max = 50, .vor = 4, .ilb = 2, .ibo = 1});
    // 9 + 2 - 1 = 10 is exactly the minimum, which is not short, so no line is made.
    addArticle("PA1", "ATMIN", {.min = 10, .max = 50, .vor = 9, .ilb = 2, .ibo = 1});
    // The 100 in ar_vor2 does not count as available: 10 - 9 = 1 is still asked.
    ctx.db.save(addArticle("PA1", "SECOND", {.min = 10, .vor = 9}).set(f_arpx::ar_vor2, 100));
    // This article and the next have no stock, yet they stay off the list because of ar_bvkp and
    // ar_type.
    ctx.db.save(addArticle("PA1", "PARTS", {.min = 10}).set(f_arpx::ar_bvkp, true));
    ctx.db.save(addArticle("PA1", "STATUS", {.min = 10}).set(f_arpx::ar_type, "A"));
    addArticle("PA2", "OTHER", {.min = 1});
    addArticle("PA3", "NOBODY", {.min = 1});

    EXPECT_EQ(prepareRequestList(ctx, {.from = "PA1", .to = "PA2"}), Preparation::Done);
    // The prepared lines are numbered in steps of 5, running on from one group to the next. NOBODY
    // is missing because PA3 lies outside the range.
    EXPECT_EQ(list(),
              (QStringList{"PA1/LOW 5 000005", "PA1/SECOND 1 000010", "PA1/TOMAX 45 000015", "PA2/OTHER 1 000020"}));
    const db::Row low = *ctx.db.find(f_papx::tag::code, {"PA1", "LOW"});
    EXPECT_EQ(low[f_papx::pa_oms], "Artikel LOW");
    EXPECT_EQ(low[f_papx::pa_ake], "ST");
    // The suppliers come from the group and keep its order, so 000002 stays first.
    EXPECT_EQ(low[f_papx::pa_lev1], "000002");
    EXPECT_EQ(low[f_papx::pa_lev2], "000001");
    EXPECT_EQ(low[f_papx::pa_lev3], "");

    // The group range: "Van" alone is that group; "Tot" alone is every group.
    struct Case {
        RequestListGroups groups;
        qsizetype lines;
    };
    // The five for "Tot" alone are LOW, SECOND, TOMAX, OTHER and NOBODY. The last case shows that
    // an article is listed even when its group has no supplier.
    for (const Case& c : std::vector<Case>{{{"PA2", ""}, 1}, {{"", "PA1"}, 5}, {{"PA2", "PA3"}, 2}}) {
        // The previous preparation left a list, so each round is asked whether to replace it. Yes
        // must drop the old lines, or the counts would add up over the rounds.
        prompt.willAnswer(Answer::Yes);
        EXPECT_EQ(prepareRequestList(ctx, c.groups), Preparation::Done);
        EXPECT_EQ(list().size(), c.lines) << c.groups.from.toStdString() << "-" << c.groups.to.toStdString();
    }

    // No keeps the list as it is.
    const QStringList before = list();
    prompt.willAnswer(Answer::No);
    EXPECT_EQ(prepareRequestList(ctx, {}), Preparation::Kept);
    EXPECT_EQ(prompt.lastText(),
              "Er is nog een  prijsaanvraag aanwezig, als u doorgaat wordt dit verwijderd. Bent u zeker ?");
    EXPECT_EQ(list(), before);
}

TEST_F(PriceRequests, TheListIsClaimedByOneSessionAtATimeUntilItEnds)
{
    addArticle("PA1", "LOW", {.min = 10});
    {
        // The inner block sets how long Bob's session lasts. The claim is declared after him and
        // so is destroyed before him.
        TestUser bob(firm, "BOB");
        const db::EditLock editing = claimRequestList(bob.ctx);
        ASSERT_TRUE(editing);
        EXPECT_FALSE(claimRequestList(ctx));
        // The preparation respects the same claim: it reports the list as in use and writes no
        // lines.
        EXPECT_EQ(prepareRequestList(ctx, {}), Preparation::InUse);
        EXPECT_EQ(prompt.lastText(), requestListInUse);
        EXPECT_TRUE(list().isEmpty());
    }
    // Bob's session has ended, and his claim with it.
    EXPECT_EQ(prepareRequestList(ctx, {}), Preparation::Done);
    EXPECT_EQ(list().size(), 1);
    const db::EditLock mine = claimRequestList(ctx);
    EXPECT_TRUE(mine);
}

TEST_F(PriceRequests, EachSupplierGetsOneRequestInTheOrderOfTheirCodesAndTheListEmpties)
{
    // The gap between the two suppliers is skipped, so C3 ends up on both requests.
    addListLine("PA1", "C3", 3, {"000002", "", "000001"});
    // Naming a supplier twice still gives one line on its request.
    addListLine("PA1", "A1", 1, {"000002", "000002"});
    addListLine("PA1", "B2", 2, {"000001"});
    // D4 has no supplier and E5 names one that does not exist. Neither reaches a request, yet both
    // leave the list with the rest.
    addListLine("PA1", "D4", 4, {});
    addListLine("PA1", "E5", 5, {"999999"});
    EXPECT_EQ(list().size(), 5);
    // Lines added by hand are numbered in steps of 20, so the fifth is 000100.
    EXPECT_EQ(ctx.db.lookup(f_papx::tag::code, {"PA1", "E5"}, f_papx::pa_detail), "000100");

    // A number in use is passed over.
    const qint64 next = NieuwNummer(ctx, "PAV") + 1;
    // Drawing a number above makes next the one the first request will get. Taking next + 1 here
    // forces the second request on to next + 2.
    ctx.db.insert(db::Row(f_pahpx::table).set(f_pahpx::ah_nr, NullLead(QString::number(next + 1), 8)));

    const QStringList numbers = createPriceRequests(ctx);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0].toInt(), next);
    EXPECT_EQ(numbers[1].toInt(), next + 2);
    // The ": " in the middle is the header inserted above to occupy a number. Within a request the
    // lines follow the article code, so A1 comes before C3 although it was added later.
    EXPECT_EQ(requests(), (QStringList{"000001: 000020 B2, 000040 C3", ": ", "000002: 000020 A1, 000040 C3"}));
    const db::Row header = *ctx.db.find(f_pahpx::tag::code, {numbers[0]});
    EXPECT_EQ(header[f_pahpx::ah_levnaam], "Kabelfabriek");
    EXPECT_EQ(header[f_pahpx::ah_datum], firm.clock.today());
    const db::Row line = *ctx.db.find(f_padpx::tag::code, {numbers[0], "000040"});
    EXPECT_EQ(line[f_padpx::ad_aant], 3);
    EXPECT_EQ(line[f_padpx::ad_ake], "ST");
    // A new request line starts at price 0.
    EXPECT_EQ(line[f_padpx::ad_prijs], 0);
    EXPECT_TRUE(list().isEmpty());
}

TEST_F(PriceRequests, TwoUsersMakeTheRequestsOfOneListOnce)
{
    addListLine("PA1", "A1", 1, {"000001"});
    addListLine("PA1", "B2", 2, {"000002"});
    TestUser bob(firm, "BOB");
    std::barrier started(2);
    QStringList bobs;
    std::thread colleague([&] {
        bob.ctx.db.transaction([&] {
            bobs = createPriceRequests(bob.ctx);
            // Bob has made his requests but not yet committed when both threads meet here. The
            // pause keeps his transaction open while the other call starts, so that call has to
            // wait for his commit and then finds the list empty.
            started.arrive_and_wait();
            std::this_thread::sleep_for(300ms);
        });
    });
    started.arrive_and_wait();
    const QStringList mine = createPriceRequests(ctx);
    // The thread writes bobs, so it must be joined before bobs is read.
    colleague.join();
    EXPECT_EQ(bobs.size(), 2);
    EXPECT_TRUE(mine.isEmpty());
    EXPECT_EQ(requests(), (QStringList{"000001: 000020 A1", "000002: 000020 B2"}));
}

TEST_F(PriceRequests, TheLineDialogsNumberAfterTheHighestAndFindAnArticleAsked)
{
    addArticle("PA1", "LOW", {.min = 1});
    EXPECT_EQ(prepareRequestList(ctx, {}), Preparation::Done);
    db::Row line(f_papx::table);
    // The preparation numbered LOW 000005, and a line added by hand goes 20 beyond the highest: 5
    // + 20 = 25.
    EXPECT_EQ(addRequestListLine(ctx, line.set(f_papx::pa_art, "FREE")), "000025");
    EXPECT_TRUE(requestListHolds(ctx, "", "FREE"));
    // The group is part of the match: FREE was added without one, so it is not found under PA1.
    EXPECT_FALSE(requestListHolds(ctx, "PA1", "FREE"));
    // The line number is unique on the list.
    db::Row clash(f_papx::table);
    EXPECT_FALSE(ctx.db.insertIfAbsent(clash.set(f_papx::pa_detail, "000025")));

    ctx.db.insert(db::Row(f_pahpx::table).set(f_pahpx::ah_nr, "00000007"));
    db::Row first(f_padpx::table);
    db::Row second(f_padpx::table);
    EXPECT_EQ(addPriceRequestLine(ctx, "00000007", first.set(f_padpx::ad_grc, "PA1").set(f_padpx::ad_art, "LOW")),
              "000020");
    // A line without group or article still gets the next number, 20 + 20 = 40.
    EXPECT_EQ(addPriceRequestLine(ctx, "00000007", second), "000040");
    EXPECT_TRUE(priceRequestHolds(ctx, "00000007", "PA1", "LOW"));
    db::Row orphan(f_padpx::table);
    EXPECT_EQ(addPriceRequestLine(ctx, "00000008", orphan), "") << "a request that is gone gets no line";
    EXPECT_FALSE(priceRequestHolds(ctx, "00000008", "PA1", "LOW"));

    deletePriceRequest(ctx, "00000007");
    // Both checks look at the whole table, which works because 00000007 was the only request.
    EXPECT_FALSE(ctx.db.exists(db::Query(f_pahpx::table)));
    EXPECT_FALSE(ctx.db.exists(db::Query(f_padpx::table))) << "no line is left behind";
}

class RequestConversions : public PriceRequests {
protected:
    // The base constructor has already made the groups and suppliers. All three lines name
    // supplier 000001, so they become a single request, and FREE has neither a group nor an
    // article row.
    RequestConversions()
    {
        addArticle("PA1", "LOW", {});
        addArticle("PA1", "ZERO", {});
        addListLine("PA1", "LOW", 5, {"000001"});
        addListLine("PA1", "ZERO", 0, {"000001"});
        addListLine("", "FREE", 2, {"000001"});
        // value(0) gives an empty string when no request was made, where operator[] would go out
        // of range.
        request = createPriceRequests(ctx).value(0);
        // Every line gets 12.3456, with more decimals than the two used for bd_ntp, so that
        // rounding can be seen.
        for (db::Row& line : ctx.db.rows(db::Query(f_padpx::table)))
            ctx.db.save(line.set(f_padpx::ad_prijs, Decimal(123456) / 10000));
    }

    QString request;
};

TEST_F(RequestConversions, ARequestBecomesAnOrderAtItsPricesAndGoesWithItsLines)
{
    using namespace f_bsdpx;
    ctx.ms.ms_munt = "EUR";
    ctx.ms.ms_bestelling = "Gelieve te leveren voor 12 uur";
    ctx.ms.ms_prtdec = 2;
    // The supplier's currency is made to differ from ms_munt, so the header shows which of the two
    // was used.
    ctx.db.save(ctx.db.find(lvpx::tag::lvcod, {"000001"})->set(lvpx::lv_mnt, "USD"));

    const RequestConversion conversion = convertPriceRequest(ctx, request);
    ASSERT_EQ(conversion.outcome, RequestConversion::Ordered);
    const db::Row header = *ctx.db.find(f_bshpx::tag::bhnr, {conversion.order});
    EXPECT_EQ(header[f_bshpx::bh_lev], "000001");
    EXPECT_EQ(header[f_bshpx::bh_levnaam], "Kabelfabriek");
    EXPECT_EQ(header[f_bshpx::bh_taal], "F");
    EXPECT_EQ(header[f_bshpx::bh_bvw], "30D");
    EXPECT_EQ(header[f_bshpx::bh_munt], "EUR") << "the standard currency, not the supplier's";
    EXPECT_EQ(header[f_bshpx::bh_tekst], "Gelieve te leveren voor 12 uur");
    EXPECT_TRUE(header[f_bshpx::bh_prz]);
    EXPECT_EQ(header[f_bshpx::bh_opmaak], ctx.appl.user);
    EXPECT_EQ(header[f_bshpx::bh_datc], firm.clock.today());

    QStringList lines;
    for (const db::Row& line :
         ctx.db.rows(db::Query(table).where(db::Expr(bd_nr) == conversion.order).orderBy(tag::bstnr))) {
        lines << line[bd_det] + " " + line[bd_art] + " " + line[bd_aant].toString() + " " + line[bd_ntp].toString();
        // The gross price keeps all its decimals; only bd_ntp is rounded by ms_prtdec, from
        // 12.3456 to 12.35.
        EXPECT_EQ(line[bd_prijs], Decimal(123456) / 10000);
        EXPECT_EQ(line[bd_kort], 0);
        EXPECT_FALSE(line[bd_updprijs]);
    }
    // FREE comes first because its empty group sorts before PA1. The line with quantity 0 is
    // carried over too.
    EXPECT_EQ(lines, (QStringList{"000020 FREE 2 12.35", "000040 LOW 5 12.35", "000060 ZERO 0 12.35"}));
    EXPECT_EQ(onOrder("LOW"), 5);
    // The figure stored on the article must equal the one counted again from the order lines.
    EXPECT_EQ(onOrderFromLines(ctx, "PA1", "LOW"), 5);
    EXPECT_EQ(onOrder("ZERO"), 0);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_pahpx::table)));
    EXPECT_FALSE(ctx.db.exists(db::Query(f_padpx::table))) << "no line is left behind";
    // The request was deleted with its conversion, so a second try finds nothing and makes no
    // order.
    EXPECT_EQ(convertPriceRequest(ctx, request).outcome, RequestConversion::Gone);
}

TEST_F(RequestConversions, AMissingSupplierWritesNothingAndUsesNoNumber)
{
    const QString next = ctx.db.transaction([&] {
        const QString number = drawPurchaseOrderNumber(ctx);
        // The drawn number is handed back in the same transaction, so next holds the number the
        // following draw should give.
        NieuwReturn(ctx, "BST", number.toInt());
        return number;
    });
    // The supplier goes after the request was made, so the conversion itself has to find out.
    ctx.db.remove(*ctx.db.find(lvpx::tag::lvcod, {"000001"}));

    const RequestConversion conversion = convertPriceRequest(ctx, request);
    EXPECT_EQ(conversion.outcome, RequestConversion::SupplierMissing);
    EXPECT_EQ(conversion.message, "Leverancier met code 000001 werd niet meer teruggevonden !");
    EXPECT_TRUE(conversion.order.isEmpty());
    EXPECT_TRUE(ctx.db.exists(f_pahpx::tag::code, {request}));
    EXPECT_EQ(ctx.db.count(db::Query(f_padpx::table)), 3);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bshpx::table)));
    EXPECT_EQ(onOrder("LOW"), 0);
    // Drawing the same number again proves that the refused conversion used none up.
    EXPECT_EQ(ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); }), next);
}

TEST_F(RequestConversions, ARequestWithoutLinesGivesAHeaderAlone)
{
    // The empty key removes the lines of every request and leaves the headers.
    ctx.db.remove(f_padpx::table, {});
    const RequestConversion conversion = convertPriceRequest(ctx, request);
    EXPECT_EQ(conversion.outcome, RequestConversion::Ordered);
    EXPECT_TRUE(ctx.db.exists(f_bshpx::tag::bhnr, {conversion.order}));
    EXPECT_FALSE(ctx.db.exists(db::Query(f_bsdpx::table)));
}

TEST_F(RequestConversions, TwoUsersConvertingOneRequestMakeOneOrder)
{
    TestUser bob(firm, "BOB");
    std::barrier started(2);
    RequestConversion bobs;
    std::thread colleague([&] {
        bob.ctx.db.transaction([&] {
            bobs = convertPriceRequest(bob.ctx, request);
            // As with the request list, Bob's conversion is finished but uncommitted while the
            // other one starts, so the second has to wait and then finds the request gone.
            started.arrive_and_wait();
            std::this_thread::sleep_for(300ms);
        });
    });
    started.arrive_and_wait();
    const RequestConversion mine = convertPriceRequest(ctx, request);
    colleague.join();
    EXPECT_EQ(bobs.outcome, RequestConversion::Ordered);
    EXPECT_EQ(mine.outcome, RequestConversion::Gone);
    EXPECT_EQ(ctx.db.count(db::Query(f_bshpx::table)), 1);
    // A second order would have made this 10.
    EXPECT_EQ(onOrder("LOW"), 5);
    EXPECT_EQ(onOrderFromLines(ctx, "PA1", "LOW"), 5);
    EXPECT_FALSE(ctx.db.exists(db::Query(f_padpx::table)));
}

} // namespace
} // namespace orbelin::test
