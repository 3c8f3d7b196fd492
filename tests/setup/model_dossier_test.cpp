#include "schema/agpx.h"
#include "schema/bic.h"
#include "schema/bwpx.h"
#include "schema/dbpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"
#include "schema/oorspr.h"
#include "schema/pepx.h"
#include "schema/rkpx.h"
#include "setup/book_year.h"
#include "setup/setup_error.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

class ModelDossier : public test::FirmTest {
protected:
    QString storedBookYear() { return test::TestUser(firm).ms.ms_lbj; }
};

TEST_F(ModelDossier, ItsStoredSettingsNameRowsThatExist)
{
    const GlobalSettings& ms = ctx.ms;
    const KivSysvar& sysvar = ctx.sysvar;
    for (const QString& account : {ms.ms_imp, ms.ms_impklt, ms.ms_implev, ms.ms_impvkf, ms.ms_impvkn, ms.ms_impkort,
                                   ms.ms_impport, sysvar.imprecup, sysvar.program_impnr})
        EXPECT_TRUE(ctx.db.exists(rkpx::tag::code, {account})) << account.toStdString();

    EXPECT_EQ(ctx.db.lookup(mntpx::tag::mntcod, {ms.ms_munt}, mntpx::mt_munt), "EUR");
    EXPECT_EQ(ctx.db.lookup(ldpx::tag::ldcod, {"000020"}, ldpx::ld_btw), "BE");
    EXPECT_TRUE(ctx.db.exists(dbpx::tag::code, {"V", ms.ms_dbvkf}));
    EXPECT_TRUE(ctx.db.exists(dbpx::tag::code, {"V", ms.ms_dbvkn}));
    EXPECT_EQ(ctx.db.find(dbpx::tag::code, {"F", sysvar.findb}).value()[dbpx::db_mnt], ms.ms_muntbh);
    EXPECT_TRUE(ctx.db.exists(pepx::tag::code, {ms.ms_lbj.toInt(), 6}));
    EXPECT_TRUE(ctx.db.exists(oorspr::tag::code, {sysvar.oorsprong}));
    EXPECT_TRUE(ctx.db.exists(bwpx::tag::bwcod, {sysvar.bvwklt}));
    EXPECT_TRUE(ctx.db.exists(agpx::tag::agcod, {sysvar.klant_agent}));
    EXPECT_TRUE(ctx.db.exists(ktpx::tag::ktcod, {sysvar.typklt}));

    EXPECT_EQ(ms.numbered("ms_btw", ms.ms_btw.toInt()).number(), 21_d);
    EXPECT_NE(ms.numbered("ms_pgkoms", ms.ms_klprgroep.toInt()).text(), "");
    EXPECT_EQ(ms.ms_eersteweek, QDate(2025, 12, 29));
    EXPECT_EQ(ctx.db.lookup(bic::tag::nr, {"063"}, bic::bi_code), "GKCCBEBB");
}

TEST_F(ModelDossier, ABookYearCoversEveryDayOnce)
{
    openBookYear(ctx, {.year = 2027, .firstMonth = 7});

    const std::vector<db::Row> periods = ctx.db.rows(db::Query(pepx::tag::code, {2027}));
    ASSERT_EQ(periods.size(), 12u);
    QDate next(2027, 7, 1);
    for (const db::Row& period : periods) {
        EXPECT_EQ(period[pepx::pe_bda], next);
        EXPECT_TRUE(period[pepx::pe_euro]);
        next = period[pepx::pe_eda].addDays(1);
    }
    EXPECT_EQ(next, QDate(2028, 7, 1));
}

TEST_F(ModelDossier, AYearOpenedAheadBecomesCurrentWhenItIsOpenedAgain)
{
    ctx.db.update(dbpx::table, {}, {db::assign(dbpx::db_lnr, 41)});

    openBookYear(ctx, {.year = 2027});
    EXPECT_EQ(storedBookYear(), "2026");

    firm.clock.fix(QDate(2027, 1, 1).startOfDay());
    openBookYear(ctx, {.year = 2027});
    EXPECT_EQ(storedBookYear(), "2027");
    EXPECT_EQ(ctx.db.count(db::Query(pepx::table)), 24);
    EXPECT_EQ(ctx.db.lookup(dbpx::tag::code, {"F", model::cashJournal}, dbpx::db_lnr), 41_d);
}

TEST_F(ModelDossier, ABookYearThatClashesOrCannotBeIsRefused)
{
    for (const BookYear& bookYear : {BookYear{2025, 2}, {2026, 7}, {27, 1}, {2027, 13}})
        EXPECT_THROW(openBookYear(ctx, bookYear), SetupError) << bookYear.year << '/' << bookYear.firstMonth;
    EXPECT_EQ(ctx.db.count(db::Query(pepx::table)), 12);
}

} // namespace
} // namespace orbelin
