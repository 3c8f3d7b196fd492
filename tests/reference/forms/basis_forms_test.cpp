/*
 * Takes the one-record forms and the searches for the small reference tables through a user's key
 * strokes, and checks the editor's status, its key and the stored rows. F5 starts a record under
 * the next free code of a counter, PgDown saves it and returns to Browse, and Esc drops it after a
 * question. The searches open as modal windows and are closed with Esc before the test goes on.
 * Since status() and code() ask the data form that is open, they make sense only while there is
 * one.
 */
#include "core/numbering.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/data_form.h"
#include "platform/db/database.h"
#include "reference/forms/basis_forms.h"
#include "reference/forms/register_reference_forms.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/koersen.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"
#include "schema/taal.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

namespace orbelin {
namespace {

class BasisForms : public test::EmptyFirmTest {
protected:
    BasisForms()
    {
        registerReferenceForms(ui.forms());
        // Holds for each test here: they press F5 and expect Edit at once, without answering a
        // question first.
        ctx.appl.bevcre = false;
    }

    // Looks the form up at each call, so no reference is left over from a form that has since
    // closed.
    KivDataForm& dataForm() { return ui.form<KivDataForm>(); }
    RecordStatus status() { return dataForm().editor().status(); }
    QString code() { return dataForm().editor().key(); }

    FormDriver ui{ctx};
};

TEST_F(BasisForms, EveryFormAndSearchIsRegisteredWithoutACaller)
{
    // Checks the names only and opens nothing, so a forgotten registration is reported by name.
    // The agent search has two names, basis_agenten_search and kivbasis_agent_search.
    for (const char* name : {"kivbasis_taal",           "kivbasis_titels",          "kivbasis_leveringsvw",
                             "kivbasis_klanttypes",     "kivbasis_eenheden",        "kivbasis_levtypes",
                             "kivbasis_munten",         "kivbasis_betalingsvw",     "kivbasis_landen",
                             "kivbasis_agenten",        "basis_titels_search",      "basis_leveringsvw_search",
                             "basis_klanttypes_search", "basis_eenheden_search",    "basis_levtypes_search",
                             "basis_munten_search",     "basis_betalingsvw_search", "basis_landen_search",
                             "basis_agenten_search",    "kivbasis_agent_search"})
        EXPECT_TRUE(ui.forms().isRegistered(name)) << name;
}

TEST_F(BasisForms, NewTakesTheCounterAndPassesOverCodesAlreadyInTheTable)
{
    using namespace bwpx;
    // The counter holds the last number given out: with 41 stored, New takes 42.
    RegisterKey(ctx, "BVW", 41);
    ui.open("kivbasis_betalingsvw");
    ui.type("<F5>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(code(), "000042");
    EXPECT_EQ(ui.value("bw_oms"), Value(""));
    ui.fill("bw_oms", "30 dagen netto");
    ui.screenshot("payment-terms-new");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(ctx.db.find(tag::bwcod, {"000042"}).value()[bw_oms], "30 dagen netto");

    // Rows numbered without the counter: 000020 and 000021 are taken, so New opens 000022, empty, and the stored rows
    // keep what customers and documents know them by.
    for (const char* taken : {"000020", "000021"})
        ctx.db.insert(db::Row(table).set(bw_cod, taken).set(bw_oms, "In gebruik"));
    // Puts the counter back so that its next numbers, 20 and 21, run into the rows just inserted.
    RegisterKey(ctx, "BVW", 19);
    ui.type("<F5>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(code(), "000022");
    EXPECT_EQ(ui.value("bw_oms"), Value(""));
    // Dropping the new record must leave no row 000022 behind: the count of 3 is 000042 and the
    // two inserted ones.
    ui.type("<Esc>");
    ui.answer("Ja");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 3);
    EXPECT_EQ(ctx.db.find(tag::bwcod, {"000020"}).value()[bw_oms], "In gebruik");
}

TEST_F(BasisForms, ALanguageNeedsItsLetter)
{
    ui.open("kivbasis_taal");
    ui.type("<F5>");
    ui.fill("tl_oms", "Nederlands");
    // The refused save keeps the editor in Edit, so the letter can be filled in on the same record
    // and saved with PgDown.
    ui.run([&] { dataForm().nvSave(); });
    EXPECT_EQ(ui.answer(), "Code taal invullen aub");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.fill("tl_taal", "n");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    // The letter is stored as a capital. The counter was not set in this test, so the first code
    // is 000001.
    EXPECT_EQ(ctx.db.find(taal::tag::code, {"000001"}).value()[taal::tl_taal], "N");
}

TEST_F(BasisForms, ACurrencyStaysButItsRatesComeAndGoAtOnce)
{
    using namespace mntpx;
    RegisterKey(ctx, "MNT", 41);
    ui.open("kivbasis_munten");
    ui.type("<F5>");
    EXPECT_EQ(code(), "000042");
    ui.fill("mt_munt", "usd");
    ui.fill("mt_oms", "Dollar");
    ui.type("<PgDown>");
    ASSERT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(ctx.db.find(tag::mntcod, {"000042"}).value()[mt_munt], "USD");

    auto& form = ui.form<KivBasisMunten>();
    // The currency is already saved and the form is in Browse. The dialog's ok stores a rate by
    // itself; no PgDown follows, and cancel must leave the table empty.
    ui.click("koers_toevoegen");
    ui.click("cancel");
    EXPECT_EQ(ctx.db.count(db::Query(koersen::table)), 0);
    ui.click("koers_toevoegen");
    ui.type("15032026<Enter>1,1<Enter>");
    ui.click("ok");
    ui.click("koers_toevoegen");
    ui.type("01052026<Enter>1,2<Enter>");
    ui.click("ok");
    // An assertion that stops the test, because the next line reads row 0.
    ASSERT_EQ(form.rates().engine().count(), 2);
    EXPECT_EQ(form.rates().engine().at(0)[koersen::ks_coef2], Decimal::fromUnits(12, 1)); // newest first
    ui.screenshot("currency-rates");

    ui.click("koers_schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker deze koers te schrappen?");
    // Table and list are both checked, since the list has to follow the deletion without reopening
    // the form.
    EXPECT_EQ(ctx.db.count(db::Query(koersen::table)), 1);
    EXPECT_EQ(form.rates().engine().count(), 1);

    // Deleting the currency brings up a message and leaves the row in place, even though its rates
    // could be deleted freely.
    ui.run([&] { dataForm().nvDelete(); });
    ui.answer();
    EXPECT_TRUE(ctx.db.exists(tag::mntcod, {"000042"}));
}

TEST_F(BasisForms, TheAgentSearchCountsTheAgentsOfTheChosenStatus)
{
    using namespace agpx;
    const auto agent = [&](const QString& code, const QString& name, bool out) {
        ctx.db.insert(db::Row(table).set(ag_cod, code).set(ag_naam, name).set(ag_buiten_gebruik, out));
    };
    // Opened on an empty table first: the count must then read 0. The agents are added only after
    // this window closes, so the second opening has to read them afresh.
    ui.openModal("basis_agenten_search");
    auto& search = ui.form<KivBasisAgentSearch>();
    EXPECT_EQ(ui.text("aantal"), "Aantal verkopers: 0");
    ui.type("<Esc>");

    agent("000001", "JANSSENS", false);
    agent("000002", "PEETERS", false);
    agent("000003", "MAES", true);
    ui.openModal("kivbasis_agent_search");
    auto& fresh = ui.form<KivBasisAgentSearch>();
    // Column 1 shows the code while the order follows the name, so PEETERS, 000002, comes before
    // JANSSENS, 000001. MAES is out of use and is left out at first.
    EXPECT_THAT(fresh.grid().texts(1), testing::ElementsAre("000002", "000001")); // by name, Z to A
    EXPECT_EQ(ui.text("aantal"), "Aantal verkopers: 2");
    // Changing the status must refresh both the rows and the count while the window stays open.
    ui.fill("status", "Buiten gebruik");
    EXPECT_THAT(fresh.grid().texts(1), testing::ElementsAre("000003"));
    EXPECT_EQ(ui.text("aantal"), "Aantal verkopers: 1");
    ui.screenshot("agent-search");
    ui.type("<Esc>");
    (void)search;
}

TEST_F(BasisForms, TheCountrySearchPadsATypedCode)
{
    using namespace ldpx;
    // Both codes contain a 7, so only padding the typed digit to 000007 picks the right one.
    for (const auto& [code, name] : {std::pair{"000007", "BELGIE"}, std::pair{"000070", "FRANKRIJK"}})
        ctx.db.insert(db::Row(table).set(ld_cod, code).set(ld_oms, name));
    ui.openModal("basis_landen_search");
    auto& search = ui.form<KivBrowseSearch>();
    // Typing searches in the active column, so the code column has to be made active first.
    ui.run([&] { search.grid().activateColumn(1); });
    ui.type("7");
    EXPECT_EQ(search.grid().current()->value(ld_cod).text(), "000007");
    ui.type("<Esc>");
}

} // namespace
} // namespace orbelin
