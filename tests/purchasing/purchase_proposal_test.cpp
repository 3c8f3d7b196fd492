#include "purchasing/purchase_proposal.h"

#include "core/numbering.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "purchasing/proposal_editing.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvsdpx.h"
#include "schema/f_bvshpx.h"
#include "schema/f_dopx.h"
#include "schema/f_larpx.h"
#include "schema/f_sarpx.h"
#include "schema/koersen.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"
#include "setup/model_dossier.h"
#include "support/firm/firm.h"

#include <barrier>
#include <thread>

namespace orbelin::test {
namespace {

using namespace f_bvsdpx;

constexpr char cables[] = "000901";   ///< in euro
constexpr char switches[] = "000902"; ///< in dollars
constexpr char dollar[] = "000900";

struct Stock {
    Decimal min, max, vor, ilb, ibo;
};

class PurchaseProposal : public FirmTest {
protected:
    PurchaseProposal()
    {
        ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, dollar).set(mntpx::mt_munt, "USD"));
        ctx.db.insert(db::Row(koersen::table)
                          .set(koersen::ks_munt, dollar)
                          .set(koersen::ks_dat, QDate(2026, 1, 1))
                          .set(koersen::ks_coef2, 2));
        addSupplier(cables, "Kabelhuis", "");
        addSupplier(switches, "Schakelaars", dollar);
    }

    void addSupplier(const QString& code, const QString& name, const QString& currency)
    {
        using namespace lvpx;
        ctx.db.insert(db::Row(lvpx::table).set(lv_cod, code).set(lv_nam, name).set(lv_mnt, currency).set(lv_t, "F"));
    }

    db::Row& addArticle(const QString& code, const Stock& stock, const QString& supplier = cables)
    {
        using namespace f_arpx;
        db::Row article(f_arpx::table);
        article.set(ar_grc, "KB")
            .set(ar_cod, code)
            .set(ar_omn, "Kabel " + code)
            .set(ar_fabcode, "F-" + code)
            .set(ar_lev, supplier)
            .set(ar_type, "C")
            .set(ar_munt, model::euro)
            .set(ar_akpvv, 10)
            .set(ar_akp, 6)
            .set(ar_kort, 40)
            .set(ar_nve, "ST")
            .set(ar_min, stock.min)
            .set(ar_max, stock.max)
            .set(ar_vor, stock.vor)
            .set(ar_ilb, stock.ilb)
            .set(ar_ibo, stock.ibo);
        ctx.db.insert(article);
        return m_articles.emplace_back(std::move(article));
    }

    void addPriceRecord(const QString& art, const QString& supplier, const QString& packing, const QString& carton = "",
                        const QString& ref = "")
    {
        using namespace f_larpx;
        ctx.db.insert(
            db::Row(f_larpx::table)
                .set(lar_grc, "KB")
                .set(lar_cod, art)
                .set(lar_det, NullLead(20 * (1 + ctx.db.count(db::Query(f_larpx::tag::larlev, {"KB", art}))), 6))
                .set(lar_lev, supplier)
                .set(lar_ref, ref)
                .set(lar_munt, model::euro)
                .set(lar_akpvv, 12)
                .set(lar_btp, 12)
                .set(lar_kor, 25)
                .set(lar_ake, "DOOS")
                .set(lar_vpe, packing)
                .set(lar_karton, carton));
    }

    void addReelLine(const QString& det, const QString& art, const Decimal& metres)
    {
        using namespace f_dopx;
        ctx.db.insert(db::Row(f_dopx::table)
                          .set(do_nr, "00000001")
                          .set(do_rnr, "000020")
                          .set(do_det, det)
                          .set(do_grc, "KB")
                          .set(do_art, art)
                          .set(do_nulev, metres)
                          .set(do_bobijn, true)
                          .set(do_bestellen, true));
    }

    std::vector<db::Row> lines(const QString& supplier) { return ctx.db.rows(db::Query(tag::code, {supplier})); }

    std::optional<db::Row> line(const QString& art) { return ctx.db.first(db::Query(table).where(vd_art == art)); }

    Decimal proposed(const QString& art)
    {
        const std::optional<db::Row> found = line(art);
        return found ? (*found)[vd_aant] : Decimal(-1);
    }

    Decimal article(const QString& art, const db::NumberField& field)
    {
        return ctx.db.lookup(f_arpx::tag::arcod, {"KB", art}, field);
    }

    ProposalBuild build(const ProposalSelection& selection = {}) { return buildPurchaseProposal(ctx, selection); }

private:
    std::vector<db::Row> m_articles;
};

TEST_F(PurchaseProposal, ProposesUpToTheMaximumRoundedToThePacking)
{
    struct Case {
        const char* what;
        Stock stock;
        QString packing, carton;
        Decimal quantity;
    };
    const std::vector<Case> cases{
        {"no price record", {10, 50, 4, 0, 0}, "-", "", 46},
        {"packing 12", {10, 50, 4, 0, 0}, "12", "", 48},
        {"packing 50", {10, 50, 4, 0, 0}, "50", "", 50},
        {"packing 46", {10, 50, 4, 0, 0}, "46", "", 46},
        {"the carton before the packing", {10, 50, 4, 0, 0}, "12", "20", 60},
        {"on order and reserved count", {10, 50, 4, 3, 2}, "", "", 45},
        {"no minimum, reserved beyond stock", {0, 20, 0, 0, 5}, "", "", 25},
        {"a maximum below the minimum", {10, 5, 4, 0, 0}, "", "", 6},
        {"free stock at the minimum", {10, 50, 10, 0, 0}, "", "", -1},
    };
    int next = 0;
    for (const Case& c : cases) {
        const QString code = "A" + QString::number(++next);
        addArticle(code, c.stock);
        if (c.packing != "-")
            addPriceRecord(code, cables, c.packing, c.carton);
        build();
        EXPECT_EQ(proposed(code), c.quantity) << c.what;
    }
    EXPECT_EQ(roundedToPacking(-3, 12), -3);
}

TEST_F(PurchaseProposal, LeavesOutWhatIsNotToBeOrderedAndWhatTheSelectionLeavesOut)
{
    const Stock short_{10, 50, 0, 0, 0};
    addArticle("GEWOON", short_);
    db::Row& discontinued = addArticle("UIT", short_);
    ctx.db.save(discontinued.set(f_arpx::ar_type, "U"));
    db::Row& cancelled = addArticle("WEG", short_);
    ctx.db.save(cancelled.set(f_arpx::ar_type, "G"));
    addArticle("ZONDER", short_, "");
    db::Row& composite = addArticle("SAMEN", short_);
    ctx.db.save(composite.set(f_arpx::ar_bvkp, true));
    addArticle("ANDER", short_, switches);
    addArticle("VERDWENEN", short_, "000999");

    const ProposalBuild all = build();
    EXPECT_EQ(all.headers, 2);
    EXPECT_EQ(all.lines, 2);
    EXPECT_EQ(proposed("GEWOON"), 50);
    EXPECT_EQ(proposed("ANDER"), 50);
    // A supplier that is not in the supplier table gets neither header nor lines.
    EXPECT_FALSE(line("VERDWENEN"));
    EXPECT_FALSE(ctx.db.exists(f_bvshpx::tag::code, {"000999"}));

    build({.supplier = switches});
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1);
    EXPECT_EQ(proposed("ANDER"), 50);
    build({.group = "XX"});
    EXPECT_FALSE(proposalExists(ctx));
}

TEST_F(PurchaseProposal, ACompositesShortageCountsOnItsPartsForOneBuildOnly)
{
    using namespace f_arpx;
    db::Row& composite = addArticle("KAST", {5, 5, 1, 0, 4});
    ctx.db.save(composite.set(ar_bvkp, true).set(ar_link, "KAST"));
    addArticle("DEUR", {10, 50, 12, 0, 0});
    addArticle("SLOT", {10, 50, 20, 0, 0});
    addArticle("OUD", {10, 50, 12, 0, 0});
    for (const auto& [lnr, part] : {std::pair{"000020", "DEUR"}, std::pair{"000040", "SLOT"}})
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(f_sarpx::sar_cod, "KAST")
                          .set(f_sarpx::sar_lnr, lnr)
                          .set(f_sarpx::sar_grc, "KB")
                          .set(f_sarpx::sar_art, part)
                          .set(f_sarpx::sar_aant, 2));
    // What an earlier run left behind counts for nothing.
    ctx.db.update(f_arpx::table, ar_cod == "OUD", {assign(ar_ibosam, Decimal(7))});

    build();
    EXPECT_EQ(proposed("KAST"), -1);
    EXPECT_EQ(proposed("DEUR"), 41); // 12 less the 3 short, not multiplied by 2 per composite
    EXPECT_EQ(proposed("SLOT"), -1); // 20 - 3 is still above the minimum
    EXPECT_EQ(proposed("OUD"), -1);
    EXPECT_EQ(ctx.db.count(db::Query(f_arpx::table).where(ar_ibosam != 0)), 0);
}

TEST_F(PurchaseProposal, ReelLinesAreProposedOnceAndCountAsSupply)
{
    db::Row& reel = addArticle("XVB", {10, 500, 0, 0, 0});
    ctx.db.save(reel.set(f_arpx::ar_bobijn, true));
    addArticle("EXVB", {0, 0, 0, 0, 0}, switches); // no shortage, another supplier, outside the selection
    addArticle("VERLOREN", {0, 0, 0, 0, 0}, "000999");
    addPriceRecord("XVB", cables, "1000");
    addReelLine("000020", "XVB", 100);
    addReelLine("000040", "XVB", 150);
    addReelLine("000060", "EXVB", 80);
    addReelLine("000080", "VERLOREN", 30);

    const ProposalBuild first = build({.supplier = cables});
    EXPECT_EQ(first.reelLines, 3);
    std::vector<std::pair<QString, Decimal>> cableLines;
    for (const db::Row& row : lines(cables))
        cableLines.emplace_back(row[vd_det], row[vd_aant]);
    // Reel lines keep their metres and no packing; the stock line asks 500 - 250, which the packing makes 1000.
    EXPECT_EQ(cableLines,
              (std::vector<std::pair<QString, Decimal>>{{"000020", 100}, {"000040", 150}, {"000060", 1000}}));
    ASSERT_EQ(lines(switches).size(), 1u);
    EXPECT_EQ(lines(switches).front()[vd_det], "000020");
    EXPECT_EQ(lines(switches).front()[vd_aant], 80);
    EXPECT_EQ(lines(cables).front()[vd_akh], 0);
    EXPECT_EQ(lines(cables).back()[vd_akh], 1000);
    EXPECT_FALSE(line("VERLOREN"));

    const auto ordered = [&](const QString& det) {
        return ctx.db.lookup(f_dopx::tag::code, {"00000001", "000020", det}, f_dopx::do_besteld);
    };
    EXPECT_TRUE(ordered("000020"));
    EXPECT_FALSE(ordered("000080")); // its supplier is gone: it waits

    build({.supplier = cables});
    EXPECT_EQ(proposed("XVB"), 1000);
    EXPECT_EQ(lines(cables).size(), 1u);
    EXPECT_FALSE(line("EXVB"));
}

TEST_F(PurchaseProposal, ReelLinesWithoutPackingLowerTheStockLineByTheirMetres)
{
    db::Row& reel = addArticle("XVB", {10, 500, 0, 0, 0});
    ctx.db.save(reel.set(f_arpx::ar_bobijn, true));
    addReelLine("000020", "XVB", 100);
    addReelLine("000040", "XVB", 150);
    build();
    std::vector<Decimal> quantities;
    for (const db::Row& row : lines(cables))
        quantities.push_back(row[vd_aant]);
    EXPECT_EQ(quantities, (std::vector<Decimal>{100, 150, 250}));
}

TEST_F(PurchaseProposal, PricesComeFromTheSupplierRecordOrTheArticleInTheProposalsCurrency)
{
    using namespace f_arpx;
    struct Case {
        const char* what;
        QString supplier;
        bool record;
        Decimal kort;
        Decimal prijs;
        Decimal discount;
        QString unit;
    };
    const std::vector<Case> cases{
        {"record in the same currency", cables, true, 40, 12, 25, "DOOS"},
        {"record in another currency: its standard price converted", switches, true, 40, 24, 25, "DOOS"},
        {"the article in the same currency", cables, false, 40, 10, 40, "ST"},
        {"the article's net price raised to gross and converted", switches, false, 40, 20, 40, "ST"},
        {"a discount of 100 %", switches, false, 100, 0, 100, "ST"},
    };
    int next = 0;
    for (const Case& c : cases) {
        const QString code = "P" + QString::number(++next);
        db::Row& row = addArticle(code, {10, 50, 0, 0, 0}, c.supplier);
        ctx.db.save(row.set(ar_kort, c.kort));
        if (c.record)
            addPriceRecord(code, c.supplier, "");
        build();
        const std::optional<db::Row> found = line(code);
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ((*found)[vd_prijs], c.prijs) << c.what;
        EXPECT_EQ((*found)[vd_kort], c.discount) << c.what;
        EXPECT_EQ((*found)[vd_ake], c.unit) << c.what;
    }
    const db::Row header = *ctx.db.find(f_bvshpx::tag::code, {switches});
    EXPECT_EQ(header[f_bvshpx::vh_munt], dollar);
    EXPECT_EQ(header[f_bvshpx::vh_mntafk], "USD");
    EXPECT_EQ(header[f_bvshpx::vh_levnaam], "Schakelaars");
}

TEST_F(PurchaseProposal, AProposalLargerThanABatchIsWrittenWhole)
{
    std::vector<db::Row> articles;
    for (int index = 0; index < 1'200; ++index)
        articles.push_back(db::Row(f_arpx::table)
                               .set(f_arpx::ar_grc, "KB")
                               .set(f_arpx::ar_cod, NullLead(index, 5))
                               .set(f_arpx::ar_lev, index % 3 == 0 ? switches : cables)
                               .set(f_arpx::ar_min, 10)
                               .set(f_arpx::ar_vor, index % 10));
    ctx.db.insertAll(articles);
    const ProposalBuild built = build();
    EXPECT_EQ(built.lines, 1'200);
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1'200);
    EXPECT_EQ(ctx.db.value(db::Query(table).where(vd_lev == cables).select({maximum(vd_det)})).text(), "016000");
    EXPECT_EQ(ctx.db.lookup(tag::art, {switches, "KB", "00003"}, vd_aant), 7);
}

TEST_F(PurchaseProposal, ABuildStartsFromAnEmptyProposal)
{
    ctx.db.insert(db::Row(table).set(vd_lev, "000777").set(vd_det, "000020").set(vd_art, "OUD"));
    EXPECT_TRUE(proposalExists(ctx));
    addArticle("NIEUW", {10, 50, 0, 0, 0});
    build();
    EXPECT_FALSE(line("OUD"));
    EXPECT_EQ(proposed("NIEUW"), 50);
}

TEST_F(PurchaseProposal, OrderingASupplierMakesOneOrderAndNothingComesBack)
{
    addArticle("A1", {10, 50, 4, 0, 0});
    addPriceRecord("A1", switches, "", "", "ANDERE-REF");
    addPriceRecord("A1", cables, "12", "", "REF-A1");
    addArticle("A2", {10, 20, 0, 0, 0});
    addArticle("NUL", {10, 20, 0, 0, 0});
    addArticle("S1", {10, 20, 0, 0, 0}, switches);
    build();
    db::Row zero = *line("NUL");
    ctx.db.save(zero.set(vd_aant, 0));
    db::Row priced = *line("A2");
    ctx.db.save(priced.set(vd_prijs, 10).set(vd_kort, 5));
    EXPECT_EQ(proposed("A1"), 48);

    const ProposalOrder order = orderProposal(ctx, cables);
    ASSERT_EQ(order.outcome, ProposalOrderOutcome::Ordered);
    EXPECT_EQ(order.lines, 2);
    const db::Row header = *ctx.db.find(f_bshpx::tag::bhnr, {order.number});
    EXPECT_EQ(header[f_bshpx::bh_lev], cables);
    EXPECT_EQ(header[f_bshpx::bh_levnaam], "Kabelhuis");
    EXPECT_EQ(header[f_bshpx::bh_taal], "F");
    EXPECT_EQ(header[f_bshpx::bh_munt], ctx.ms.ms_munt);
    EXPECT_EQ(header[f_bshpx::bh_mntafk], "EUR");
    EXPECT_FALSE(header[f_bshpx::bh_prz]);
    const std::vector<db::Row> orderLines = ctx.db.rows(db::Query(f_bsdpx::tag::bstnr, {order.number}));
    ASSERT_EQ(orderLines.size(), 2u);
    EXPECT_EQ(orderLines[0][f_bsdpx::bd_det], "000020");
    EXPECT_EQ(orderLines[0][f_bsdpx::bd_aant], 48);
    EXPECT_EQ(orderLines[0][f_bsdpx::bd_ref], "REF-A1");
    EXPECT_EQ(orderLines[0][f_bsdpx::bd_akh], 12);
    EXPECT_TRUE(orderLines[0][f_bsdpx::bd_updprijs]);
    EXPECT_EQ(orderLines[1][f_bsdpx::bd_det], "000040");
    EXPECT_EQ(orderLines[1][f_bsdpx::bd_ntp], Decimal::fromUnits(950, 2));
    EXPECT_EQ(article("A1", f_arpx::ar_ilb), 48);
    EXPECT_EQ(article("A2", f_arpx::ar_ilb), 20);
    EXPECT_EQ(onOrderFromLines(ctx, "KB", "A1"), 48);

    // The supplier leaves the proposal with its lines; the other stays.
    EXPECT_FALSE(ctx.db.exists(f_bvshpx::tag::code, {cables}));
    EXPECT_TRUE(lines(cables).empty());
    EXPECT_EQ(lines(switches).size(), 1u);

    build();
    EXPECT_FALSE(line("A1"));
    EXPECT_FALSE(line("A2"));
    EXPECT_EQ(proposed("NUL"), 20);
}

TEST_F(PurchaseProposal, ASupplierThatIsGoneIsDroppedWithoutUsingANumber)
{
    addArticle("A1", {10, 50, 4, 0, 0});
    build();
    ctx.db.remove(lvpx::table, lvpx::lv_cod == cables);
    QString next;
    ctx.db.attempt([&] {
        next = drawPurchaseOrderNumber(ctx);
        return false;
    });

    EXPECT_EQ(orderProposal(ctx, cables).outcome, ProposalOrderOutcome::SupplierMissing);
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Leverancier met code 000901 werd niet meer teruggevonden !"});
    EXPECT_FALSE(proposalExists(ctx));
    EXPECT_EQ(article("A1", f_arpx::ar_ilb), 0);
    EXPECT_EQ(ctx.db.transaction([&] { return drawPurchaseOrderNumber(ctx); }), next);
    EXPECT_EQ(orderProposal(ctx, cables).outcome, ProposalOrderOutcome::NothingLeft);
}

TEST_F(PurchaseProposal, TwoUsersOrderingOneSupplierMakeOneOrder)
{
    addArticle("A1", {10, 50, 4, 0, 0});
    addArticle("A2", {10, 20, 0, 0, 0});
    build();
    TestUser bob(firm, "BOB");
    std::barrier start(2);
    ProposalOrder bobs;
    std::thread colleague([&] {
        start.arrive_and_wait();
        bobs = orderProposal(bob.ctx, cables);
    });
    start.arrive_and_wait();
    const ProposalOrder mine = orderProposal(ctx, cables);
    colleague.join();

    EXPECT_EQ((mine.outcome == ProposalOrderOutcome::Ordered) + (bobs.outcome == ProposalOrderOutcome::Ordered), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_bshpx::table)), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_bsdpx::table)), 2);
    EXPECT_EQ(article("A1", f_arpx::ar_ilb), 46);
    EXPECT_EQ(article("A2", f_arpx::ar_ilb), 20);
}

TEST_F(PurchaseProposal, AddedLinesNumberOnPerSupplierWithTheSuppliersPrice)
{
    addArticle("A1", {10, 50, 4, 0, 0});
    addArticle("S1", {10, 20, 0, 0, 0}, switches);
    addArticle("S2", {0, 0, 0, 0, 0}, switches);
    addPriceRecord("S2", switches, "");
    build();

    EXPECT_TRUE(inProposal(ctx, switches, "KB", "S1"));
    EXPECT_FALSE(inProposal(ctx, switches, "KB", "A1"));
    const ProposedPrice price = proposedPrice(ctx, switches, "KB", "S2");
    EXPECT_EQ(price.prijs, 12);
    EXPECT_EQ(price.kort, 25);
    EXPECT_EQ(proposedPrice(ctx, cables, "KB", "S2").prijs, 0);

    db::Row added(table);
    added.set(vd_grc, "KB").set(vd_art, "S2").set(vd_aant, 3).set(vd_prijs, price.prijs).set(vd_kort, price.kort);
    EXPECT_EQ(addProposalLine(ctx, switches, added), "000040");
    EXPECT_EQ(addProposalLine(ctx, switches, added), "000060");
    EXPECT_EQ(addProposalLine(ctx, "000903", added), "000020");
}

TEST_F(PurchaseProposal, TheValueCountsThePricePerUnitLessTheDiscount)
{
    addArticle("A1", {10, 50, 4, 0, 0});
    addArticle("A2", {10, 20, 0, 0, 0});
    build();
    db::Row first = *line("A1");
    ctx.db.save(first.set(vd_aant, 2).set(vd_prijs, 10).set(vd_kort, 10).set(vd_ake, "ST"));
    db::Row second = *line("A2");
    ctx.db.save(second.set(vd_aant, 50).set(vd_prijs, 30).set(vd_kort, 0).set(vd_ake, "100"));
    ctx.ms.ms_aant = true;
    EXPECT_EQ(proposalValue(ctx, cables), 33);
    deleteProposalSupplier(ctx, cables);
    EXPECT_FALSE(proposalExists(ctx));
}

} // namespace
} // namespace orbelin::test
