/*
 * Checks what a stock movement does to the figures of an article and to the movement log. The
 * tests send movements through UpdVrr or moveStock, singly, as a composition or as a whole
 * document, and read the outcome back with state(), which puts the four figures and the log rows
 * in one string. Further tests cover frozen stock, the hook called for each article, and articles
 * locked by another connection. A movement that fails must leave both figures and log as they
 * were.
 */
#include "stock/movement.h"

#include "core/sysvar.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "support/data/test_database.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_bvpx;
using enum MovementType;

class Movements : public FirmTest {
protected:
    // The figures are not set, so each new article starts at zero and state() shows exactly what
    // the movements did.
    void addArticle(const QString& code)
    {
        ctx.db.insert(db::Row(f_arpx::table).set(ar_grc, "KB").set(ar_cod, code).set(ar_omn, "Kabel").set(ar_nve, "m"));
    }

    // Adds one part to the composition named by link. A part that is itself a composition names it
    // in ownLink, which is how compositions are nested.
    void addPart(const QString& link, const QString& code, const Decimal& quantity, const QString& ownLink = {})
    {
        using namespace f_sarpx;
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(sar_cod, link)
                          .set(sar_lnr, code)
                          .set(sar_grc, "KB")
                          .set(sar_art, code)
                          .set(sar_aant, quantity)
                          .set(sar_link, ownLink));
    }

    /// Stock of both warehouses, on order and reserved, then the log.
    QString state(const QString& code)
    {
        // An article that does not exist reads as four zeros instead of failing.
        const db::Row article = ctx.db.findOrBlank(f_arpx::tag::arcod, {"KB", code});
        QStringList words;
        for (const db::NumberField* figure : {&ar_vor, &ar_vor2, &ar_ilb, &ar_ibo})
            words << article[*figure].toString();
        for (const db::Row& row : ctx.db.rows(db::Query(f_bvpx::table).where(bv_art == code)))
            words << row[bv_dok] + '/' + row[bv_bew] + '/' + row[bv_aant].toString();
        return words.join(' ');
    }
};

TEST_F(Movements, ChangeTheFiguresAndTheLogByTheirType)
{
    // Each case gives the movement and the resulting state. In the first, delivering 5 with annul
    // 3 lowers stock by 5 and reserved by 3. A receipt of 12 with aantbes 10 and annul 2 lowers
    // the quantity on order by 10 + 2 = 12. The logged sign is a matter of type: L logs -5, while
    // G also lowers stock but logs 5. A delivery of 0 that only cancels a reservation is not
    // logged, yet one without annul is.
    const std::vector<std::pair<StockMovement, QString>> cases{
        {{.aantal = 5, .vtype = L, .annul = 3}, "-5 0 0 -3 L/O/-5"},
        {{.aantal = -5, .vtype = F}, "5 0 0 0 F/O/5"},
        {{.aantal = 0, .vtype = L, .annul = 3}, "0 0 0 -3"},
        {{.aantal = 5, .vtype = K, .annul = 3}, "5 0 0 0 K/O/5"},
        {{.aantal = 5, .vtype = R}, "5 0 0 0 R/I/5"},
        {{.aantal = 5, .vtype = O}, "0 0 0 5"},
        {{.aantal = 5, .vtype = KB}, "0 0 -5 0"},
        {{.aantal = 5, .vtype = G}, "-5 0 0 0 G/O/5"},
        {{.aantal = 12, .vtype = A, .annul = 2, .aantbes = 10}, "12 0 -12 0 A/I/12"},
        {{.aantal = 10, .vtype = A, .klcod = "MAN"}, "10 0 0 0 A/I/10"},
        {{.aantal = 10, .vtype = KA, .annul = 2}, "-10 0 12 0 KA/O/10"},
        {{.aantal = 900'001, .vtype = W}, "0 0 0 0 W/K/-900001"},
        {{.aantal = 900'001, .vtype = L, .annul = 1, .mag2 = true}, "0 -900001 0 -1 L/O/-900001"},
        {{.aantal = 4, .vtype = A, .mag2 = true}, "0 4 0 0 A/I/4"},
        {{.aantal = 0, .vtype = L, .mag2 = true}, "0 0 0 0 L/O/0"},
        {{.aantal = 4, .vtype = FL, .mag2 = true}, "0 -4 0 0"},
        {{.aantal = 4, .vtype = H, .mag2 = true}, "0 0 0 0"},
    };
    int number = 0;
    // Taken by value, because the group and article are filled in for each case.
    for (auto [movement, expected] : cases) {
        movement.grc = "KB";
        // A fresh article for each case keeps the figures and log rows of one case out of the
        // next.
        movement.art = QString::number(++number);
        addArticle(movement.art);
        moveStock(ctx, movement);
        EXPECT_EQ(state(movement.art), expected) << "case " << number;
    }
}

TEST_F(Movements, LeaveFrozenStockAloneButAreLogged)
{
    addArticle("1");
    // The empty condition freezes every article. The second delivery below also has the updating
    // switched off in the system settings, the other way to hold stock still.
    ctx.db.update(f_arpx::table, {}, {assign(ar_updstock, false)});
    const StockMovement delivery{.grc = "KB", .art = "1", .aantal = 5, .annul = 5};
    UpdVrr(ctx, delivery);
    ctx.sysvar.updvoor = false;
    UpdVrr(ctx, delivery);
    // Both deliveries are logged, but reserved drops by 5 in total and not by 10, so one of them
    // left even the reservation alone.
    EXPECT_EQ(state("1"), "0 0 0 -5 L/O/-5 L/O/-5");
}

TEST_F(Movements, LogWhoAndWhatFor)
{
    addArticle("1");
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000007").set(klpx::kl_mnt, "000040"));
    // With both a supplier and a customer given, the currency logged is that of the customer.
    UpdVrr(ctx, {.grc = "KB", .art = "1", .aantal = 1, .levcod = "000001", .klcod = "000007"});
    // A customer code of PL followed by a number is logged as the number in bv_ploeg, with no
    // customer. The unit and text given here replace the article's own unit and the default "ANN".
    UpdVrr(ctx, {.grc = "KB", .art = "1", .aantal = 1, .klcod = "PL12", .vkeh = "rol", .par_oms = "werf"});
    // A delivery of an article outside the catalogue leaves no log row. The receipt with "MAN"
    // below does get one, without article code and with par_oms as its description.
    UpdVrr(ctx, {.grc = "KB", .art = "?", .aantal = 1, .vtype = L});
    UpdVrr(ctx, {.grc = "KB", .art = "?", .aantal = 1, .vtype = A, .klcod = "MAN", .par_oms = "Staal"});

    QStringList log;
    for (const db::Row& row : ctx.db.rows(db::Query(f_bvpx::table).where(bv_dat == firm.clock.today())))
        log << QStringList{row[bv_art], row[bv_oms], row[bv_inf], row[bv_ehc], row[bv_klt], row[bv_ploeg], row[bv_munt]}
                   .join('|');
    EXPECT_EQ(log, QStringList({"1|Kabel|ANN|m|000007||000040", "1|Kabel|werf|rol||12|", "|Staal|ANN||||"}));
}

TEST_F(Movements, OfADocumentMoveTogetherAsTheyWouldOneByOne)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000007").set(klpx::kl_mnt, "000040"));
    ctx.db.insert(db::Row(lvpx::table).set(lvpx::lv_cod, "000001").set(lvpx::lv_mnt, "000050"));
    // The article of each, by its number: twice the same one, and the last two not in the catalogue.
    const std::vector<std::pair<int, StockMovement>> movements{
        {1, {.aantal = 5, .vtype = L, .klcod = "000007", .annul = 3}},
        {2, {.aantal = 10, .vtype = A, .levcod = "000001", .aantbes = 10}},
        {1, {.aantal = 2, .vtype = L, .klcod = "000007"}},
        {3, {.aantal = 1, .vtype = L, .klcod = "PL12", .vkeh = "rol", .par_oms = "werf"}},
        {4, {.aantal = 0, .vtype = L, .klcod = "000099", .annul = 3}},
        {5, {.aantal = 1, .vtype = L}},
        {6, {.aantal = 1, .vtype = A, .klcod = "MAN", .par_oms = "Staal"}},
    };
    // Dropping the series letter makes S1 and T1 both read as 1, so the logs of the two series can
    // be compared. Ordering by row id within an article keeps the two movements of article 1 in
    // the order they were written.
    const auto log = [&](const QString& series) {
        QStringList lines;
        for (const db::Row& row :
             ctx.db.rows(db::Query(f_bvpx::table).where(bv_nrd == series).orderBy({bv_art, db::rowId(f_bvpx::table)})))
            lines << QStringList{row[bv_art].mid(1), row[bv_oms], row[bv_inf],
                                 row[bv_ehc],        row[bv_klt], row[bv_ploeg],
                                 row[bv_munt],       row[bv_dok], row[bv_aant].toString()}
                         .join('|');
        return lines;
    };
    // Builds one series with article codes and a document number of its own, and adds its first
    // four articles to the catalogue; 5 and 6 stay unknown on purpose. Since it inserts articles,
    // it is called once per series.
    const auto of = [&](const QString& series) {
        std::vector<StockMovement> written;
        for (const auto& [article, movement] : movements) {
            written.push_back(movement);
            written.back().grc = "KB";
            written.back().art = series + QString::number(article);
            written.back().document = series;
        }
        for (int article = 1; article <= 4; ++article)
            addArticle(series + QString::number(article));
        return written;
    };
    for (const StockMovement& movement : of("S"))
        moveStock(ctx, movement);
    const std::vector<StockMovement> together = of("T");
    // Read after the articles are inserted, so that only the work of moveStock is counted.
    const db::Activity before = ctx.db.activity();
    moveStock(ctx, together);
    EXPECT_EQ(ctx.db.activity().roundTrips - before.roundTrips, onPostgres() ? 2 : 0)
        << "the articles with the currencies, then the figures and the log with the commit";

    // The first four words are the figures. Article 1 occurs twice, so its movements must add up:
    // 5 and 2 delivered with 3 cancelled gives "-7 0 0 -3" either way.
    for (int article = 1; article <= 4; ++article)
        EXPECT_EQ(state("T" + QString::number(article)).section(' ', 0, 3),
                  state("S" + QString::number(article)).section(' ', 0, 3))
            << "article " << article;
    EXPECT_EQ(log("T"), log("S"));
    // Of the seven movements, the delivery of 0 for article 4 and the delivery of unknown article
    // 5 are not logged. The check on the size also rules out two equal but empty logs.
    EXPECT_EQ(log("T").size(), 5);
}

TEST_F(Movements, FollowNestedCompositionsAndRefuseACircle)
{
    addArticle("1");
    // KAST holds 2 of X, and X is the composition RAIL with 3 of article 1. Five cabinets
    // therefore take 5 x 2 x 3 = 30 of it, and the annul of 1 becomes 1 x 2 x 3 = 6.
    addPart("KAST", "X", 2, "RAIL");
    addPart("RAIL", "1", 3);
    const StockMovement cabinets{.aantal = 5, .annul = 1, .vlink = "KAST"};
    UpdVrr(ctx, cabinets);
    EXPECT_EQ(state("1"), "-30 0 0 -6 L/O/-30");

    // Now RAIL contains KAST again, so following the parts would never end. The movement is
    // refused as a whole: article 1 keeps the state it had before.
    addPart("RAIL", "Y", 1, "KAST");
    EXPECT_THROW(UpdVrr(ctx, cabinets), CircularComposition);
    EXPECT_EQ(state("1"), "-30 0 0 -6 L/O/-30");
}

TEST_F(Movements, CallTheStockHookForEachArticleWithoutCompositionWhileItIsSwitchedOn)
{
    addArticle("1");
    addArticle("2");
    addPart("KAST", "1", 2);
    QStringList called;
    // The hook gets the group and the code in one string, such as "KB 2".
    ctx.samUpdVrr = [&called](Context& user, const QString& key) {
        EXPECT_TRUE(user.db.inTransaction()) << "in the movement's transaction";
        called << key;
    };
    // One plain article, one composition and one document of two articles, to cover the three ways
    // in which movements arrive.
    const auto move = [&] {
        UpdVrr(ctx, {.grc = "KB", .art = "2", .aantal = 1});
        UpdVrr(ctx, {.grc = "KB", .art = "KAST", .aantal = 1, .vlink = "KAST"});
        moveStock(ctx, std::vector<StockMovement>{{.grc = "KB", .art = "1", .aantal = 1},
                                                  {.grc = "KB", .art = "2", .aantal = 1}});
    };
    move();
    EXPECT_TRUE(called.isEmpty()) << "off by default";

    ctx.sysvar.magvoor = true;
    move();
    EXPECT_EQ(called, QStringList({"KB 2", "KB 1", "KB 1", "KB 2"}))
        << "the part of the composition, but not the composition itself; each article of a document";
}

TEST_F(Movements, AskWhenTheArticleStaysLockedAndWriteNothingWhenGivenUp)
{
    addArticle("1");
    // A connection of its own is needed, as the lock must be held by someone else. The patience of
    // 20 milliseconds makes the wait for it give up quickly.
    const auto impatient = std::make_unique<db::Database>(ctx.db.location(), ctx.db.catalogue(),
                                                          db::OpenOptions{.patience = std::chrono::milliseconds(20)});
    ScriptedPrompt asked;
    Context bob(*impatient, user.appl, user.sysvar, user.ms, firm.clock, asked);
    const auto deliver = [&] { UpdVrr(bob, {.grc = "KB", .art = "1", .aantal = 5}); };

    ctx.db.transaction([&] {
        // The row stays locked until this transaction ends, so each attempt made by bob inside it
        // must fail.
        ctx.db.findForUpdate(f_arpx::tag::arcod, {"KB", "1"});
        // Yes leads to a second attempt and so to a second question; No ends it, and
        // retryWhileInUse returns false.
        asked.willAnswer({Answer::Yes, Answer::No});
        EXPECT_FALSE(retryWhileInUse(bob, "KB", "1", deliver));
    });
    EXPECT_EQ(asked.takeTexts(), QStringList(2, "Artikel KB 1 in gebruik, Opnieuw proberen ?"));
    EXPECT_EQ(state("1"), "0 0 0 0");

    // Those of a document ask for the first article that stays locked, and write nothing of the others.
    addArticle("2");
    const auto deliverBoth = [&] {
        moveStock(bob, std::vector<StockMovement>{{.grc = "KB", .art = "2", .aantal = 1},
                                                  {.grc = "KB", .art = "1", .aantal = 1}});
    };
    ctx.db.transaction([&] {
        ctx.db.findForUpdate(f_arpx::tag::arcod, {"KB", "1"});
        asked.willAnswer({Answer::No});
        // The call is given article 2, but the question names article 1: the text follows the
        // article that was found locked.
        EXPECT_FALSE(retryWhileInUse(bob, "KB", "2", deliverBoth));
    });
    EXPECT_EQ(asked.takeTexts(), QStringList("Artikel KB 1 in gebruik, Opnieuw proberen ?"));
    EXPECT_EQ(state("2"), "0 0 0 0");

    // An edit lock, as held while someone has the article open, does not stop a movement, unlike
    // the row lock above.
    const db::EditLock beingEdited = ctx.db.tryLock(ctx.db.findOrBlank(f_arpx::tag::arcod, {"KB", "1"}));
    EXPECT_TRUE(retryWhileInUse(bob, "KB", "1", deliver));
    EXPECT_EQ(state("1"), "-5 0 0 0 L/O/-5");
}

} // namespace
} // namespace orbelin::test
