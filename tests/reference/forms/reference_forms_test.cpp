/*
 * Follows the larger reference forms from key strokes to stored rows and checks the rules they
 * apply on the way: proposed values, padding, and refused input or deletions. A record starts with
 * F5 and a typed key, its fields are filled, PgDown saves it and F6 opens a stored one for
 * editing. A refused save stays in Edit, so a test can correct the same record and save again.
 * Searches, filters and the print dialog open on top and are closed before the form below is used
 * again.
 */
#include "core/global_settings.h"
#include "dataentry/forms/data_form.h"
#include "platform/db/database.h"
#include "platform/report/forms/preview_window.h"
#include "printing/forms/print_dialog.h"
#include "reference/accounts.h"
#include "reference/forms/register_reference_forms.h"
#include "schema/btwak.h"
#include "schema/f_pnpx.h"
#include "schema/klpx.h"
#include "schema/popx.h"
#include "schema/rkpx.h"
#include "schema/stnc.h"
#include "schema/transp.h"
#include "support/forms/form_test.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_form.h"
#include "ui/modal.h"

#include <QDir>

namespace orbelin {
namespace {

class ReferenceForms : public test::EmptyFirmTest {
protected:
    ReferenceForms()
    {
        registerReferenceForms(ui.forms());
        ctx.appl.bevcre = false;
    }

    KivDataForm& dataForm() { return ui.form<KivDataForm>(); }
    RecordStatus status() { return dataForm().editor().status(); }
    // Inserts directly into the table, so one number can be given to several towns without going
    // through the postcode form.
    void postcode(const QString& number, const QString& name)
    {
        ctx.db.insert(db::Row(popx::table).set(popx::po_num, number).set(popx::po_nam, name));
    }

    FormDriver ui{ctx};
};

TEST_F(ReferenceForms, ANewAccountProposesItsFiscalClassAndOneInUseIsNotDeleted)
{
    using namespace rkpx;
    ui.open("impu");
    ui.type("<F5>700100<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    // Nobody typed this: the class is proposed from the account number as soon as the key is
    // entered.
    EXPECT_EQ(ui.value("rk_fis"), Value("O"));
    ui.fill("rk_oms", "verkopen");
    ui.screenshot("chart-of-accounts");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row stored = *ctx.db.find(tag::code, {"700100"});
    // Joins three fields in one check: VERKOPEN is the typed name in capitals, and the last two
    // letters come from rk_kop and rk_cen, which the test leaves alone.
    EXPECT_EQ(stored[rk_oms] + stored[rk_kop] + stored[rk_cen], "VERKOPENNN");

    // A VAT code that refers to the account through btwa_rk2 is enough to block its deletion.
    ctx.db.insert(db::Row(btwak::table).set(btwak::btwa_cod, "21").set(btwak::btwa_rk2, "700100"));
    ui.run([&] { dataForm().nvDelete(); });
    EXPECT_EQ(ui.answer(), "Dit rekeningnummer wordt nog gebruikt en \nkan niet geschrapt worden!");
    EXPECT_TRUE(ctx.db.exists(tag::code, {"700100"}));

    // Empties the class directly in the table, past the form. goTo then loads the changed row, so
    // that the save after F6 meets an empty class and is refused.
    ctx.db.update(table, db::Expr(rk_cod) == "700100", {db::assign(rk_fis, "")});
    ui.run([&] { dataForm().goTo("700100"); });
    ui.type("<F6>");
    ui.fill("rk_oms", "verkopen handelsgoederen");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Code fiskale balans foutief ingebracht");
    EXPECT_EQ(status(), RecordStatus::Edit);
}

TEST_F(ReferenceForms, TheAccountSearchShowsAccountsOutOfUseOnlyWhenAsked)
{
    using namespace rkpx;
    ctx.db.insert(db::Row(table).set(rk_cod, "400000").set(rk_oms, "KLANTEN"));
    // rk_rvl2 marks the account as out of use; the search leaves it out until asked.
    ctx.db.insert(db::Row(table).set(rk_cod, "400100").set(rk_oms, "OUDE KLANTEN").set(rk_rvl2, true));
    ui.openModal("serimp");
    auto& search = ui.form<KivBrowseSearch>();
    EXPECT_THAT(search.grid().texts(1), testing::ElementsAre("400000"));
    // B shows only the accounts out of use, and A shows both kinds.
    ui.fill("tStatImp", "B");
    EXPECT_THAT(search.grid().texts(1), testing::ElementsAre("400100"));
    ui.fill("tStatImp", "A");
    EXPECT_THAT(search.grid().texts(1), testing::ElementsAre("400000", "400100"));
    ui.screenshot("account-search");
    ui.type("<Esc>");
}

TEST_F(ReferenceForms, TheChartOfAccountsIsPrintedFromTheAccountForm)
{
    QTemporaryDir printerFolder;
    // Printed files go to a temporary folder that is removed when the test ends. It must be set
    // before the first run, and being empty at the start it lets the test count the files below.
    ctx.sysvar.pdfprinter_map = printerFolder.path();
    ctx.sysvar.digitaal_archief_input_directory = QDir(ctx.appl.progdir).filePath("ARCHIEF/IN");
    ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, "400000").set(rkpx::rk_oms, "KLANTEN"));
    ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, "6").set(rkpx::rk_oms, "KOSTEN"));
    ctx.db.insert(db::Row(rkpx::table).set(rkpx::rk_cod, "600000").set(rkpx::rk_oms, "AANKOPEN"));
    ui.open("impu");
    ui.type("<F3>");
    ASSERT_EQ(ui.activeName(), "prtreknr");
    EXPECT_EQ(ui.text("lijst"), "Rekeningplan");
    ui.screenshot("chart-of-accounts-print");
    // Leaves the dialog without printing and must bring back the account form.
    ui.click("Command2");
    EXPECT_EQ(ui.activeName(), "impu");

    ui.type("<F3>");
    // Output 2 shows a preview window; output 1, further down, writes a PDF file.
    ui.form<KivMultiPrint>().chooseOutput(2);
    ui.click("Command1");
    // The cast gives null if some other window is on top, so the assertion has to come before the
    // pointer is used.
    auto* preview = dynamic_cast<report::PreviewWindow*>(topModal());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 1);
    // The print dialog is still waiting below the preview; closing the preview ends the run, and
    // the dialog goes with it.
    ui.run([preview] { preview->close(); });
    EXPECT_EQ(ui.activeName(), "impu") << "the dialog goes after its run";

    ui.type("<F3>");
    ui.form<KivMultiPrint>().chooseOutput(1);
    ui.click("Command1");
    // The file name is not known beforehand, so it is read from the folder. Finding exactly one
    // file also shows that the preview wrote none.
    const QStringList printed = QDir(printerFolder.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(ui.notice(),
              "Afgedrukt naar " + QDir::toNativeSeparators(QDir(printerFolder.path()).filePath(printed[0])))
        << "the status line names the file";
}

TEST_F(ReferenceForms, ABadgeIsPaddedAndRefusedByTheNameOfItsHolder)
{
    using namespace f_pnpx;
    ctx.db.insert(db::Row(table).set(pn_code, "JAN").set(pn_naam, "JANSSENS JAN").set(pn_batch, "000042"));
    ui.open("personeel");
    ui.type("<F5>KAREL<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    // Compared with the context's own clock, as the form may not be using the real date.
    EXPECT_EQ(ui.value("pn_indienst"), Value(ctx.clock.today()));
    EXPECT_EQ(ui.value("pn_kwalif"), Value("5"));
    ui.fill("pn_naam", "peeters karel");
    // Padded to six digits on leaving the field, so 42 equals the stored 000042. The duplicate is
    // refused only at the save, with the holder's name in the message.
    ui.fill("pn_batch", "42");
    EXPECT_EQ(ui.text("pn_batch"), "000042");
    ui.screenshot("personnel");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "JANSSENS JAN heeft reeds deze badge-code !");
    EXPECT_EQ(status(), RecordStatus::Edit);
    // The refused save must not have written a part of the record.
    EXPECT_FALSE(ctx.db.exists(tag::code, {"KAREL"}));

    ui.fill("pn_batch", "43");
    // The fields below are on another page, which has to be in front before they can be filled.
    ui.click("andere");
    ui.fill("pn_rijks", "85073100123");
    ui.fill("pn_pensioen", "P-778");
    ui.fill("pn_bank", "BE68539007547034");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row karel = *ctx.db.find(tag::code, {"KAREL"});
    EXPECT_EQ(karel[pn_batch], "000043");
    // Three different values, so that two fields stored in each other's place would show up.
    EXPECT_EQ(QStringList({karel[pn_rijks], karel[pn_pensioen], karel[pn_bank]}),
              QStringList({"85073100123", "P-778", "BE68539007547034"}))
        << "the national number, the pension number and the bank number each keep their own field";
}

TEST_F(ReferenceForms, APostcodeSharedByTwoTownsOffersBothAndNoPostcodeLetsTheTownBeTyped)
{
    // Inserted in reverse alphabetical order, so GENTBRUGGE appearing first below shows that the
    // list is sorted by name.
    postcode("9050", "LEDEBERG");
    postcode("9050", "GENTBRUGGE");
    ui.open("transp");
    ui.type("<F5>DHL<Enter>");
    ui.fill("tr_naam", "DHL");
    ui.fill("tr_pnr", "1234");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.focused(), "tr_pnr") << "an unknown postcode is refused";
    ui.fill("tr_pnr", "9050");
    // Two controls share the place of the town: gemeente is the list for a known postcode,
    // gemeente2 the free text box for when there is none. Only one of them is shown at a time.
    EXPECT_TRUE(ui.isShown("gemeente"));
    EXPECT_FALSE(ui.isShown("gemeente2"));
    EXPECT_EQ(ui.focused(), "gemeente");
    EXPECT_EQ(ui.text("gemeente"), "GENTBRUGGE");
    ui.screenshot("postcode-shared");
    // Down moves from GENTBRUGGE to LEDEBERG, and Tab leaves the list so that the choice is taken
    // before PgDown saves.
    ui.type("<Down><Tab>");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.lookup(transp::tag::code, {"DHL"}, transp::tr_wpl), "LEDEBERG");

    ui.type("<F6>");
    // Clearing the postcode swaps the list for the text box, which must take over the stored town.
    ui.fill("tr_pnr", "");
    EXPECT_FALSE(ui.isShown("gemeente"));
    EXPECT_TRUE(ui.isShown("gemeente2"));
    EXPECT_EQ(ui.text("gemeente2"), "LEDEBERG") << "the stored town stays";
    ui.type("<PgDown>");
}

TEST_F(ReferenceForms, AGoodsCodeHasEightCharactersAndAPostcodeMayBeTypedTwice)
{
    ui.open("intgoed");
    // Seven characters, one too few: the key is refused before any record is made.
    ui.type("<F5>8544421<Enter>");
    EXPECT_EQ(ui.answer(), "De code moet 8 karakters lang zijn");
    EXPECT_FALSE(ctx.db.exists(db::Query(stnc::table)));
    // The refused text is still in the box. End puts the cursor behind it, and the extra 0 makes
    // 85444210, eight characters.
    ui.type("<End>0<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.fill("st_oms", "Kabels");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.lookup(stnc::tag::stnc_i1, {"85444210"}, stnc::st_oms), "Kabels");
    ui.run([&] { ui.form().nvExit(); });

    ui.open("postnrs");
    for (const char* name : {"gent", "sint-denijs-westrem"}) {
        // The same number is entered in both rounds; the second must start a new record and not be
        // refused as a duplicate.
        ui.type("<F5>9000<Enter>");
        ui.fill("po_nam", name);
        ui.type("<PgDown>");
    }
    QStringList towns;
    // Sorted by town, because the postcode is the same in both rows and would not fix their order.
    for (const db::Row& row : ctx.db.rows(db::Query(popx::table).orderBy({popx::po_nam})))
        towns.append(row[popx::po_num] + " " + row[popx::po_nam]);
    EXPECT_EQ(towns, QStringList({"9000 GENT", "9000 SINT-DENIJS-WESTREM"}));
}

TEST_F(ReferenceForms, TheCustomerFilterTakesQuotesAndAsterisksAsTheyAre)
{
    using namespace klpx;
    int number = 0;
    // Chosen to tell plain text from pattern: if the asterisk worked as a wildcard, "o*" would
    // also find ELEKTROMAES, and the quote in D'HONDT would end a text that is not escaped.
    for (const char* name : {"DEPOORTER", "VANDE", "D'HONDT", "ELEKTRO*", "ELEKTROMAES"})
        ctx.db.insert(db::Row(table).set(kl_cod, QString::number(++number)).set(kl_nam, name));
    // Opens the filter, types the keys, confirms, and runs the resulting condition on the customer
    // table. The names come back in order of insertion, since kl_cod counts up from 1.
    const auto kept = [&](const QString& keys) {
        ui.openModal("filtklant");
        ui.type(keys);
        ui.click("ok");
        // Null when the result holds no condition; an empty expression then stands in for it and
        // keeps all five customers.
        const db::Expr* filter = ui.result().get<db::Expr>();
        QStringList names;
        for (const db::Row& row : ctx.db.rows(db::Query(table).where(filter ? *filter : db::Expr()).orderBy({kl_cod})))
            names.append(row[kl_nam]);
        return names;
    };
    // Two tabs lead to the box for how a name begins and three to the box for what it contains, so
    // "de" finds VANDE only in the second case.
    EXPECT_EQ(kept("<Tab><Tab>de"), QStringList({"DEPOORTER"}));
    EXPECT_EQ(kept("<Tab><Tab><Tab>de"), QStringList({"DEPOORTER", "VANDE"}));
    EXPECT_EQ(kept("<Tab><Tab><Tab>d'h"), QStringList({"D'HONDT"}));
    EXPECT_EQ(kept("<Tab><Tab><Tab>o*"), QStringList({"ELEKTRO*"}));
    EXPECT_EQ(kept("").size(), 5);
    EXPECT_EQ(kept("<Alt+S><Alt+K>de"), QStringList({"DEPOORTER"})) << "a row's access key goes to its first box";
    ui.openModal("filtlev");
    // Each access key must put the focus in the first box of its own row, also in the supplier
    // filter.
    for (const auto& [key, box] :
         {std::pair{"R", "fl_begint1"}, {"N", "fl_begint2"}, {"S", "fl_begint3"}, {"G", "fl_begint4"}}) {
        ui.press(QString("Alt+") + key);
        EXPECT_EQ(ui.focused(), box) << key;
    }
    ui.click("cancel");
    ui.openModal("filtklant");
    ui.click("cancel");
    // Cancelling gives the text EXIT and no condition, so a caller can tell it from a filter that
    // was confirmed empty.
    EXPECT_EQ(ui.result().text(), "EXIT");
}

} // namespace
} // namespace orbelin
