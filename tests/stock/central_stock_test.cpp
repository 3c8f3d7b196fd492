/*
 * Checks stock that several dossiers share: a movement in one dossier also changes the article of
 * the stock dossier and is logged there, and order figures are added up over the dossiers. Each
 * test works with three real dossiers in one folder and a user in each, so one user can lock a row
 * or look at the stock while another moves it. The settings text decides which dossiers take part
 * and what they count for, and it is read when the service is created. After changing a setting, a
 * test therefore asks for a new service. The failure cases check that the central and the local
 * part are either both kept or both undone.
 */
#include "stock/central_stock.h"

#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "stock/movement.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_arpx;
using namespace f_bvpx;

/// Three dossiers of one program folder: A and B keep the cable of their groups "KA" and "KB" in TEST, under "KC".
class CentralStockTest : public ::testing::Test {
protected:
    CentralStockTest()
    {
        for (TestUser* each : {&s, &a, &b}) {
            // Names are split by semicolons, and case and the extension may vary: "a", "B.dos" and
            // "test" stand for A.DOS, B.DOS and TEST.DOS. A number after a colon says which orders
            // of that dossier count.
            each->appl.voorraad_dossiers = "a;B.dos:3;test";
            each->appl.voorraad_dossier_stock = "Test.DOS";
        }
        addGroup(a.ctx, "KA", "KC");
        addGroup(b.ctx, "KB", "KC");
        addGroup(a.ctx, "LO", "");
        addGroup(s.ctx, "KC", "");
        addArticle(a.ctx, "KA", "1", 0);
        // KC has no article 2, so the first movement of this one has to create it in the stock
        // dossier.
        addArticle(a.ctx, "KA", "2", 0);
        addArticle(a.ctx, "LO", "1", 10);
        addArticle(s.ctx, "KC", "1", 100);
        // Movements that name this customer carry the name and currency into the central log.
        a.ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "K1").set(klpx::kl_nam, "Klant Een").set(klpx::kl_mnt, "EUR"));
        // Has to follow the settings above, from which the service is built. The other two users
        // get none here; a test that needs one for them creates it.
        a.ctx.centralStock = service(a);
    }

    // An empty `central` makes a group that is not shared.
    static void addGroup(Context& ctx, const QString& group, const QString& central)
    {
        ctx.db.insert(db::Row(f_grpx::table)
                          .set(f_grpx::gr_cod, group)
                          .set(f_grpx::gr_voorraad_centraal, !central.isEmpty())
                          .set(f_grpx::gr_voorraad_centraal_groep, central));
    }

    static void addArticle(Context& ctx, const QString& group, const QString& code, const Decimal& stock)
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, group)
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_nve, "M")
                          .set(ar_vor, stock));
    }

    static std::shared_ptr<CentralStock> service(TestUser& user)
    {
        // The short patience keeps the tests with a locked article from waiting long. The result
        // is null when a setting is missing, and a setting that cannot be used throws.
        return CentralStock::fromSettings(user.ctx, "", {.patience = std::chrono::milliseconds(20)});
    }

    static Decimal stockOf(Context& ctx, const QString& group, const QString& code)
    {
        return ctx.db.lookup(f_arpx::tag::arcod, {group, code}, ar_vor);
    }

    // One text per logged movement: group, article, quantity, type, origin, unit, currency and
    // description.
    static QStringList log(Context& ctx)
    {
        QStringList rows;
        for (const db::Row& row : ctx.db.rows(db::Query(f_bvpx::table)))
            rows << QStringList{row[bv_grc].trimmed(),   row[bv_art].trimmed(),
                                row[bv_aant].toString(), row[bv_dok],
                                row[bv_inf].trimmed(),   row[bv_ehc].trimmed(),
                                row[bv_munt].trimmed(),  row[bv_oms].trimmed()}
                        .join("|");
        return rows;
    }

    // The declaration order matters: the other firms are built from `stockFirm` and the users from
    // their firms, and destruction goes the other way round.
    TestFirm stockFirm{TestFirm::Contents::Empty};
    TestFirm firmA{stockFirm, "A.DOS"};
    TestFirm firmB{stockFirm, "B.DOS"};
    TestUser s{stockFirm, "SAM"};
    TestUser a{firmA, "ANN"};
    TestUser b{firmB, "BOB"};
};

TEST_F(CentralStockTest, TheSettingsNameTheDossiersOfTheProgramFolder)
{
    const std::shared_ptr<CentralStock> ofA = service(a);
    ASSERT_TRUE(ofA);
    EXPECT_TRUE(ofA->isShared());
    EXPECT_FALSE(ofA->isStockDossier());
    // The own dossier is left out of the others, which keep the order of the setting.
    ASSERT_EQ(ofA->others().size(), 2U);
    EXPECT_EQ(ofA->others()[0].dossier.name(), "B.DOS");
    EXPECT_EQ(ofA->others()[1].dossier.name(), "TEST.DOS");
    EXPECT_EQ(ofA->stockDossier().name(), "TEST.DOS");
    EXPECT_TRUE(service(s)->isStockDossier());

    // ".F." is the dossier of the fast login; an options number says what counts.
    a.appl.voorraad_dossiers = ".F.:2;A";
    // The second argument is the dossier of the fast login and takes the place of ".F.", so the
    // list reads as B and A. Option 2 makes B count for its purchase orders.
    const auto fast = CentralStock::fromSettings(a.ctx, "B.DOS");
    ASSERT_EQ(fast->others().size(), 1U);
    EXPECT_EQ(fast->others()[0].dossier.name(), "B.DOS");
    EXPECT_EQ(fast->others()[0].counts, CentralStock::PurchaseOrders);

    // A dossier outside the list shares nothing, and neither does one without both settings.
    a.appl.voorraad_dossiers = "B";
    // A is not in the list now. The service still exists but shares nothing, and the key of a
    // central article is empty.
    EXPECT_FALSE(service(a)->isShared());
    EXPECT_EQ(service(a)->centralArticleKey("KA", "1"), "");
    // A setting of blanks counts as missing, so there is no service at all.
    a.appl.voorraad_dossier_stock = " ";
    EXPECT_FALSE(service(a));

    // Filled again first, because without a stock dossier the result would be null and the bad
    // lists below would not be reached.
    a.appl.voorraad_dossier_stock = "TEST";
    a.appl.voorraad_dossiers = "A;ELDERS";
    EXPECT_THROW(service(a), FileError);
    // Refused are an option that is no number, one above 3, a negative one and an entry without a
    // name.
    for (const char* refused : {"A;B:x", "A;B:4", "A;B:-1", "A;:1"}) {
        a.appl.voorraad_dossiers = refused;
        EXPECT_THROW(service(a), FileError) << refused;
    }
}

TEST_F(CentralStockTest, ADeliveryOfASharedArticleLowersTheCentralStockAndLogsWhereItCameFrom)
{
    CentralStock& central = *a.ctx.centralStock;
    // The group takes three places in the key, so "KC" and "1" give "KC 1".
    EXPECT_EQ(central.centralArticleKey("KA", "1"), "KC 1");
    EXPECT_TRUE(central.isCentral("KA"));
    EXPECT_FALSE(central.isCentral("LO"));

    UpdVrr(a.ctx, {.grc = "KA", .art = "1", .aantal = 5, .vtype = MovementType::L, .document = "LB1", .klcod = "K1"});
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(95));
    // The dossier's own article moves along, from 0 to -5, but questions about the stock of a
    // shared article are answered from the central one.
    EXPECT_EQ(stockOf(a.ctx, "KA", "1"), Decimal(-5));
    EXPECT_EQ(log(s.ctx), QStringList{"KC|1|-5|L|ANN/A/Klant Een|M|EUR|Kabel 1"});
    EXPECT_EQ(central.inStock("KA", "1"), Decimal(95));
    EXPECT_EQ(central.figure("v", "KA", "1"), Decimal(95));
    EXPECT_EQ(central.articleRecord("KA", "1")[ar_vor], Decimal(95));

    // The first movement of an article that the stock dossier lacks brings it there; types that do not move stock,
    // articles of a group that is not shared and the stock dossier's own movements stay out of it.
    moveStock(a.ctx, std::vector<StockMovement>{{.grc = "KA", .art = "2", .aantal = 3, .vtype = MovementType::A},
                                                {.grc = "LO", .art = "1", .aantal = 4},
                                                {.grc = "KA", .art = "1", .aantal = 7, .vtype = MovementType::B}});
    // The new article starts at 0 and receives the 3 at once; its description comes from the
    // dossier that moved it.
    const db::Row brought = s.ctx.db.findOrBlank(f_arpx::tag::arcod, {"KC", "2"});
    EXPECT_EQ(brought[ar_vor], Decimal(3));
    EXPECT_EQ(brought[ar_omn], "Kabel 2");
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(95));
    // LO is not shared, so this is the dossier's own stock: 10 - 4 = 6.
    EXPECT_EQ(central.inStock("LO", "1"), Decimal(6));
    EXPECT_EQ(log(s.ctx).size(), 2U);
    // Without a customer the origin ends at the dossier and the currency stays empty.
    EXPECT_EQ(log(s.ctx).back(), "KC|2|3|A|ANN/A|M||Kabel 2");

    s.ctx.centralStock = service(s);
    UpdVrr(s.ctx, {.grc = "KC", .art = "1", .aantal = 1});
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(94));
    // The stock dossier's own movement adds one log row, not a second one for a central part.
    EXPECT_EQ(log(s.ctx).size(), 3U);

    // A figure that falls below -900000 starts again from 0.
    UpdVrr(a.ctx, {.grc = "KA", .art = "1", .aantal = 950'000});
    // 94 - 950000 gives -949906, which is below the bound.
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(0));
}

TEST_F(CentralStockTest, NoToInUseWritesNothingAnywhereAndAFailedLocalPartUndoesTheCentralOne)
{
    const auto deliver = [&] { UpdVrr(a.ctx, {.grc = "KA", .art = "1", .aantal = 5, .klcod = "K1"}); };
    s.ctx.db.transaction([&] {
        // Holds the central article locked for as long as this transaction is open, so the
        // delivery in the other dossier runs into it. The answer has to be ready before the
        // question comes.
        s.ctx.db.findForUpdate(f_arpx::tag::arcod, {"KC", "1"});
        a.prompt.willAnswer(Answer::No);
        EXPECT_FALSE(retryWhileInUse(a.ctx, "KA", "1", deliver));
    });
    // The question names the central article and not KA 1, so the user learns which of the two is
    // in use.
    EXPECT_EQ(a.prompt.takeTexts(), QStringList("Artikel KC 1 in gebruik, Opnieuw proberen ?"));
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(100));
    EXPECT_TRUE(log(s.ctx).isEmpty());
    EXPECT_EQ(stockOf(a.ctx, "KA", "1"), Decimal(0));
    EXPECT_TRUE(log(a.ctx).isEmpty());

    // The local article stays locked after the central one moved: the central movement is taken back.
    TestUser other(firmA, "EVA");
    other.ctx.db.transaction([&] {
        other.ctx.db.findForUpdate(f_arpx::tag::arcod, {"KA", "1"});
        // A second connection to the same dossier, with a short patience for the locked local
        // article. It is declared before the context built on it and so outlives it.
        const auto patience = std::make_unique<db::Database>(
            a.ctx.db.location(), a.ctx.db.catalogue(), db::OpenOptions{.patience = std::chrono::milliseconds(20)});
        Context hurried(*patience, a.appl, a.sysvar, a.ms, firmA.clock, a.prompt);
        // The new context needs a service of its own, otherwise its movements would not reach the
        // stock dossier.
        hurried.centralStock = CentralStock::fromSettings(hurried, "", {.patience = std::chrono::milliseconds(20)});
        a.prompt.willAnswer(Answer::No);
        EXPECT_FALSE(
            retryWhileInUse(hurried, "KA", "1", [&] { UpdVrr(hurried, {.grc = "KA", .art = "1", .aantal = 5}); }));
        EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(100));
    });
    // Naming KA 1 shows that the central article had already been passed when the local one turned
    // out to be locked.
    EXPECT_EQ(a.prompt.takeTexts(), QStringList("Artikel KA 1 in gebruik, Opnieuw proberen ?"));
    EXPECT_TRUE(log(s.ctx).isEmpty());

    // A caller's transaction that fails after the movement takes the central one back with it.
    EXPECT_THROW(a.ctx.db.transaction([&] {
        deliver();
        // The user of the stock dossier already sees 95 while the caller's transaction is still
        // open, so the failure below has to bring that figure back to 100 and remove the log row.
        EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(95));
        throw db::Error(db::Error::Other, "the line could not be written");
    }),
                 db::Error);
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(100));
    EXPECT_TRUE(log(s.ctx).isEmpty());
    EXPECT_EQ(stockOf(a.ctx, "KA", "1"), Decimal(0));

    // One that commits keeps it.
    a.ctx.db.transaction(deliver);
    EXPECT_EQ(stockOf(s.ctx, "KC", "1"), Decimal(95));
    EXPECT_EQ(log(s.ctx).size(), 1U);
}

TEST_F(CentralStockTest, TheOrderFiguresCountTheDossiersByTheirOptions)
{
    using namespace f_dopx;
    using namespace f_bsdpx;
    const auto order = [](Context& ctx, const QString& number, const QString& group, const QString& code,
                          const Decimal& quantity, bool header = true, const QString& closed = "") {
        // Lines with the same number share one header. With `header` false the line is stored
        // without one.
        if (header && !ctx.db.exists(f_hopx::tag::code, {number}))
            ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, number));
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, number)
                          .set(do_rnr, QString::number(ctx.db.count(db::Query(f_dopx::table)) + 1))
                          .set(do_grc, group)
                          .set(do_art, code)
                          .set(do_aant, quantity)
                          .set(do_afboekcode, closed));
    };
    const auto purchase = [](Context& ctx, const QString& number, const QString& group, const QString& code,
                             const Decimal& ordered, const Decimal& received, bool reference = false,
                             bool cancelled = false) {
        // `reference` is a property of the header and takes effect only on the first line of a
        // number.
        if (!ctx.db.exists(f_bshpx::tag::bhnr, {number}))
            ctx.db.insert(
                db::Row(f_bshpx::table).set(f_bshpx::bh_nr, number).set(f_bshpx::bh_referentie_bestelling, reference));
        ctx.db.insert(db::Row(f_bsdpx::table)
                          .set(bd_nr, number)
                          .set(bd_det, QString::number(ctx.db.count(db::Query(f_bsdpx::table)) + 1))
                          .set(bd_grc, group)
                          .set(bd_art, code)
                          .set(bd_aant, ordered)
                          .set(bd_gelev, received)
                          .set(bd_annul, cancelled));
    };
    // For KA 1 the customer orders come to 2 here and 4 in B, together 6. In B the closed line of
    // 100, the line of 1000 without a header and the 10000 of another article stay out.
    order(a.ctx, "1", "KA", "1", 2);
    order(a.ctx, "2", "LO", "1", 20);
    // What is still to come counts: 10 - 9 = 1 here and 10 - 3 = 7 in B, together 8. The cancelled
    // line of 500 and the reference order of 50 stay out.
    purchase(a.ctx, "1", "KA", "1", 10, 9);
    order(b.ctx, "1", "KB", "1", 4);
    order(b.ctx, "1", "KB", "1", 100, true, "J");
    order(b.ctx, "9", "KB", "1", 1000, false);
    order(b.ctx, "1", "KB", "2", 10000);
    purchase(b.ctx, "1", "KB", "1", 10, 3);
    purchase(b.ctx, "1", "KB", "1", 500, 0, false, true);
    purchase(b.ctx, "2", "KB", "1", 50, 0, true);

    // The option limits what B adds, while A's own orders count in each case. With 1, B adds its
    // customer orders alone (6 and 1), with 2 its purchase orders alone (2 and 8); 3 does the same
    // as no option.
    const struct {
        const char* options;
        int onCustomerOrder;
        int onPurchaseOrder;
    } cases[] = {{"", 6, 8}, {":3", 6, 8}, {":1", 6, 1}, {":2", 2, 8}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.options);
        a.appl.voorraad_dossiers = QString("A;B") + each.options;
        const auto central = service(a);
        EXPECT_EQ(central->onCustomerOrder("KA", "1"), Decimal(each.onCustomerOrder));
        EXPECT_EQ(central->onPurchaseOrder("KA", "1"), Decimal(each.onPurchaseOrder));
        EXPECT_EQ(central->figure("O", "KA", "1"), Decimal(each.onCustomerOrder));
        EXPECT_EQ(central->figure("B", "KA", "1"), Decimal(each.onPurchaseOrder));
        // A letter that stands for no figure gives 0 and no error.
        EXPECT_EQ(central->figure("X", "KA", "1"), Decimal(0));
        // An article that is not shared counts here only.
        EXPECT_EQ(central->onCustomerOrder("LO", "1"), Decimal(20));
        EXPECT_EQ(central->onPurchaseOrder("LO", "1"), Decimal(0));
    }
}

} // namespace
} // namespace orbelin::test
