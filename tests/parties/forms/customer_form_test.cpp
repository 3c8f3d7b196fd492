#include "core/numbering.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/file_drop.h"
#include "dataentry/forms/navigation_bar.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/customer_list_prints.h"
#include "parties/forms/party_controls.h"
#include "parties/forms/register_party_forms.h"
#include "parties/party_files.h"
#include "parties/party_log.h"
#include "parties/vies_stand_in.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/bic.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/titels.h"
#include "schema/users.h"
#include "support/forms/form_test.h"
#include "ui/desktop_services.h"
#include "ui/grid/grid_view.h"
#include "ui/pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QThread>
#include <QUrl>

namespace orbelin::test {
namespace {

using namespace klpx;

/// The customer form on the model firm, without its customers; "ANN" sees all customer data.
class CustomerForm : public FormTest {
protected:
    CustomerForm()
    {
        ctx.db.remove(table, db::Expr());
        // Restarts the numbering, so that the first new customer is "000001".
        ResetNummer(ctx, "KLT");
        ctx.appl.bevcre = false;
        // Any existing user with these initials goes first, so the row with the right switched on
        // is the one that counts.
        ctx.db.remove(users::table, users::us_init == "ANN");
        ctx.db.insert(
            db::Row(users::table).set(users::us_naam, "ANNA").set(users::us_init, "ANN").set(users::us_klgeg, true));
        // One bank remains, with the code "539" that begins the account number used below. Its row
        // supplies the SWIFT code and the bank's name.
        ctx.db.remove(bic::table, db::Expr());
        ctx.db.insert(
            db::Row(bic::table).set(bic::bi_nr, "539").set(bic::bi_code, "HBKABE22").set(bic::bi_bank, "Hello bank!"));
        registerPartyForms(ui.forms());
    }

    KivKlanten& form() { return ui.form<KivKlanten>(); }
    db::Row stored(const QString& code) { return ctx.db.findOrBlank(tag::code, {code}); }
    // Gives the captions in the order of the tabs. The "&" that marks a shortcut letter is taken
    // out, so tests can compare plain words.
    QStringList tabs()
    {
        QStringList captions;
        for (const Page* page : ui.control<PageFrame>("PAGES").pages())
            captions.append(QString(page->shownText()).remove('&'));
        return captions;
    }
    // Leaves the form in the edit of an unsaved customer: F5 starts it, Enter on the empty key
    // takes the next number. Callers save with PgDown.
    void newCustomer(const QString& name)
    {
        ui.open("klanten");
        ui.type("<F5><Enter>");
        ui.fill("kl_opv", name);
    }
};

TEST_F(CustomerForm, ACustomerIsCreatedWithItsVatNumberCheckedAndItsIbanFromTheBank)
{
    newCustomer("ELEKTRO MAES");
    EXPECT_EQ(ui.text("kl_nam"), "ELEKTRO MAES");
    // The last two digits must be 97 minus the remainder of the first eight divided by 97. For
    // 01234567 the remainder is 48, so 49 is right and 48 is refused.
    ui.fill("kl_nbtw", "0123.456.748");
    EXPECT_EQ(ui.focused(), "kl_nbtw");
    EXPECT_EQ(ui.notice(), "Ongeldig ondernemingsnummer");
    ui.fill("kl_nbtw", "0123.456.749");
    EXPECT_NE(ui.focused(), "kl_nbtw");

    // Here the check digits are the remainder itself: 5390075470 divided by 97 leaves 34, so 35 is
    // refused.
    ui.fill("INFO.KL_BANK", "539-0075470-35");
    EXPECT_EQ(ui.answer(), "Ongeldig rekeningnr");
    EXPECT_EQ(ui.focused(), "kl_bank");
    ui.fill("INFO.KL_BANK", "539-0075470-34");
    // The account number keeps its twelve digits behind "BE68", written in groups of four; the
    // SWIFT code comes from the bank found under 539.
    EXPECT_EQ(ui.text("kl_iban"), "BE68 5390 0754 7034");
    EXPECT_EQ(ui.text("kl_swift"), "HBKABE22");
    ui.type("<PgDown>");
    const db::Row customer = stored("000001");
    EXPECT_EQ(customer[kl_iban], "BE68 5390 0754 7034");
    EXPECT_EQ(customer[kl_bankgeg1], "Hello bank!");
    EXPECT_EQ(customer[kl_nbtw], "0123.456.749");
    // Nobody filled this in: it is a default of a new customer.
    EXPECT_TRUE(customer[kl_port]);
}

TEST_F(CustomerForm, TheCodeListsShowTheirNamesInCapitalsAndAreChosenByTyping)
{
    // The name is stored in mixed case, while the list shows it in capitals and the record
    // receives the code.
    ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000902").set(ldpx::ld_oms, "Noorwegen"));
    newCustomer("ELEKTRO MAES");
    ui.fill("kl_lnd", "noo");
    EXPECT_EQ(ui.text("kl_lnd"), "NOORWEGEN");
    EXPECT_EQ(form().record()[kl_lnd], "000902");
}

TEST_F(CustomerForm, EveryCodeListOfTheWindowFindsAMixedCaseNameByTyping)
{
    // Names typed in by the clerks in any case; typing looks for capitals, so each list shows them in capitals.
    ctx.db.insert(db::Row(titels::table).set(titels::ti_cod, "000901").set(titels::ti_omn, "Mevrouw"));
    ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "000901").set(agpx::ag_naam, "Mieke Vos"));
    newCustomer("ELEKTRO MAES");
    struct Case {
        // The control to look in, the letters typed and the text that its row must show.
        const char* control;
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"KL_TITEL", "mev", "MEVROUW"}, Case{"KP_TITEL", "mev", "MEVROUW"},
                          Case{"KL_AGT", "mie", "MIEKE VOS"}, Case{"AGENT_GEGEVENS", "mie", "MIEKE VOS"}}) {
        SCOPED_TRACE(c.control);
        ComboBox& box = ui.control<ComboBox>(c.control);
        // Reads the list afresh, so the rows just inserted are in it whichever tab is in front.
        box.requery();
        const int row = box.typedRow(c.typed);
        // Stops here when nothing is found, because a negative row cannot be used as an index
        // below.
        ASSERT_GE(row, 0);
        EXPECT_EQ(box.rows()[row].text, c.shown);
    }
}

TEST_F(CustomerForm, F3OpensTheCustomerListsOnTheCustomerOnScreen)
{
    // A second customer, so that the list form has to take over the one on screen and not merely
    // the one there is.
    ctx.db.insert(db::Row(klpx::table).set(kl_cod, "000009").set(kl_nam, "BESTAANDE KLANT"));
    newCustomer("ELEKTRO MAES");
    // The save brings the form back to browsing, where printing is allowed.
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);
    const QString shown = form().editor().key();
    EXPECT_TRUE(allowsCommand(&ui.form(), RecordCommand::Print));
    ui.type("<F3>");
    EXPECT_EQ(ui.activeName(), "prtklt2");
    EXPECT_EQ(ui.form<PrtKlt2>().klant, shown);
    ui.run([this] { ui.form().release(); });
}

TEST_F(CustomerForm, AddressesAndContactsAreSavedCopiedAndDeletedWithTheirCustomer)
{
    newCustomer("INSTALLATIE PEETERS");
    ui.click("LEVERING");
    ui.click("TOEVOEGEN");
    ui.type("WERF GENT<Tab>KERKSTRAAT 1");
    ui.click("TOEVOEGEN");
    ui.type("MAGAZIJN");
    ui.click("KONTAKT");
    ui.click("NIEUW_KONTAKT");
    ui.type("JAN PEETERS");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.count(db::Query(f_kapx::table).where(f_kapx::ka_ref == "000001")), 2);
    // Lines are numbered in steps of twenty, so the second address is "000040".
    EXPECT_EQ(ctx.db.lookup(f_kapx::tag::adres, {"000001", "000040"}, f_kapx::ka_nam), "MAGAZIJN");
    // The contact is stamped with the initials of the user who saved it.
    EXPECT_EQ(ctx.db.lookup(f_kppx::tag::klant, {"000001", "000020"}, f_kppx::kp_userw), "ANN");

    ui.run([&] { form().nvCopy(); });
    EXPECT_EQ(ui.answer("Ja"), "Wenst u dit record te copieren");
    // After the copy the form stands on the new customer, which is why the deletion below hits the
    // copy and not the original.
    EXPECT_EQ(ui.text("kl_cod"), "000002");
    EXPECT_EQ(ctx.db.count(db::Query(f_kapx::table).where(f_kapx::ka_ref == "000002")), 2);
    EXPECT_EQ(ctx.db.count(db::Query(f_kppx::table).where(f_kppx::kp_ref == "000002")), 1);

    // The original has an open order; the copy goes, with its addresses.
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "00000001").set(f_hopx::ho_klt, "000001"));
    ui.run([&] { form().nvDelete(); });
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_kapx::table).where(f_kapx::ka_ref == "000002")), 0);
    // Back to the original: its order blocks the deletion, but only after the question has been
    // answered.
    form().goTo("000001");
    ui.run([&] { form().nvDelete(); });
    ui.answer("Ja");
    EXPECT_EQ(ui.answer(), "Deze klant heeft nog orders");
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1);
}

TEST_F(CustomerForm, AFileDroppedOnTheLogIsStoredOnceAndOpensFromItsLine)
{
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ui.open("klanten");
    const QString offer = QDir(ctx.appl.tempdir).filePath("offer.pdf");
    // The same file name is dropped twice with other contents. The stored names must differ, or
    // the second file would overwrite the first.
    for (const QByteArray contents : {"first", "second"}) {
        QFile file(offer);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.close();
        ui.run([&] { dropOnPartyLog(form(), customerLog(), form().editor().key(), {offer}, {}); });
    }
    const std::vector<db::Row> lines = ctx.db.rows(db::Query(klant_log::table).orderBy(klant_log::tag::code));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0][klant_log::kl_bestand], lines[1][klant_log::kl_bestand]);
    ui.click("LOGGING");
    EXPECT_EQ(ui.control<KivDataDetail>("LOGGING.DATADETAIL").engine().count(), 2);

    // The open button, as a double click, hands the stored file to the desktop, which here notes what it got.
    const QString opened = QDir(ctx.appl.tempdir).filePath("opened.txt");
    // A script under the name that the desktop uses for opening files. It writes its argument to a
    // note instead of starting a viewer.
    QFile opener(QDir(ctx.appl.tempdir).filePath("xdg-open"));
    opener.open(QIODevice::WriteOnly);
    opener.write(QString("#!/bin/sh\necho \"$1\" > %1\n").arg(opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Puts the old PATH back when the test ends, also when an assertion breaks it off. The guard
    // takes its copy before the next line changes the variable.
    const auto restorePath = qScopeGuard([usual = qgetenv("PATH")] { qputenv("PATH", usual); });
    qputenv("PATH", ctx.appl.tempdir.toUtf8() + ":" + qgetenv("PATH"));
    ui.click("OPEN_HET_GEKOPPELDE_BESTAND");
    // The script runs in a process of its own, so the note may come later; at most 100 times 20
    // ms, about two seconds, is spent on it.
    for (int wait = 0; wait < 100 && !QFile::exists(opened); ++wait)
        QThread::msleep(20);
    QFile note(opened);
    note.open(QIODevice::ReadOnly);
    // The path ends in a folder per customer and the stored name of the second line, so the button
    // opened the latest file.
    EXPECT_THAT(note.readAll().toStdString(),
                testing::EndsWith("/Bestanden/Klanten/000001/" + lines[1][klant_log::kl_bestand].toStdString() + "\n"));

    ui.run([&] { form().nvEdit(); });
    // While a customer is being edited a drop is refused with a message, and the log keeps its two
    // lines.
    ui.run([&] { dropOnPartyLog(form(), customerLog(), form().editor().key(), {offer}, {}); });
    EXPECT_EQ(ui.answer(), dropWhileEditing);
    EXPECT_EQ(ctx.db.count(db::Query(klant_log::table)), 2);
}

TEST_F(CustomerForm, AFileDroppedOnTheLogInFrontShowsAtOnce)
{
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ui.open("klanten");
    // The tab is opened before the drop, so the line can appear only if the drop itself refreshes
    // it.
    ui.click("LOGGING");
    const KivDataDetail& lines = ui.control<KivDataDetail>("LOGGING.DATADETAIL");
    QFile offer(QDir(ctx.appl.tempdir).filePath("offer.pdf"));
    offer.open(QIODevice::WriteOnly);
    offer.write("%PDF");
    offer.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(offer.fileName())});
    // In a scrolling view the mouse events, drops included, arrive at the viewport and not at the
    // view around it.
    QWidget& target = *lines.grid().view().viewport();
    ui.run([&] {
        // Qt offers a drag to a widget before it drops, so the enter event goes first. Both events
        // point to the same data, which must live until they are handled.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &drop);
    });
    EXPECT_EQ(ctx.db.count(db::Query(klant_log::table)), 1);
    EXPECT_EQ(lines.engine().count(), 1);
}

TEST_F(CustomerForm, ANoteAddedToTheOpenLogShowsOnItsTabAndIsStoredWithTheCustomer)
{
    namespace lg = klant_log;
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ctx.db.insert(db::Row(lg::table)
                      .set(lg::kl_klant, "000001")
                      .set(lg::kl_det, "000020")
                      .set(lg::kl_type, "F")
                      .set(lg::kl_oms, "Offerte besproken"));
    // Reads the table anew at each call, so the steps can compare the screen with what is stored
    // at that moment.
    const auto storedLog = [&] { return ctx.db.rows(db::Query(lg::table).orderBy(lg::tag::code)); };
    ui.open("klanten");
    ui.run([&] { form().nvEdit(); });
    ui.click("LOGGING");
    const KivPageControl& shown = ui.control<KivDataDetail>("LOGGING.DATADETAIL").engine();

    // During an edit the note joins the lines on the tab and becomes the current one, with type
    // "I" when none is given. The table still holds one line until the save.
    EXPECT_TRUE(KlantLog_Add(form(), "000001", "Kredietlimiet verhoogd"));
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.index(), 1);
    EXPECT_EQ(ui.text("LOGGING.KL_OMS"), "Kredietlimiet verhoogd");
    EXPECT_EQ(shown.at(1)[lg::kl_type], "I");
    EXPECT_EQ(storedLog().size(), 1u);
    // Undoing the edit also takes the added note away, as it was never written.
    ui.run([&] { form().nvUndo(); });
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(storedLog().size(), 1u);

    ui.run([&] { form().nvEdit(); });
    EXPECT_TRUE(KlantLog_Add(form(), "000001", "Klant geblokkeerd", "W"));
    ui.run([&] { form().nvSave(); });
    const std::vector<db::Row> lines = storedLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][lg::kl_oms], "Offerte besproken");
    // Follows the "000020" of the existing line in the same steps of twenty.
    EXPECT_EQ(lines[1][lg::kl_det], "000040");
    EXPECT_EQ(lines[1][lg::kl_type], "W");
    EXPECT_EQ(lines[1][lg::kl_oms], "Klant geblokkeerd");
    // The log keeps the user's name, where contacts are stamped with the initials.
    EXPECT_EQ(lines[1][lg::kl_user], "ANNA");
    EXPECT_EQ(lines[1][lg::kl_datum], QDate(2026, 6, 15));
    EXPECT_EQ(lines[1][lg::kl_uur], "10:30:00");
}

TEST_F(CustomerForm, TabbingThroughTheHourOfALogLineKeepsItsSeconds)
{
    namespace lg = klant_log;
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ctx.db.insert(db::Row(lg::table)
                      .set(lg::kl_klant, "000001")
                      .set(lg::kl_det, "000020")
                      .set(lg::kl_type, "F")
                      .set(lg::kl_uur, "14:23:45")
                      .set(lg::kl_oms, "Offerte besproken"));
    ui.open("klanten");
    ui.run([&] { form().nvEdit(); });
    ui.click("LOGGING");
    // Entering the field and leaving it unchanged must not write the hour back without its
    // seconds.
    ui.control("LOGGING.KL_UUR").setFocus();
    EXPECT_EQ(ui.text("LOGGING.KL_UUR"), "14:23:45");
    ui.type("<Tab><PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);
    EXPECT_EQ(ctx.db.lookup(lg::tag::code, {"000001", "000020"}, lg::kl_uur), "14:23:45");
}

TEST_F(CustomerForm, AUserWithoutTheCustomerDataRightDoesNotGetTheCommercialTabs)
{
    ui.open("klanten");
    EXPECT_THAT(tabs(), testing::ElementsAre("Gegevens", "Data", "Fakturatie", "Info", "Levering", "Kontakt", "Nota",
                                             "Kredieten", "Dossier opties", "Lobrak", "Logging"));
    // The tabs are chosen when the form is built, so it is closed before the right is withdrawn.
    ui.form().release();
    ctx.db.update(users::table, users::us_init == "ANN", {assign(users::us_klgeg, false)});
    ui.open("klanten");
    // Three tabs have gone: Data, Fakturatie and Dossier opties.
    EXPECT_THAT(tabs(), testing::ElementsAre("Gegevens", "Info", "Levering", "Kontakt", "Nota", "Kredieten", "Lobrak",
                                             "Logging"));
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerForm, EveryTabFitsTheSmallestScreen)
{
    // A customer must exist, so that the tabs are measured with a record on screen.
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "ELEKTRO MAES").set(kl_opv, "MAES"));
    ui.open("klanten");
    for (const QString tab : {"GEGEVENS", "DATA", "FAKTURATIE", "INFO", "LEVERING", "KONTAKT", "NOTA", "KREDIETEN",
                              "DOSSIER_OPTIES", "LOBRAK", "LOGGING"}) {
        ui.click(tab);
        ui.screenshot("klanten-" + tab.toLower());
        // The wanted size of the layout is compared, which does not depend on the screen the tests
        // run on.
        const QSize size = ui.form().window()->sizeHint();
        EXPECT_LE(size.width(), 1366) << tab.toStdString();
        EXPECT_LE(size.height(), 700) << tab.toStdString();
    }
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerForm, TheInterestsOfACustomerAreTickedByName)
{
    ctx.sysvar.interesses = true;
    // The names stand at places 0 and 2 with a gap between, so a row in the list and a place in
    // the flags are not the same thing.
    ctx.appl.tIntresses[0] = "Verlichting";
    ctx.appl.tIntresses[2] = "Domotica";
    ctx.sysvar.save(ctx);
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ui.open("klanten");
    ui.run([&] { form().nvEdit(); });
    ui.click("DATA");
    ui.click("KL_INTRESSES");
    ASSERT_EQ(ui.activeName(), "intresses");
    // Ticks the row on which the list opens. That is "Domotica", the first by name, and its place
    // 2 gives the flags "001" with 125 zeros behind them, 128 in all.
    ui.type("+");
    ui.click("OK");
    EXPECT_EQ(ui.activeName(), "klanten");
    EXPECT_EQ(QString(form().record()[kl_intresses]), "001" + QString(125, '0'));

    // Hovering the button lists the interests it holds, and leaving it clears the list.
    QPushButton* button = ui.control<Button>("KL_INTRESSES").pushButton();
    // Set directly in the record, to show that the hint is made from the flags of that moment. It
    // lists the names by their place, not by the alphabet.
    form().record().set(kl_intresses, "101" + QString(125, '0'));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->toolTip(), "Verlichting\r\nDomotica");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->toolTip(), "");
    // Back to the chosen flags, so that the cancelled round below starts from a known value.
    form().record().set(kl_intresses, "001" + QString(125, '0'));

    // Cancelled, the flags stay as they were.
    ui.click("KL_INTRESSES");
    // Ticks the second row as well; Cancel must throw that away.
    ui.type("<Down>+");
    ui.click("CANCEL");
    EXPECT_EQ(QString(form().record()[kl_intresses]), "001" + QString(125, '0'));
    ui.type("<PgDown>");
    EXPECT_EQ(stored("000001")[kl_intresses], "001" + QString(125, '0'));
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerForm, TheEditorOfOneInterestMovesCustomersAndSavesThem)
{
    ctx.appl.tIntresses[2] = "Domotica";
    // One customer who has the third interest and one who has not. The flags are shorter than the
    // full 128, which the editor has to accept.
    for (const auto& [code, name, flags] : {std::tuple{"000001", "AERTS", "001"}, {"000002", "BOSMANS", "100"}}) {
        ctx.db.insert(db::Row(table).set(kl_cod, code).set(kl_nam, name).set(kl_opv, name).set(kl_intresses, flags));
    }
    ui.openModal("intressesupdate");
    // Typing the first letter finds "Domotica" in the list of interests.
    ui.type("D");
    ui.click("SELECTEER");
    EXPECT_EQ(ui.control<KivBrowseList>("GESELECTEERD").texts(0), QStringList{"AERTS"});
    ui.click("NIET_GESELECTEERD");
    // Moves BOSMANS over to the selected customers; nothing is stored before the button that
    // follows.
    ui.type("<Right>");
    ui.click("BEWAREN");
    // Only the third flag changes: "100" becomes "101" and the first interest stays.
    EXPECT_EQ(stored("000002")[kl_intresses], "101");
    EXPECT_EQ(stored("000001")[kl_intresses], "001");
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerForm, TheVerdictOfTheVatServiceIsStoredWhileEditingAndGoesWithAnotherNumber)
{
    ViesStandIn service;
    ctx.sysvar.optie_vatservice = true;
    ctx.sysvar.vatservice_adres = service.address();
    ctx.sysvar.save(ctx);
    ctx.db.insert(db::Row(table)
                      .set(kl_cod, "000001")
                      .set(kl_nam, "MAES")
                      .set(kl_opv, "MAES")
                      .set(kl_eeg, "BE")
                      .set(kl_nbtw, "0123.456.749"));
    ui.open("klanten");

    // Browsing, the verdict is shown but not stored.
    service.willAnswer("VALID", "NV MAES", "KERKSTRAAT 1, 9000 GENT");
    ui.click("CONTROLEER");
    EXPECT_EQ(ui.answer(), "BE0123.456.749 is geldig : \r\n\r\nNV MAES\r\nKERKSTRAAT 1, 9000 GENT");
    EXPECT_EQ(stored("000001")[kl_rvn2], Decimal());

    ui.run([&] { form().nvEdit(); });
    // The answer is set up again for the second request.
    service.willAnswer("VALID", "NV MAES", "KERKSTRAAT 1, 9000 GENT");
    ui.click("CONTROLEER");
    ui.answer();
    EXPECT_EQ(ui.text("kl_rvn2"), "Geldig");
    // Another number makes the verdict worthless, so both the verdict and its date are emptied at
    // once. The number itself is valid: 04174971 leaves 91 when divided by 97, which gives 06.
    ui.fill("kl_nbtw", "0417.497.106");
    EXPECT_EQ(form().record()[kl_rvn2], Decimal());
    EXPECT_EQ(form().record()[kl_rvdat2], QDate());
    ui.type("<PgDown>");
    EXPECT_EQ(stored("000001")[kl_rvn2], Decimal());
}

TEST_F(CustomerForm, ASavedVisitRaisesTheDateOfTheLastOne)
{
    ctx.sysvar.bezoekopv = true;
    ctx.sysvar.save(ctx);
    ctx.db.insert(db::Row(table)
                      .set(kl_cod, "000001")
                      .set(kl_nam, "MAES")
                      .set(kl_opv, "MAES")
                      .set(kl_bezocht, QDate(2026, 3, 5)));
    ui.open("klanten");
    ui.run([&] { form().nvEdit(); });
    ui.click("BEZOEKEN");
    // Adds a visit through the line command of the tab; its date starts as today.
    ui.run([&] { form().PageControl->run(LineCommand::New); });
    EXPECT_EQ(ui.text("bz_datum"), "15.06.26");
    // One digit of minutes counts as units: "9:5" becomes 09:05, and a dot serves as well as a
    // colon.
    ui.fill("bz_van", "9:5");
    EXPECT_EQ(ui.text("bz_van"), "09:05");
    ui.fill("bz_tot", "9.3");
    EXPECT_EQ(ui.text("bz_tot"), "09:03");
    ui.type("<PgDown>");
    // The save of the visit has moved the customer's own date from 5 March to 15 June.
    EXPECT_EQ(stored("000001")[kl_bezocht], QDate(2026, 6, 15));
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(CustomerForm, CustomersManagedElsewhereCannotBeAddedNorTheirIdentityChanged)
{
    // With this setting on, customers come from elsewhere. The form may still change details such
    // as the mobile number, but not who the customer is.
    ctx.sysvar.facturatie_net = true;
    ctx.sysvar.save(ctx);
    ctx.db.insert(db::Row(table).set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_opv, "MAES"));
    ui.open("klanten");
    // The ban on adding sits in the rights of the editor, so it can be read without trying a new
    // record.
    EXPECT_FALSE(form().editor().options().rights.allowadd);
    ui.run([&] { form().nvEdit(); });
    for (const QString field : {"kl_opv", "kl_nam", "kl_lnd", "kl_nbtw", "kl_klstatus"})
        EXPECT_FALSE(ui.isEditable(field)) << field.toStdString();
    EXPECT_TRUE(ui.isEditable("kl_gsm"));
    ui.click("DATA");
    EXPECT_FALSE(ui.isEditable("kl_bvw"));
    EXPECT_TRUE(ui.isEditable("kl_kkon"));
}

TEST_F(CustomerForm, TheGarageEditionHasNoInfoTabNorAgent)
{
    // Set before the form opens, because it decides which tabs and fields are built.
    ctx.appl.pontel = true;
    ui.open("klanten");
    EXPECT_THAT(tabs(), testing::Not(testing::Contains("Info")));
    ui.click("DATA");
    EXPECT_FALSE(ui.isShown("KLANTEN.KL_AGT"));
    // Another field of the same tab is visible, so the agent is missing for its own reason and not
    // because the tab is closed.
    EXPECT_TRUE(ui.isShown("kl_kkon"));
}

} // namespace
} // namespace orbelin::test
