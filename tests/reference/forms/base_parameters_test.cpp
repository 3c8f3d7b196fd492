/*
 * Drives the base parameters window through the form driver and checks the rows, messages and
 * settings that result. A test seeds tables through ctx.db, opens "paramet", works a list by keys,
 * clicks or a line command on its page control, and reads the database back. Commands that may
 * raise a question go through ui.run, after which ui.answer returns the text shown and gives the
 * reply. Where a colleague matters, a second TestUser on the same firm writes while the window is
 * open.
 */
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "platform/db/database.h"
#include "reference/forms/base_parameters.h"
#include "reference/forms/register_reference_forms.h"
#include "schema/bwpx.h"
#include "schema/f_werk.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "support/forms/form_test.h"

#include <QTabBar>
#include <QTabWidget>

namespace orbelin {
namespace {

class BaseParameters : public test::EmptyFirmTest {
protected:
    // The forms must be registered before a test can open one by name. Although ui is declared
    // further down, members are constructed before this body runs.
    BaseParameters() { registerReferenceForms(ui.forms()); }

    FormDriver ui{ctx};

    KivBasisParam& form() { return ui.form<KivBasisParam>(); }
    KivPageControl& lines(const db::Table& table) { return form().listOf(table).engine(); }
    // Reads the table and not the list on screen, so it proves what was stored. The codes are
    // padded with zeros, so sorting them as text is also sorting by number.
    QStringList codes(const db::Table& table, const db::TextField& code)
    {
        QStringList found;
        for (const db::Row& row : ctx.db.rows(db::Query(table).orderBy({code})))
            found.append(row[code]);
        return found;
    }
    // Runs New on the list's page control. The tests type the first field straight afterwards, so
    // the focus has to land in the new row.
    void add(const db::Table& table)
    {
        ui.run([&] { lines(table).run(LineCommand::New); });
    }
};

TEST_F(BaseParameters, EveryTabIsInSightOnTheSmallestScreen)
{
    ui.open("paramet");
    auto* frame = ui.form().findChild<QTabWidget*>();
    ASSERT_NE(frame, nullptr);
    // Keeps the width checks meaningful: a window that lost pages would be narrow enough without
    // effort.
    EXPECT_GE(frame->count(), 14);
    EXPECT_LE(frame->tabBar()->sizeHint().width(), 1300) << "the tabs need no scroll buttons";
    EXPECT_LE(ui.form().window()->sizeHint().width(), 1366);
}

TEST_F(BaseParameters, RowsAreNumberedInStepsOfTwentyAboveTheHighestStoredOneAlsoWhenAColleagueAdded)
{
    // Starting at 000100 shows that numbering follows the highest code and not the number of rows:
    // the next one is 000120, where counting one row would give 000040.
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000100").set(ldpx::ld_oms, "Nederland"));
    ui.open("paramet");
    add(ldpx::table);
    ui.type("Frankrijk<Tab>");
    EXPECT_EQ(codes(ldpx::table, ldpx::ld_cod), QStringList({"000100", "000120"}));

    // A colleague adds a country behind this list's back; the next one here must not take the same code.
    test::TestUser bob(firm);
    // This list last added 000120, so going by its own rows it would choose 000140, which is now
    // taken. Only a fresh look at the table leads to 000160.
    bob.ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000140").set(ldpx::ld_oms, "Duitsland"));
    add(ldpx::table);
    ui.type("Spanje<Tab>");
    EXPECT_EQ(codes(ldpx::table, ldpx::ld_cod), QStringList({"000100", "000120", "000140", "000160"}));
    EXPECT_EQ(ctx.db.lookup(ldpx::tag::ldcod, {"000160"}, ldpx::ld_oms), "Spanje");
    ui.screenshot("base-parameters-countries");
}

TEST_F(BaseParameters, ACountryInUseIsRefusedAndStaysAnUnusedOneGoes)
{
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000020").set(ldpx::ld_oms, "Belgie"));
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000040").set(ldpx::ld_oms, "Oostenrijk"));
    // The customer refers to country 000020 through kl_lnd, which is what blocks the deletion
    // below; nothing refers to 000040.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_lnd, "000020"));
    ui.open("paramet");
    // The list opens on its first row, so this aims at 000020. The confirmation comes before the
    // check on references, hence two messages to answer.
    ui.run([&] { lines(ldpx::table).run(LineCommand::Delete); });
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(ui.answer(), "Record heeft nog referentie's. Het kan niet worden geschrapt !");
    EXPECT_EQ(codes(ldpx::table, ldpx::ld_cod), QStringList({"000020", "000040"}));
    EXPECT_EQ(lines(ldpx::table).count(), 2);

    // Rows count from 0, so this is 000040.
    ui.run([&] { lines(ldpx::table).goTo(1); });
    ui.run([&] { lines(ldpx::table).run(LineCommand::Delete); });
    ui.answer("Ja");
    EXPECT_EQ(codes(ldpx::table, ldpx::ld_cod), QStringList({"000020"}));
}

TEST_F(BaseParameters, ADuplicateAbbreviationRemovesANewCurrencyAndPutsAnOldOneBack)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000020").set(mntpx::mt_munt, "EUR"));
    ui.open("paramet");
    ui.click("munten");
    add(mntpx::table);
    ui.type("usd<Tab>");
    // Typed in lower case, stored in capitals. The duplicate check further on relies on both
    // having the same form.
    EXPECT_EQ(ctx.db.lookup(mntpx::tag::mntcod, {"000040"}, mntpx::mt_munt), "USD");

    // This row is stored under a code of its own as soon as New runs. The refusal has to take it
    // out again, so the codes still end at 000040.
    add(mntpx::table);
    EXPECT_EQ(ui.focused(), "naam");
    ui.type("USD<Tab>");
    EXPECT_EQ(ui.answer(), "Deze muntcode bestaat reeds, druk op een toets ...");
    EXPECT_EQ(codes(mntpx::table, mntpx::mt_cod), QStringList({"000020", "000040"}));

    // Row 0 existed before the edit, so here the refusal must restore EUR and keep the row.
    ui.run([&] { lines(mntpx::table).goTo(0); });
    ui.fill("naam", "USD");
    EXPECT_EQ(ui.answer(), "Deze muntcode bestaat reeds, druk op een toets ...");
    EXPECT_EQ(ctx.db.lookup(mntpx::tag::mntcod, {"000020"}, mntpx::mt_munt), "EUR");
}

TEST_F(BaseParameters, RatesAreAddedThroughTheDialogAndGoWithTheirCurrency)
{
    ctx.db.insert(db::Row(mntpx::table).set(mntpx::mt_cod, "000040").set(mntpx::mt_munt, "USD"));
    ui.open("paramet");
    ui.click("munten");
    // With no rates there is nothing to delete, so the button starts disabled.
    EXPECT_FALSE(ui.isEditable("koers_schrappen"));
    ui.click("koers_toevoegen");
    EXPECT_EQ(ui.activeName(), "koers");
    ui.screenshot("rate-dialog");
    // The date is typed as day, month, year without separators, and the rate with a decimal comma:
    // 15 March 2026 at 1.1.
    ui.type("15032026<Enter>1,1<Enter>");
    ui.click("ok");
    // A cancelled dialog between the two real ones must leave nothing behind: three openings, two
    // rates.
    ui.click("koers_toevoegen");
    ui.click("cancel");
    ui.click("koers_toevoegen");
    ui.type("01052026<Enter>1,2<Enter>");
    ui.click("ok");
    EXPECT_EQ(form().rates().engine().count(), 2);
    // The newest rate comes first, so row 0 is the one of 1 May; 12 units with 1 decimal is 1.2.
    EXPECT_EQ(form().rates().engine().at(0)[koersen::ks_coef2], Decimal::fromUnits(12, 1));
    ui.screenshot("base-parameters-currencies");

    ui.click("koers_schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker deze koers te schrappen?");
    EXPECT_EQ(ctx.db.count(db::Query(koersen::table)), 1);

    // One rate is still stored at this point, so the count of 0 below shows that deleting the
    // currency took it along.
    ui.run([&] { lines(mntpx::table).run(LineCommand::Delete); });
    ui.answer("Ja");
    EXPECT_EQ(ctx.db.count(db::Query(koersen::table)), 0) << "the rates go with their currency";
}

TEST_F(BaseParameters, PriceCategoryNamesLastOnlyWhenOkStoresThem)
{
    ui.open("paramet");
    ui.click("prijsgroepen_klanten");
    ui.fill("ms_pgkoms3", "groothandel");
    ui.fill("ms_portmin3", "12,50");
    // The capitals are already in ctx.ms before ok, so this check says nothing yet about storage.
    EXPECT_EQ(ctx.ms.ms_pgkoms3, "GROOTHANDEL");
    ui.screenshot("base-parameters-price-categories");
    ui.click("ok");

    // Loads the settings anew, so the checks below see what ok stored and not what typing left in
    // memory.
    DefPublic(ctx);
    EXPECT_EQ(ctx.ms.ms_pgkoms3, "GROOTHANDEL");
    EXPECT_EQ(ctx.ms.ms_portmin3, Decimal::fromUnits(1250, 2));
}

TEST_F(BaseParameters, OkKeepsWhatAColleagueSavedMeanwhile)
{
    ui.open("paramet");
    // Bob saves after the window was opened, so ctx.ms still has the older ms_pgkoms1. If ok wrote
    // that whole set back, his name would be lost; both names must survive.
    test::TestUser bob(firm);
    DefPublic(bob.ctx);
    bob.ctx.ms.ms_pgkoms1 = "PARTICULIER";
    bob.ctx.ms.save(bob.ctx.appl.progdir);
    ui.click("prijsgroepen_klanten");
    ui.fill("ms_pgkoms2", "installateur");
    ui.click("ok");
    DefPublic(ctx);
    EXPECT_EQ(ctx.ms.ms_pgkoms1, "PARTICULIER");
    EXPECT_EQ(ctx.ms.ms_pgkoms2, "INSTALLATEUR");
}

TEST_F(BaseParameters, AccountingModeShowsOnlyTheSharedPagesAndPagesOffTheToolbarLeaveItEmpty)
{
    ui.open("paramet");
    ui.click("leverancier_types");
    // A page without a toolbar list leaves PageControl null, so code that uses it has to allow for
    // that.
    EXPECT_EQ(form().PageControl, nullptr);
    ui.click("landen");
    EXPECT_EQ(form().PageControl, &lines(ldpx::table));
    ui.run([&] { form().nvExit(); });

    // Set between closing and reopening, because the pages shown depend on the mode at the time
    // the window opens.
    ctx.appl.boek = true;
    ui.open("paramet");
    EXPECT_EQ(ui.form().findControl("eenheden"), nullptr);
    EXPECT_NE(ui.form().findControl("talen"), nullptr);
}

} // namespace
} // namespace orbelin

namespace orbelin {
namespace {

TEST_F(BaseParameters, NewRowsStartBlankButAKindOfHoursIsWorkedHoursAndTheVatAccountMustExist)
{
    ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, "451000").set(rkpx::rk_oms, "TE BETALEN BTW"));
    ui.open("paramet");
    // Numbering in an empty table starts at 000020, which is why the lookups in this test all use
    // that code.
    add(ldpx::table);
    ui.type("Italie<Tab>");
    // Only 451000 is in the chart of accounts, so 999999 is refused.
    ui.fill("ld_imp", "999999");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    ui.fill("ld_imp", "451000");
    ui.fill("ld_imp", "");
    EXPECT_EQ(ctx.db.lookup(ldpx::tag::ldcod, {"000020"}, ldpx::ld_imp), "") << "an empty account is accepted";

    ui.click("betalingsvw");
    add(bwpx::table);
    // New stores its row at once, so it can be read here before anything is typed.
    const db::Row term = *ctx.db.find(bwpx::tag::bwcod, {"000020"});
    EXPECT_EQ(term[bwpx::bw_periode], "");
    EXPECT_TRUE(term[bwpx::bw_dagen].isZero());

    ui.click("prestaties");
    add(f_werk::table);
    // Unlike the blank payment term above, a new kind of hours starts with a value, 1.
    EXPECT_EQ(ctx.db.lookup(f_werk::tag::code, {"000020"}, f_werk::wt_type), Decimal(1));
    ui.screenshot("base-parameters-work-kinds");
}

} // namespace
} // namespace orbelin
