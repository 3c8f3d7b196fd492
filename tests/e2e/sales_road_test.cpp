#include "app/main_window.h"
#include "app/program.h"
#include "app/program_forms.h"
#include "platform/db/database.h"
#include "platform/system/password_hash.h"
#include "platform/system/process.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_pjhpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// A new firm's first sale, worked in the whole program as a clerk works it: by keyboard, clicking only the buttons
/// that open a menu. What each step leaves is checked in the database.
class SalesRoad : public ::testing::Test {
protected:
    SalesRoad()
    {
        auto database = firm.connect();
        using namespace users;
        database->remove(table, db::Expr());
        database->insert(db::Row(table)
                             .set(us_naam, "ANN")
                             .set(us_init, "ANN")
                             .set(us_paswoord, hashPassword("ZOMER", HashCost::Cheap)));
        // The firm has its document archive: the slip that goes to paper at once files without a word.
        TestUser keeper(firm, "ANN");
        keeper.sysvar.digitaal_archief_input_directory = firm.dossier().folder() + "/ARCHIEF";
        keeper.sysvar.save(keeper.ctx);
        // Both engines' runs may be on this PC at once, under the same firm name.
        QFile settings(firm.dossier().folder() + "/MS_SYS");
        if (settings.open(QIODevice::Append))
            settings.write("MS_EENDOS=L:F\r\n");
    }

    db::Database& db() const { return program.context()->db; }

    /// Opens a pad of the main menu by its key and walks down to the entry with the arrow keys.
    void menu(const QString& padKey, const QString& entry)
    {
        ui.type(padKey);
        for (int step = 0; step < 30; ++step) {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr) << "no menu opened on the way to " << entry.toStdString();
            const QAction* at = popup->activeAction();
            if (at && QString(at->text()).remove('&').section('\t', 0, 0) == entry)
                return ui.type("<Enter>");
            ui.type("<Down>");
        }
        FAIL() << "the menu has no " << entry.toStdString();
    }

    /// Answers the question on screen with Yes, by its access key.
    void yes(const QString& question)
    {
        EXPECT_EQ(ui.box(), question);
        ui.type("<Alt+J>");
    }

    /// Chooses an entry of the form's "Acties" menu, which only the mouse opens.
    void action(const QString& entry)
    {
        ui.click("Acties");
        ui.choose(entry);
    }

    QStringList printedFiles() const { return QDir(printer.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
    QString textOf(const QString& file) const
    {
        return runProcess({"pdftotext", {"-layout", QDir(printer.path()).filePath(file), "-"}}).output;
    }

    Decimal stockOf(const QString& article) const
    {
        return db().lookup(f_arpx::tag::arcod, {model::articleGroup, article}, f_arpx::ar_vor);
    }

    QTemporaryDir printer;
    TestFirm firm;
    Program program{{.home = firm.programFolder(), .registerForms = registerProgramForms}, firm.clock};
    FormDriver ui;
};

TEST_F(SalesRoad, AQuoteBecomesABookedAndReprintedInvoice)
{
    // The dossier screen, then the login: one wrong password, then the right one.
    ui.start([this] {
        program.prepare();
        while (!program.startup()) {
        }
        ASSERT_TRUE(program.openSession());
    });
    ui.type("<Enter>");
    ui.type("ANN<Tab>winter<Enter>");
    EXPECT_EQ(ui.box(), "Paswoord verkeerd ! Probeer opnieuw.");
    ui.type("<Enter>zomer<Enter>");
    ASSERT_TRUE(program.appl().loginok);
    ASSERT_NE(program.window(), nullptr);
    ui.start([this] { program.showMainWindow(); });
    ui.attach(*program.context(), *program.window());
    program.context()->sysvar.pdfprinter_map = printer.path(); // this PC prints into a folder

    // A customer, without postcode: the new firm has none.
    ui.type(
        "<Ctrl+F6><F5><Enter>VERMEULEN ELEKTRO<Tab><Tab><Tab><Tab>MARKT 3<Tab><Tab>GENT<Tab><Tab>0123.456.749<Tab>");
    ui.type("<PgDown><End>");
    ASSERT_EQ(db().lookup(klpx::tag::code, {"000001"}, klpx::kl_opv), "VERMEULEN ELEKTRO");
    EXPECT_EQ(db().lookup(klpx::tag::code, {"000001"}, klpx::kl_nbtw), "0123.456.749");

    // An article of the firm's general group.
    ui.type("<Ctrl+F8><F5>");
    ui.type(QString("%1<Tab>KAB3G25<Enter>").arg(model::articleGroup));
    yes("Code bestaat niet, wenst u ze aan te maken");
    ui.type("KABEL XVB 3G2,5<Tab><PgDown><End>");
    EXPECT_EQ(stockOf("KAB3G25"), 0);

    // A project with one fixed service, for the customer.
    menu("<Alt+P>", "Project");
    ui.type("<F5><Enter>NIEUWBOUW GENT<Tab>000001<Tab><PgDown>");
    EXPECT_EQ(ui.answer(), "Gelieve minstens 1 module aan te maken");
    ui.type("<Ctrl+Tab><Ctrl+Tab><Tab><Tab><Space><PgDown><End>");
    ASSERT_EQ(db().lookup(f_pjhpx::tag::code, {"00000001"}, f_pjhpx::ph_klt), "000001");

    // A quote of 100 m at 1.25, for the project, which goes on to an order.
    menu("<Alt+K>", "Offerte");
    ui.type("<F5><Tab>");
    yes("Code bestaat niet, wenst u ze aan te maken");
    ui.type("000001<Tab><Alt+P>00000001<Tab><Alt+D>");
    ui.type(QString("%1<Tab>KAB3G25<Tab><Tab>100<Tab><Tab>1,25<Tab>0<Tab><PgDown>").arg(model::articleGroup));
    ASSERT_EQ(ui.activeName(), "offerte_print") << "a new quote offers its print";
    ui.type("<Esc>");
    ASSERT_EQ(db().lookup(f_ofhpx::tag::ofcod, {"00000001"}, f_ofhpx::oh_pj), "00000001");
    action("Maak Order");
    yes("Wenst u een order aan te maken uit deze offerte ?");
    ASSERT_EQ(ui.activeName(), "order");
    const db::Row orderLine = *db().first(db::Query(f_dopx::table).where(f_dopx::do_art == "KAB3G25"));
    EXPECT_EQ(Decimal(orderLine[f_dopx::do_aant]), 100);
    EXPECT_EQ(Decimal(orderLine[f_dopx::do_vkp]), 1.25_d);

    // The order goes onto a warehouse slip, and the slip becomes a delivery note: the stock goes down.
    action("Maak Mag.bon");
    yes("Wenst u een magazijnbon aan te maken uit dit order ?");
    ui.type("<End><End>");
    menu("<Alt+K>", "Magazijnbon");
    ASSERT_EQ(ui.activeName(), "magbon");
    ui.type("<Alt+M>");
    yes("Wenst U zeker een leveringsbon aan te maken ?");
    ui.type("<End>");
    EXPECT_EQ(stockOf("KAB3G25"), -100);
    const db::Row note = *db().first(db::Query(f_hlpx::table));
    EXPECT_EQ(note[f_hlpx::hl_klt], "000001");
    EXPECT_EQ(db().count(db::Query(f_dlpx::table).where(f_dlpx::dl_art == "KAB3G25")), 1);

    // The delivery note is invoiced.
    menu("<Alt+K>", "Leveringsbon");
    ASSERT_EQ(ui.activeName(), "levbon");
    action("Aanmaken factuur");
    yes("Wenst u zeker een factuur aan te maken uit deze leveringsbon ?");
    yes("Wenst u de factuur direct af te drukken");
    ASSERT_EQ(ui.activeName(), "factuur");
    EXPECT_EQ(db().count(db::Query(f_hlpx::table)), 0) << "the note is billed";
    const db::Row invoice = *db().first(db::Query(f_hfpx::table).where(f_hfpx::hf_doc == "F"));
    EXPECT_EQ(invoice[f_hfpx::hf_klt], "000001");
    ui.screenshot("road-invoice");
    // Each file of the printer is named for what it holds.
    const QStringList printed = printedFiles();
    const QString invoiceFile = QString("Factuur %1 (lade 1, kopie 1 van 2).pdf").arg(invoice[f_hfpx::hf_nr]);
    for (const QString& file :
         {QString("Magazijnbon 00000001 (lade 1, 1x).pdf"), QString("Zendnota 00000001 (lade 1, 1x).pdf"), invoiceFile})
        EXPECT_TRUE(printed.contains(file))
            << file.toStdString() << " is not among " << printed.join(", ").toStdString();
    const QString paper = textOf(invoiceFile);
    for (const char* shown :
         {"FACTUUR", "VERMEULEN ELEKTRO", "BE 0123.456.749", "KABEL XVB 3G2,5", "125,00", "26,25", "151,25"})
        EXPECT_TRUE(paper.contains(shown)) << shown << " is not on the invoice:\n" << paper.toStdString();
    for (const QString& line : paper.split('\n')) {
        if (line.contains("Zendnota")) {
            EXPECT_EQ(line.simplified(), "Zendnota 1 van 15.06.26") << "a text line shows no figures";
        }
    }
    EXPECT_EQ(db().lookup(f_hfpx::tag::code, {"F", invoice[f_hfpx::hf_nr]}, f_hfpx::hf_afd), "*");
    ui.type("<End><End>");

    // The accounting transfer of invoice 1 books it, balanced, for the printed total.
    menu("<Alt+K>", "Overboeken facturen");
    ASSERT_EQ(ui.activeName(), "updboek");
    ui.type("1<Tab>1<Tab><Tab><Tab><Enter>");
    for (int i = 0; i < 4 && !ui.box().isEmpty(); ++i)
        ui.type("<Enter>");
    EXPECT_FALSE(db().exists(f_hfpx::tag::code, {"F", invoice[f_hfpx::hf_nr]})) << "booked and gone from the open ones";
    const db::Row booked = *db().first(db::Query(hvkd::table).where(hvkd::hv_afk == model::invoiceJournal));
    EXPECT_EQ(Decimal(booked[hvkd::hv_totaal]), 151.25_d);
    Decimal balance;
    int bookingLines = 0;
    for (const db::Row& line : db().rows(db::Query(hipx::table).where(hipx::hi_afk == model::invoiceJournal))) {
        balance += Decimal(line[hipx::hi_bbf]);
        ++bookingLines;
    }
    EXPECT_GE(bookingLines, 3) << "customer, sales and VAT";
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(db().count(db::Query(f_fhpx::table).where(f_fhpx::fh_art == "KAB3G25")), 1)
        << "the invoice's line is in the history";

    // The reprint from the history.
    ui.type("<End>");
    menu("<Alt+K>", "Herafdruk facturen");
    ASSERT_EQ(ui.activeName(), "prtherfk");
    ui.type("<Tab>1<Tab>1<Tab><Tab><Tab><Tab><Tab><Tab><Tab>");
    ASSERT_EQ(ui.focused(), "command1");
    ui.type("<Enter>");
    QStringList reprinted = printedFiles();
    reprinted.removeIf([&](const QString& file) { return printed.contains(file); });
    ASSERT_EQ(reprinted.size(), 2) << "the reprint's two copies went to the printer";
    EXPECT_TRUE(reprinted[0].startsWith("Factuur " + invoice[f_hfpx::hf_nr])) << reprinted[0].toStdString();
    const QString reprint = textOf(reprinted[0]);
    for (const char* shown : {"VERMEULEN ELEKTRO", "KABEL XVB 3G2,5", "151,25"})
        EXPECT_TRUE(reprint.contains(shown)) << shown << " is not on the reprint:\n" << reprint.toStdString();
}

} // namespace
} // namespace orbelin::test
