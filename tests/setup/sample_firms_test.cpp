/*
 * Fills a firm with sample data and checks that figures kept in more than one place agree. A test
 * calls fillDemoFirm or fillLargeFirm on its context first. expectConsistentFirm then runs the
 * groups of checks on the same database. Many of these query for rows that break a rule and expect
 * none, so others ask that there are rows at all: an empty firm would otherwise pass them. The
 * remaining tests look at what is particular to the demo, or fill two firms alike and compare
 * them.
 */
#include "core/enterprise_number.h"
#include "core/numbering.h"
#include "platform/db/catalogue.h"
#include "platform/db/maintenance.h"
#include "platform/values/fixed_text.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_klprz.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_oprpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/f_sarpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/ordhist.h"
#include "schema/permis.h"
#include "schema/pjrub.h"
#include "schema/popx.h"
#include "schema/tmpkordt.h"
#include "schema/transp.h"
#include "schema/users.h"
#include "setup/credentials.h"
#include "setup/demo_firm.h"
#include "setup/large_firm.h"
#include "support/firm/firm.h"

#include <map>

namespace orbelin {
namespace {

using db::Query;
using namespace f_arpx;

// Small enough to fill twice in one test. The articles and history lines are counted exactly
// against these figures, so they are sizes to reach and not upper limits.
constexpr LargeFirmSize inMiniature{.articles = 300, .customers = 200, .historyLines = 2'000};

// An article is known by its group and code together, so a match on the code alone could find an
// article of another group.
db::Expr isArticle(const db::AnyField& group, const db::AnyField& code)
{
    return group == ar_grc && code == ar_cod;
}

void expectStockFiguresToFollowTheirSources(Context& ctx)
{
    using namespace f_bsdpx;
    using namespace f_bvpx;
    using namespace f_dopx;
    // The source names the article of the outer query in its condition, so each article is
    // compared with the sum of its own lines. The result is the number of articles whose stored
    // figure differs.
    const auto differ = [&](const db::AnyField& figure, const Query& source) {
        return ctx.db.count(Query(f_arpx::table).where(figure != scalar(source)));
    };
    EXPECT_EQ(differ(ar_vor, Query(f_bvpx::table).where(isArticle(bv_grc, bv_art)).select({sum(bv_aant)})), 0);
    EXPECT_EQ(differ(ar_ibo, Query(f_dopx::table).where(isArticle(do_grc, do_art)).select({sum(do_aant)})), 0);
    EXPECT_EQ(differ(ar_ilb, Query(f_bsdpx::table).where(isArticle(bd_grc, bd_art)).select({sum(bd_aant)})), 0);
    EXPECT_FALSE(ctx.db.exists(Query(f_arpx::table).where(ar_vor < 0)));

    // What is on order is what the purchase-order lines still await, for every article, also those without lines.
    const db::Expr open = iif(!db::Expr(bd_annul) && db::Expr(bd_aant) > db::Expr(bd_gelev),
                              db::Expr(bd_aant) - db::Expr(bd_gelev), Decimal(0));
    // Keyed by group and code with a slash between them. A line of 10 with 4 delivered adds 6; one
    // of 10 with 12 delivered adds 0 and not -2, so that too large a delivery on one line does not
    // hide what another still awaits.
    std::map<QString, Decimal> awaited;
    // The sum is the third selected column and no field of the table, so it is read by its
    // position, 2.
    ctx.db.each(Query(f_bsdpx::table).where(bd_art != "").groupBy({bd_grc, bd_art}).select({bd_grc, bd_art, sum(open)}),
                [&](const db::Record& line) { awaited[line[bd_grc] + '/' + line[bd_art]] = line.at(2).number(); });
    int ordered = 0;
    ctx.db.each(Query(f_arpx::table).select({ar_grc, ar_cod, ar_ilb}), [&](const db::Record& article) {
        // For an article without lines the map enters a default Decimal, so that article is
        // compared as well instead of being passed over.
        const Decimal expected = awaited[article[ar_grc] + '/' + article[ar_cod]];
        EXPECT_EQ(article[ar_ilb], expected) << article[ar_grc].toStdString() << " " << article[ar_cod].toStdString();
        // Counts the articles that await something. Without this the comparison would also pass if
        // nothing were on order anywhere.
        ordered += expected > 0;
    });
    EXPECT_GT(ordered, 0);
}

void expectBookingsToBalance(Context& ctx)
{
    using namespace hipx;
    // The lines with the same hi_afk and hi_bnr form one booking, and their amounts must cancel
    // out: 121, -100 and -21 make 0. The grouping runs once as it is, to see that there are
    // bookings, and once more keeping those with another sum.
    const auto bookings = Query(hipx::table).groupBy({hi_afk, hi_bnr}).select({hi_afk, hi_bnr});
    EXPECT_FALSE(ctx.db.records(bookings).empty());
    EXPECT_TRUE(ctx.db.records(Query(bookings).having(sum(hi_bbf) != 0)).empty());

    // Correlated with the customer of the outer query: kl_totop must be the sum of the history
    // lines with code K that carry this customer's code in hi_drk.
    const auto debt = Query(hipx::table).where(hi_cde == "K" && hi_drk == klpx::kl_cod).select({sum(hi_bbf)});
    EXPECT_EQ(ctx.db.count(Query(klpx::table).where(klpx::kl_totop != scalar(debt))), 0);
}

void expectCountersToFollowTheLastNumbers(Context& ctx)
{
    // The condition is for a table that holds more than the one series: only the rows of f_hfpx
    // with hf_doc F count for FAK. The other series leave it empty and take their whole table.
    const struct {
        const char* series;
        const db::AnyField& number;
        db::Expr kind = {};
    } cases[] = {
        {"OFT", f_ofhpx::oh_nr},
        {"ORD", f_hopx::ho_nr},
        {"MAG", f_magpx::mg_code},
        {"LVB", f_hlpx::hl_nrl},
        {"FAK", f_hfpx::hf_nr, f_hfpx::hf_doc == "F"},
        {"RET", f_hrpx::hr_nr},
        {"BST", f_bshpx::bh_nr},
        {"PRJ", f_pjhpx::ph_nr},
        {"KLT", klpx::kl_cod},
        {"LEV", lvpx::lv_cod},
    };
    for (const auto& [series, number, kind] : cases) {
        const Value highest = ctx.db.value(Query(*number.table).where(kind).select({maximum(number)}));
        // If the counter gives 43 next, the highest number in the table must be 42, written at the
        // width of its field because it is compared as text. A counter that lags behind would hand
        // out a number already in use.
        EXPECT_EQ(highest.text(), NullLead(NieuwNummer(ctx, series) - 1, number.width)) << series;
    }
}

void expectNothingToPointNowhere(Context& ctx)
{
    // The delete rules serve here as the list of references: each names a field of a child table
    // and the parent field it points to. A table that refers to itself is passed over.
    for (const db::DeleteRule& rule : ctx.db.catalogue().deleteRules) {
        const auto parent = Query(*rule.parent.table).where(rule.parent == rule.child);
        if (rule.parent.table != rule.child.table) {
            // An empty field refers to nothing and is no error; a filled one needs its parent.
            EXPECT_FALSE(ctx.db.exists(Query(*rule.child.table).where(!isEmpty(rule.child) && !exists(parent))))
                << rule.child.name;
        }
    }
    // These references take two fields, where a delete rule above compares a single one, so they
    // are listed by hand. Only the code decides whether there is a reference.
    const std::pair<const db::AnyField&, const db::AnyField&> articleKeys[] = {
        {f_klprz::kp_vangrc, f_klprz::kp_vanart},
        {tmpkordt::td_grc, tmpkordt::td_art},
        {f_sarpx::sar_grc, f_sarpx::sar_art},
        {bobijn::bob_grc, bobijn::bob_art},
    };
    for (const auto& [group, code] : articleKeys) {
        const auto article = Query(f_arpx::table).where(isArticle(group, code));
        EXPECT_FALSE(ctx.db.exists(Query(*code.table).where(!isEmpty(code) && !exists(article)))) << code.name;
    }
    for (const db::Row& customer : ctx.db.rows(Query(klpx::table))) {
        EXPECT_TRUE(ControleBTW(ctx, customer[klpx::kl_eeg], customer[klpx::kl_nbtw], {}, true))
            << customer[klpx::kl_nbtw].toStdString();
    }
}

void expectNotesToAgreeWithOrdersAndHistory(Context& ctx)
{
    using namespace f_dlpx;
    using namespace f_dopx;
    using namespace ordhist;
    // A note line of 4 with a back order of 6 needs an order line with do_gelev 4 and do_aant 6,
    // and a history line of 4 for the same note, order and article.
    const auto agreeing =
        Query(f_dlpx::table)
            .join(f_dopx::table, do_nr == dl_bonnr && do_det == dl_bondet && do_gelev == dl_aant)
            .join(ordhist::table, or_levbon == dl_nrl && or_order == do_nr && or_art == dl_art && or_aantal == dl_aant)
            .where(do_aant == dl_backorder);
    // A note line without its partners drops out of the join and lowers the first count, and one
    // with two partners raises it.
    EXPECT_EQ(ctx.db.count(agreeing), ctx.db.count(Query(f_dlpx::table)));
    EXPECT_TRUE(ctx.db.exists(Query(f_dlpx::table).where(dl_backorder > 0)));
}

// The checks only read what a fill has left, so the fill comes first. They use EXPECT and not
// ASSERT, so one failing group does not keep the next from reporting.
void expectConsistentFirm(Context& ctx)
{
    expectStockFiguresToFollowTheirSources(ctx);
    expectBookingsToBalance(ctx);
    expectCountersToFollowTheLastNumbers(ctx);
    expectNothingToPointNowhere(ctx);
    expectNotesToAgreeWithOrdersAndHistory(ctx);
    EXPECT_TRUE(db::Maintenance(ctx.db).outdatedTables().empty()) << "an index was not built again";
}

using SampleFirms = test::FirmTest;

TEST_F(SampleFirms, TheDemoIsConsistent)
{
    fillDemoFirm(ctx);

    expectConsistentFirm(ctx);
    const auto onReels = Query(bobijn::table).where(isArticle(bobijn::bob_grc, bobijn::bob_art));
    // For an article kept on reels the stock is the length on its reels together: reels of 100 and
    // 40 ask for an ar_vor of 140.
    const db::Expr length = scalar(Query(onReels).select({sum(bobijn::bob_lengte)}));
    EXPECT_FALSE(ctx.db.exists(Query(f_arpx::table).where(ar_bobijn && ar_vor != length)));
    EXPECT_TRUE(ctx.db.exists(Query(f_hfpx::tag::krediet)));
    EXPECT_TRUE(ctx.db.exists(Query(f_pahpx::table)));
}

TEST_F(SampleFirms, TheDemoAgreesWithWhatTheProgramShows)
{
    fillDemoFirm(ctx);

    // Every address names a municipality that the postcode table gives for its postcode, as the address box does.
    const std::pair<const db::TextField&, const db::TextField&> addresses[] = {{klpx::kl_pnr, klpx::kl_wpl},
                                                                               {lvpx::lv_pnr, lvpx::lv_wpl},
                                                                               {f_kapx::ka_pnr, f_kapx::ka_gem},
                                                                               {transp::tr_pnr, transp::tr_wpl}};
    for (const auto& [postcode, municipality] : addresses) {
        // A postcode may have several municipalities, and any of them will do. An address fails
        // only if its postcode is in the table and none of the names there is its own; an unknown
        // postcode is not judged here.
        const auto known = Query(popx::table).where(popx::po_num == postcode);
        const auto named = Query(known).where(popx::po_nam == municipality);
        EXPECT_FALSE(ctx.db.exists(Query(*postcode.table).where(exists(known) && !exists(named)))) << municipality.name;
    }

    // A project's work is invoiced as a service of its own, never as an article moved into the services' group.
    EXPECT_TRUE(ctx.db.exists(Query(f_fhpx::table).where(f_fhpx::fh_gro == "900")));
    EXPECT_TRUE(ctx.db.exists(Query(f_dfpx::table).where(f_dfpx::df_grc == "900")));
    EXPECT_FALSE(ctx.db.exists(Query(f_fhpx::table).where(f_fhpx::fh_gro == "900" && f_fhpx::fh_art != "")));
    EXPECT_FALSE(ctx.db.exists(Query(f_dfpx::table).where(f_dfpx::df_grc == "900" && f_dfpx::df_art != "")));

    // Its sales keep recording the last prices that its history holds, and its second user can work beside the first.
    EXPECT_TRUE(ctx.ms.ms_zelfdeprijs);
    EXPECT_TRUE(ctx.db.exists(Query(f_oprpx::table)));
    EXPECT_FALSE(ctx.ms.ms_eendos);
}

TEST_F(SampleFirms, TheDemoHasStaffRatesAColleagueAndTheCommandRight)
{
    // The first user is entered before the fill, which must leave at least two users and give the
    // right to an administrator's initials.
    addFirstUser(ctx.db, {.name = "DEMO", .initials = "DEM"});
    fillDemoFirm(ctx);
    EXPECT_GE(ctx.db.count(Query(f_pnpx::table).where(f_pnpx::pn_uurkost > 0)), 2);
    EXPECT_FALSE(ctx.db.exists(Query(pjrub::table).where(pjrub::pr_uur_tarief == 0)))
        << "every module's hours have a value";
    EXPECT_TRUE(ctx.db.exists(Query(f_rgpx::table).where(f_rgpx::rg_vkp > 0)));
    EXPECT_GE(ctx.db.count(Query(users::table)), 2);
    const db::Row administrator = ctx.db.first(Query(users::table).where(users::us_grp == administratorsGroup)).value();
    const auto right = ctx.db.find(permis::tag::code, {QString("COMMAND"), administrator[users::us_init]});
    ASSERT_TRUE(right);
    EXPECT_TRUE((*right)[permis::per_actief]);
}

TEST_F(SampleFirms, TheLargeFirmIsConsistentAndAlwaysTheSame)
{
    test::TestFirm otherFirm;
    test::TestUser other(otherFirm);
    fillLargeFirm(ctx, inMiniature);
    fillLargeFirm(other.ctx, inMiniature);

    // The rows are compared by their values and in the order in which they are read, so the two
    // fills must agree in both.
    for (const db::Table* table : {&f_arpx::table, &klpx::table, &f_fhpx::table, &f_dfpx::table}) {
        EXPECT_TRUE(std::ranges::equal(ctx.db.rows(Query(*table)), other.ctx.db.rows(Query(*table)), {},
                                       &db::Row::values, &db::Row::values))
            << table->name();
    }
    EXPECT_EQ(ctx.db.count(Query(f_arpx::table)), inMiniature.articles);
    EXPECT_EQ(ctx.db.count(Query(f_fhpx::table)), inMiniature.historyLines);
    expectConsistentFirm(ctx);
}

} // namespace
} // namespace orbelin
