/*
 * Prints the customer, supplier and customer-log lists to files and checks the text or cells that
 * come out. The fixture fills a small set of related rows; a test opens a dialog, sets its
 * selections, and calls `printed` when a file must result or `run` when another message is
 * expected. Both go through the shared dialog base class, so one path serves the different forms.
 * The latest result stays in the fixture, and a following run replaces it. The mailing list takes
 * another way out: it asks for a file name and writes a workbook, which `sheetOf` reads back.
 */
#include "core/sysvar.h"
#include "parties/form_names.h"
#include "parties/forms/customer_list_prints.h"
#include "parties/forms/party_prints.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/system/process.h"
#include "schema/f_kapx.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lvpx.h"
#include "schema/titels.h"
#include "support/data/workbook_reader.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace klpx;

/// The detailed dialog, whose file dialog answers with a file of the test's choosing.
class KivPrtKltToFile : public KivPrtKlt {
public:
    explicit KivPrtKltToFile(Context& ctx) : KivPrtKlt(ctx)
    {
        // The hook ignores what it is asked and reads `chosen` at the moment of the call, so a
        // test can set the name after the form has opened.
        hooks.chooseFile = [this](const QString&, const QString&) { return chosen; };
    }
    // Must be set before list 4 is run, as it is the path the mailing is written to.
    QString chosen;
};

/// Customers of two countries with contacts and a delivery address, and two suppliers, on the model firm.
class PartyPrints : public FormTest {
protected:
    PartyPrints()
    {
        registerPartyForms(ui.forms());
        ui.forms().add<KivPrtKltToFile>("kivprtklt_file");
        // Expected counts, sheet rows and absent names assume that these tables hold nothing but
        // the rows added below.
        for (const db::Table* table : {&klpx::table, &f_kppx::table, &f_kapx::table, &lvpx::table, &f_kplvpx::table,
                                       &klant_log::table, &titels::table, &ldpx::table})
            ctx.db.remove(*table, db::Expr());
        // Customers and suppliers store the country code; the prints and the selection box use
        // this description.
        ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000020").set(ldpx::ld_oms, "BELGIE"));
        ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000030").set(ldpx::ld_oms, "FRANKRIJK"));
        // Only the Dutch text is filled here; the test on languages adds the French one itself.
        ctx.db.insert(db::Row(titels::table).set(titels::ti_cod, "BV").set(titels::ti_omn, "Bouwbedrijf"));
        customer("000001", "ELEKTRO MAES", "000020", "8500", "KORTRIJK");
        customer("000002", "DUPONT SARL", "000030", "59000", "LILLE");
        // The last visit of 1 May 2026 plus 30 days gives 31 May, the date expected on the visit
        // list. The other customer has no visit data and must stay off that list.
        ctx.db.update(klpx::table, kl_cod == "000001",
                      {assign(kl_titel, "BV"), assign(kl_bezocht, QDate(2026, 5, 1)), assign(kl_dagen, Decimal(30)),
                       assign(kl_bezoek, "2"), assign(kl_srt, "B"), assign(kl_email, "info@maes.be")});
        // The address is stored with "mailto:" in front, so the card and the mailing must both
        // show it without.
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(f_kppx::kp_ref, "000001")
                          .set(f_kppx::kp_cod, "000020")
                          .set(f_kppx::kp_nam, "JAN MAES")
                          .set(f_kppx::kp_funktie, "Zaakvoerder")
                          .set(f_kppx::kp_email, "mailto:jan@maes.be"));
        ctx.db.insert(db::Row(f_kapx::table)
                          .set(f_kapx::ka_ref, "000001")
                          .set(f_kapx::ka_cod, "000020")
                          .set(f_kapx::ka_nam, "WERF GENT")
                          .set(f_kapx::ka_gem, "GENT"));
        // The second supplier gets no contact, which gives the card without a contact list
        // something to print.
        for (const auto& [code, name, country] :
             {std::tuple{"000010", "KABELFABRIEK", "000020"}, std::tuple{"000011", "CABLERIE DU NORD", "000030"}})
            ctx.db.insert(
                db::Row(lvpx::table).set(lvpx::lv_cod, code).set(lvpx::lv_nam, name).set(lvpx::lv_lnd, country));
        ctx.db.insert(db::Row(f_kplvpx::table)
                          .set(f_kplvpx::kp_ref, "000010")
                          .set(f_kplvpx::kp_cod, "000020")
                          .set(f_kplvpx::kp_nam, "PIET KABEL"));
    }

    // Name and search name are the same, and the language follows the country: "F" for 000030, "N"
    // for the others. The choice of title text depends on that language.
    void customer(const QString& code, const QString& name, const QString& country, const QString& postcode,
                  const QString& municipality)
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, code)
                          .set(kl_nam, name)
                          .set(kl_opv, name)
                          .set(kl_lnd, country)
                          .set(kl_pnr, postcode)
                          .set(kl_wpl, municipality)
                          .set(kl_str, "Markt 1")
                          .set(kl_t, country == "000030" ? "F" : "N"));
    }

    /// Runs the open dialog's list into a file of that type, and answers with what the run told.
    QString run(int list, const QString& name, const QString& type = "PDF")
    {
        // Taken by the base class, so whichever print dialog is open will do.
        auto& dialog = ui.form<KivMultiPrint>();
        ui.run([&] { dialog.chooseList(list, true); });
        // The whole result is kept, because `printed` needs the file name and the text after this
        // method has returned only the message.
        m_printed = printToFile(ui, dialog, m_folder.path(), name, type);
        m_file = m_printed.file;
        return m_printed.told;
    }

    /// The text of the pages that `run` wrote.
    QString printed(int list, const QString& name)
    {
        const QString told = run(list, name);
        // A refused print shows up here with its own message. The test then goes on, so the text
        // checks after it may fail as well.
        EXPECT_EQ(told, "Bestand aangemaakt : " + m_file);
        return m_printed.text;
    }

    /// The rows of the workbook's only sheet, each as its cells joined by "|", as wide as its first row.
    static QStringList sheetOf(const QString& file)
    {
        // The outer list holds the sheets, the next one the rows, and each row is a list of cells.
        const std::vector<std::vector<QStringList>> sheets = readWorkbook(file);
        EXPECT_EQ(sheets.size(), 1u);
        QStringList lines;
        // Without any sheet the loop runs over an empty list, so front() is not called on an empty
        // vector.
        for (QStringList row : sheets.empty() ? std::vector<QStringList>() : sheets.front()) {
            // Shorter rows are filled up with empty cells, so that missing cells at the end still
            // compare. A heading with nine bars means ten cells; a row that ends after its seventh
            // gets three more. The first row has nothing to measure against and stays as it is.
            while (!lines.isEmpty() && row.size() < lines.front().count('|') + 1)
                row << QString();
            lines << row.join('|');
        }
        return lines;
    }

    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir m_folder;
    PrintedFile m_printed;
    QString m_file;
};

TEST_F(PartyPrints, TheCustomerListLabelsVisitListAndCardPrintWhatTheirSelectionsTake)
{
    // The dialog opens on the customer list whatever was stored for it.
    ui.open("prtklt2", {"000001"});
    // Stores list 3 as the user's choice and releases the form, so that the next opening has a
    // stored choice to pass over.
    ui.run([this] {
        ui.form<PrtKlt2>().chooseList(3, true);
        ui.form<PrtKlt2>().saveChoices();
        ui.form().release();
    });
    ui.open("prtklt2", {"000001"});
    EXPECT_EQ(ui.form<PrtKlt2>().lijst, 1);
    // The selections follow the box of lists as the arrows go through it, and the cursor stays in the box.
    ui.click("lijst");
    ui.type("<Down><Down>");
    EXPECT_EQ(ui.form<PrtKlt2>().lijst, 3);
    // The date selection belongs to list 3, so seeing it shows that the page changed along with
    // the number.
    EXPECT_TRUE(ui.isShown("sel_dat"));
    EXPECT_TRUE(ui.focused().endsWith("lijst", Qt::CaseInsensitive)) << ui.focused().toStdString();
    ui.type("<Up><Up>");
    QString text = printed(1, "klanten");
    EXPECT_TRUE(text.contains("ELEKTRO MAES") && text.contains("DUPONT SARL")) << text.toStdString();

    // The selections of the list's page hold for the labels too: a label for each contact, of that country.
    ui.open("prtklt2", {"000001"});
    // The box takes the description, while the field behind it holds the code.
    ui.fill("sland", "BELGIE");
    auto& dialog = ui.form<PrtKlt2>();
    EXPECT_EQ(dialog.sland, "000020");
    // With contacts on, the label is addressed to the contact, and the text of sel_tav goes before
    // the name: "T.a.v. JAN MAES".
    dialog.sel_kp = true;
    dialog.sel_titel = true;
    dialog.sel_tav = "T.a.v.";
    text = printed(2, "LBKlant");
    EXPECT_TRUE(text.contains("Bouwbedrijf") && text.contains("ELEKTRO MAES") && text.contains("8500 KORTRIJK") &&
                text.contains("T.a.v. JAN MAES"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("DUPONT")) << text.toStdString();

    // The form of address is in the customer's language.
    ctx.db.update(titels::table, titels::ti_cod == QString("BV"), {assign(titels::ti_omf, "Entreprise")});
    // Both customers now have title BV, so only their languages, N and F, can make the two texts
    // differ.
    ctx.db.update(klpx::table, kl_cod == QString("000002"), {assign(kl_titel, "BV")});
    // Opened again without the country selection, so that the French customer is printed too.
    ui.open("prtklt2");
    ui.form<PrtKlt2>().sel_titel = true;
    text = printed(2, "LBKlant-talen");
    EXPECT_TRUE(text.contains("Entreprise") && text.contains("Bouwbedrijf")) << text.toStdString();

    ui.open("prtklt2");
    ui.form<PrtKlt2>().sel_kp = true;
    text = printed(1, "klanten-kontakten");
    EXPECT_TRUE(text.contains("JAN MAES")) << text.toStdString();

    ui.open("prtklt2");
    text = printed(3, "Bezoek");
    // 31/05/26 is the last visit plus the interval of 30 days.
    EXPECT_TRUE(text.contains("ELEKTRO MAES") && text.contains("31/05/26")) << text.toStdString();
    EXPECT_FALSE(text.contains("DUPONT")) << text.toStdString();

    ui.open("prtklt2", {"000001"});
    // The card shows words for the stored codes, such as Nederlands for language "N" and Dinsdag
    // for visit day 2.
    text = printed(4, "Klant");
    EXPECT_TRUE(text.contains("ELEKTRO MAES") && text.contains("JAN MAES") && text.contains("Zaakvoerder") &&
                text.contains("Dinsdag") && text.contains("Nederlands") && text.contains("jan@maes.be") &&
                !text.contains("mailto:"))
        << text.toStdString();

    // A card without contacts has no heading or list of them.
    ui.open("prtklt2", {"000002"});
    text = printed(4, "Klant-zonder-kontakten");
    EXPECT_TRUE(text.contains("DUPONT SARL")) << text.toStdString();
    EXPECT_FALSE(text.contains("Kontaktpersonen") || text.contains("Functie")) << text.toStdString();

    // Opened without a customer, the card has none to print.
    ui.open("prtklt2");
    // Uses `run`, as no file is expected; the message ends after the colon because there is no
    // customer code to name.
    EXPECT_EQ(run(4, "onbekend"), "Klant niet gevonden : ");
    EXPECT_TRUE(ui.forms().isOpen("prtklt2"));
}

TEST_F(PartyPrints, TheDetailedDialogCountsPrintsTheDetailedCardAndWritesTheMailingFile)
{
    ctx.sysvar.interesses = true;
    ui.open("kivprtklt_file", {"000001"});
    // The form opened is the derived one, but its base type is enough until a file name has to be
    // chosen.
    auto& dialog = ui.form<KivPrtKlt>();
    EXPECT_EQ(dialog.soortklant, "G");
    // The box shows a description and the field gets its code; the code is then set back directly
    // for the counts below.
    ui.fill("SELECTIE.KLANTENLIJST.KL_KLSTATUS", "Gewoon + Prospect");
    EXPECT_EQ(dialog.soortklant, "2");
    dialog.soortklant = "G";
    ui.screenshot("kivprtklt-list");
    dialog.afdkp = true;
    ui.run([&] { dialog.chooseList(2, true); });
    ui.screenshot("kivprtklt-labels");
    ui.click("Tellen");
    // One customer has a single contact and the other has none, and both count once.
    EXPECT_EQ(ui.answer(), "Totaal aantal klanten binnen deze selectie : 2");
    // Only DUPONT SARL has this country, so the count drops to 1.
    dialog.land = "000030";
    ui.click("Tellen");
    EXPECT_EQ(ui.answer(), "Totaal aantal klanten binnen deze selectie : 1");
    // Cleared so that the country does not carry over into the card printed next.
    dialog.land.clear();

    // The address and contact blocks of the detailed card each have their own switch.
    dialog.sel_klantfiche_leveringsadressen = true;
    dialog.sel_klantfiche_kontactpersonen = true;
    QString text = printed(3, "klant_fiche_detail");
    EXPECT_TRUE(text.contains("Leveringsadressen") && text.contains("WERF GENT") && text.contains("Kontaktpersonen") &&
                text.contains("JAN MAES"))
        << text.toStdString();

    // Without addresses or contacts the detailed card is the customer alone.
    ui.open("kivprtklt_file", {"000002"});
    // Contacts are asked for, but this customer has none, so the heading must stay away too.
    ui.form<KivPrtKlt>().sel_klantfiche_kontactpersonen = true;
    text = printed(3, "klant_fiche_leeg");
    EXPECT_TRUE(text.contains("DUPONT SARL")) << text.toStdString();
    EXPECT_FALSE(text.contains("Kontaktpersonen") || text.contains("Gemeente")) << text.toStdString();

    ui.open("kivprtklt_file");
    ui.form<KivPrtKlt>().sel_klantfiche_kontactpersonen = true;
    EXPECT_EQ(run(3, "onbekend"), "Klant niet gevonden : ");

    // The mailing is a spreadsheet of the rows, whatever output was chosen before.
    auto& mailing = ui.form<KivPrtKltToFile>();
    mailing.afdkp = true;
    // Choosing list 4 itself sets the output; the two checks below read what it left in the
    // settings and in the form.
    ui.run([&] { mailing.chooseList(4, true); });
    EXPECT_EQ(mailing.settings().sel_outputtype, "STANDAARD");
    EXPECT_EQ(mailing.output_type, 3);
    const QString file = m_folder.filePath("mailing.xls");
    mailing.chosen = file;
    // This message names the file from the hook and starts with a small letter, unlike the one
    // that `printed` expects.
    EXPECT_EQ(run(4, "mailing", "STANDAARD"), "bestand aangemaakt : " + file);
    // One sheet: the column names, then a row per addressee by customer code; a customer without contacts is
    // addressed once, without a contact and without an e-mail address.
    EXPECT_EQ(sheetOf(file), QStringList({"Klant|KltNaam|KpNaam|Straat|Pnr|Wpl|Land|Titel|Groet|Email",
                                          "000001|ELEKTRO MAES|JAN MAES|Markt 1|8500|KORTRIJK|BELGIE|||jan@maes.be",
                                          "000002|DUPONT SARL||Markt 1|59000|LILLE|FRANKRIJK|||"}));

    // With split names the contact's family and first name have columns of their own, with the language.
    ctx.db.update(f_kppx::table, f_kppx::kp_nam == QString("JAN MAES"),
                  {assign(f_kppx::kp_famnaam, "Maes"), assign(f_kppx::kp_voornaam, "Johannes")});
    ui.open("kivprtklt_file");
    auto& split = ui.form<KivPrtKltToFile>();
    split.afdkp = true;
    // This switch changes the layout from 10 to 14 columns; parts that are not stored, such as the
    // initials, stay empty cells.
    split.quorin = true;
    const QString splitFile = split.chosen = m_folder.filePath("quorin.xls");
    EXPECT_EQ(run(4, "quorin", "STANDAARD"), "bestand aangemaakt : " + splitFile);
    EXPECT_EQ(
        sheetOf(splitFile),
        QStringList({"Klant|KltNaam|KltNaam2|KpFamNaam|KpVoorNaam|KpInit|Straat|Pnr|Wpl|Land|Titel|Groet|Taal|Email",
                     "000001|ELEKTRO MAES||Maes|Johannes||Markt 1|8500|KORTRIJK|BELGIE|||N|jan@maes.be",
                     "000002|DUPONT SARL|||||Markt 1|59000|LILLE|FRANKRIJK|||F|"}));

    // Not per contact: a row per customer by name, with his own e-mail address.
    ui.open("kivprtklt_file");
    // The contact switch is left off in this newly opened form, which selects the layout per
    // customer.
    auto& customers = ui.form<KivPrtKltToFile>();
    const QString customersFile = customers.chosen = m_folder.filePath("klanten.xls");
    EXPECT_EQ(run(4, "klanten", "STANDAARD"), "bestand aangemaakt : " + customersFile);
    EXPECT_EQ(sheetOf(customersFile),
              QStringList({"kl_nam|kl_nam2|kl_str|kl_pnr|kl_wpl|kl_tel|ld_oms|ti_omn|Email",
                           "DUPONT SARL||Markt 1|59000|LILLE||FRANKRIJK||",
                           "ELEKTRO MAES||Markt 1|8500|KORTRIJK||BELGIE|Bouwbedrijf|info@maes.be"}));
}

TEST_F(PartyPrints, TheFilterOfTheCustomerFormServesItsOnePrint)
{
    // The form is opened with a condition instead of a customer code, and that condition selects
    // the rows of the first print.
    ui.open("kivprtklt_file", FormArguments::with(db::Expr(kl_lnd == QString("000030"))));
    auto& dialog = ui.form<KivPrtKlt>();
    // Keeps the dialog open after printing, since the second print must come from the same form to
    // show that the filter is gone.
    dialog.sluiten = false;
    QString text = printed(1, "gefilterd");
    EXPECT_TRUE(text.contains("DUPONT SARL") && !text.contains("ELEKTRO MAES")) << text.toStdString();
    text = printed(1, "daarna");
    EXPECT_TRUE(text.contains("DUPONT SARL") && text.contains("ELEKTRO MAES")) << "the next print lists them all";
    ui.click("Command2");
}

TEST_F(PartyPrints, TheSupplierFormPrintsItsListLabelsAndTheCardOfTheSupplierOnScreen)
{
    // The list takes all suppliers, although the form was opened on one of them.
    ui.open("prtlev", {"000010"});
    QString text = printed(1, "leveran");
    EXPECT_TRUE(text.contains("KABELFABRIEK") && text.contains("CABLERIE DU NORD")) << text.toStdString();

    ui.open("prtlev", {"000010"});
    // Set by code, while the label prints the country's description.
    ui.form<PrtLev>().land = "000030";
    text = printed(2, "LBLev");
    EXPECT_TRUE(text.contains("CABLERIE DU NORD") && text.contains("FRANKRIJK")) << text.toStdString();
    EXPECT_FALSE(text.contains("KABELFABRIEK")) << text.toStdString();

    ui.open("prtlev", {"000010"});
    text = printed(3, "Fiche_Leverancier");
    EXPECT_TRUE(text.contains("KABELFABRIEK") && text.contains("PIET KABEL")) << text.toStdString();

    // This supplier has no contact, so the heading and the columns of the contact list must both
    // be absent.
    ui.open("prtlev", {"000011"});
    text = printed(3, "Fiche_zonder_kontakten");
    EXPECT_TRUE(text.contains("CABLERIE DU NORD")) << text.toStdString();
    EXPECT_FALSE(text.contains("Kontaktpersonen") || text.contains("Functie")) << text.toStdString();

    // An unknown supplier gives an empty card, not a refusal.
    ui.open("prtlev", {"000099"});
    text = printed(3, "Fiche_leeg");
    EXPECT_TRUE(text.contains("Leveranciersfiche")) << text.toStdString();
}

TEST_F(PartyPrints, TheLogOfTheCustomerPrintsTheLinesOfTheChosenKind)
{
    using namespace klant_log;
    // Writes one log line for a customer; the date is the same for all, so only customer, kind and
    // text tell them apart.
    const auto line = [&](const QString& customer, const QString& code, const QString& type, const QString& text) {
        ctx.db.insert(db::Row(klant_log::table)
                          .set(kl_klant, customer)
                          .set(kl_det, code)
                          .set(kl_type, type)
                          .set(kl_datum, QDate(2026, 6, 1))
                          .set(kl_oms, text));
    };
    line("000001", "000020", "T", "Btw-nummer geldig");
    line("000001", "000040", "F", "Belde voor een offerte");
    // Has the chosen kind but another customer, so a print that selected on kind alone would show
    // it.
    line("000002", "000020", "T", "Btw-nummer van een ander");
    ui.open(formNames::klanten_log_print, {"000001"});
    EXPECT_EQ(ui.form().findControl("Volgorde"), nullptr) << "a list without orders has no box of orders";
    ui.form<KlantenLogPrint>().sel_type = "T";
    const QString text = printed(1, "klanten_log");
    // "Btwnr" is in none of the stored texts, so it has to come from the print itself.
    EXPECT_TRUE(text.contains("Btw-nummer geldig") && text.contains("Btwnr")) << text.toStdString();
    EXPECT_FALSE(text.contains("offerte") || text.contains("ander")) << text.toStdString();

    // No log line exists for this code, so the run answers with a message and `printed` would not
    // fit.
    ui.open(formNames::klanten_log_print, {"000003"});
    EXPECT_EQ(run(1, "leeg"), "Niets af te drukken");
}

} // namespace
} // namespace orbelin::test
