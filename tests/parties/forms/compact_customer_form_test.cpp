#include "core/numbering.h"
#include "dataentry/forms/data_detail.h"
#include "parties/customer_renumbering.h"
#include "parties/forms/compact_customer_form.h"
#include "parties/forms/register_party_forms.h"
#include "parties/modem_stand_in.h"
#include "platform/db/database.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "support/forms/form_test.h"

#include <QElapsedTimer>

namespace orbelin::test {
namespace {

using namespace klpx;

/// `kivklant` on the model firm, without its customers; the forms that its "Acties" open are stand-ins.
class CompactCustomerForm : public FormTest {
protected:
    CompactCustomerForm()
    {
        ctx.db.remove(table, db::Expr());
        ctx.db.remove(f_kapx::table, db::Expr());
        ctx.db.remove(f_kppx::table, db::Expr());
        // Restarts the customer numbers, so that the first new customer gets "000001".
        ResetNummer(ctx, "KLT");
        ctx.appl.bevcre = false;
        registerPartyForms(ui.forms());
        // The actions open these forms by name. A plain form in browse status is enough to see
        // which one was opened.
        for (const char* name : {"DocOrd", "DocLvb", "DocFact", "UpdKlPrz", "KlPrz"})
            ui.forms().add(name, [](Context& user) {
                return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
            });
    }

    KivKlant& form() { return ui.form<KivKlant>(); }
    // Reads the database, not the form, so it shows what was really saved. A code that does not
    // exist gives a blank row instead of a failure.
    db::Row stored(const QString& code) { return ctx.db.findOrBlank(tag::code, {code}); }
    void addCustomer(const QString& code, const QString& name)
    {
        ctx.db.insert(db::Row(table).set(kl_cod, code).set(kl_nam, name).set(kl_opv, name).set(kl_tel, "056 21 33 44"));
    }
    void addContact(const QString& customer, const QString& code, const QString& name)
    {
        using namespace f_kppx;
        ctx.db.insert(db::Row(f_kppx::table).set(kp_ref, customer).set(kp_cod, code).set(kp_nam, name));
    }
    qint64 count(const db::Table& rows) { return ctx.db.count(db::Query(rows)); }
};

TEST_F(CompactCustomerForm, ANewCustomerGetsItsDefaultsAndItsAddressesAndContactsWithTheSave)
{
    // A value other than nought, so that the new customer's kl_cop shows that it was taken from
    // here.
    ctx.ms.ms_klcop = 2;
    // The form takes the customer's kl_eeg from the chosen country, so country "000020" needs a
    // VAT code first.
    ctx.db.update(ldpx::table, ldpx::ld_cod == "000020", {assign(ldpx::ld_btw, "BE")});
    ui.open("kivklant");
    ui.type("<F5>");
    EXPECT_FALSE(ui.isShown("DATA")) << "key entry shows only the key";
    // Enter on the empty key takes the next free number.
    ui.type("<Enter>");
    ASSERT_EQ(ui.form().status(), FormStatus::Edit);
    EXPECT_EQ(ui.form<KivKlant>().editor().key(), "000001");
    {
        // Field mode: the row is there as soon as its key is accepted, with the defaults.
        const db::Row created = stored("000001");
        EXPECT_EQ(created[kl_srt], "B");
        EXPECT_EQ(created[kl_lnd], "000020");
        EXPECT_EQ(created[kl_t], "N");
        EXPECT_EQ(created[kl_cop], 2);
        EXPECT_EQ(created[kl_datc], QDate(2026, 6, 15));
    }
    // The name was still empty and follows the search name.
    ui.fill("kl_opv", "ELEKTRO MAES");
    EXPECT_EQ(ui.text("kl_nam"), "ELEKTRO MAES");
    // Also when the country stays the default.
    ui.fill("kl_lnd", "BELG");
    EXPECT_EQ(form().record()[kl_eeg], "BE");
    EXPECT_EQ(ui.text("BTWLAND"), "BE");

    ui.click("LEVERING");
    ui.click("LEVERING.NIEUW");
    // Typing goes straight into the new line: the name first, then Tab to the street.
    ui.type("WERF GENT<Tab>KERKSTRAAT 1");
    ui.click("KONTAKT");
    ui.click("KONTAKT.NIEUW");
    ui.type("JAN PEETERS");
    EXPECT_EQ(count(f_kapx::table), 0) << "the lines wait for the save";
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);
    EXPECT_EQ(stored("000001")[kl_nam], "ELEKTRO MAES");
    // The first line of a customer is numbered "000020"; the address and the contact each start
    // their own series.
    EXPECT_EQ(ctx.db.lookup(f_kapx::tag::adres, {"000001", "000020"}, f_kapx::ka_str), "KERKSTRAAT 1");
    EXPECT_EQ(ctx.db.lookup(f_kppx::tag::klant, {"000001", "000020"}, f_kppx::kp_nam), "JAN PEETERS");
    ui.screenshot("kivklant-kontakt");

    // An edit stamps the day of the change; a customer with orders stays.
    ctx.db.update(table, kl_cod == "000001", {assign(kl_datw, QDate(2026, 1, 2))});
    ui.run([&] { form().nvEdit(); });
    ui.type("<PgDown>");
    EXPECT_EQ(stored("000001")[kl_datw], QDate(2026, 6, 15));
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "00000001").set(f_hopx::ho_klt, "000001"));
    ui.run([&] { form().nvDelete(); });
    // The question comes before the check on orders, so two boxes are answered although nothing is
    // deleted.
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(ui.answer(), "Deze klant heeft nog orders");
    EXPECT_EQ(count(table), 1);
}

TEST_F(CompactCustomerForm, ASaveThatFailsWritesNoAddressOrContactAndStaysInTheEdit)
{
    // What another user does during the edit, and the start of the message that the save must then
    // give.
    struct Case {
        const char* meanwhile;
        std::function<void(Context&)> doing;
        const char* message;
    };
    for (const Case& c : {
             Case{"the contact was deleted",
                  [](Context& other) { other.db.remove(f_kppx::table, f_kppx::kp_ref == "000001"); },
                  "lijn niet gevonden"},
             Case{"the customer was deleted", [](Context& other) { other.db.remove(table, kl_cod == "000001"); },
                  "Dit record werd reeds door een andere gebruiker geschrapt"},
         }) {
        SCOPED_TRACE(c.meanwhile);
        // Both rounds use the same customer number, so what the previous round left has to go
        // first.
        ctx.db.remove(table, db::Expr());
        ctx.db.remove(f_kppx::table, db::Expr());
        addCustomer("000001", "ELEKTRO MAES");
        addContact("000001", "000020", "JAN");
        ui.open("kivklant", {"000001"});
        ui.run([&] { form().nvEdit(); });
        // The edit touches three tables: a changed customer, a new address and a changed contact.
        // When one of them cannot be written, the others must not be kept.
        ui.fill("kl_nam", "ELEKTRO MAES NV");
        ui.click("LEVERING");
        ui.click("LEVERING.NIEUW");
        ui.type("MAGAZIJN");
        ui.click("KONTAKT");
        ui.fill("KONTAKT.KP_TEL", "09 223 11 00");

        // A second user with a context of his own on the same firm, so the form on screen learns
        // nothing of the deletion before it saves.
        TestUser bob(firm, "BOB");
        c.doing(bob.ctx);
        ui.run([&] { form().nvSave(); });
        EXPECT_THAT(ui.answer().toStdString(), testing::StartsWith(c.message));
        EXPECT_EQ(ui.form().status(), FormStatus::Edit);
        EXPECT_EQ(count(f_kapx::table), 0);
        // Holds in both rounds: the old name is still there in the first, and in the second the
        // customer is gone and `stored` gives a blank row.
        EXPECT_NE(stored("000001")[kl_nam], "ELEKTRO MAES NV");
        EXPECT_EQ(ui.control<KivDataDetail>("LEVERING.DATADETAIL").engine().count(), 1) << "what was typed stays";
        EXPECT_EQ(ui.text("KONTAKT.KP_TEL"), "09 223 11 00");
        // Such an edit can no longer be saved, so it may be given up.
        ASSERT_TRUE(form().editor().offersUndo());
        ui.run([&] { form().nvUndo(); });
        ui.answer("Ja");
        EXPECT_EQ(ui.form().status(), FormStatus::Browse);
        EXPECT_EQ(count(f_kapx::table), 0);
        // The next round opens the form again and must not meet this one.
        ui.form().release();
    }
}

TEST_F(CompactCustomerForm, ADetailTabLoadsOnceForEachCustomerShown)
{
    addCustomer("000001", "ALFA");
    addCustomer("000002", "BETA");
    addContact("000001", "000020", "JAN");
    ui.open("kivklant", {"000001"});
    ui.click("KONTAKT");
    // The reference is kept while the form moves between customers, so the counts below come from
    // one and the same tab.
    const KivPageControl& contacts = ui.control<KivDataDetail>("KONTAKT.DATADETAIL").engine();
    EXPECT_EQ(contacts.count(), 1);
    // Written past the form, so the tab shows it only after a new read.
    addContact("000001", "000040", "PIET");
    ui.click("GEGEVENS");
    ui.click("KONTAKT");
    EXPECT_EQ(contacts.count(), 1) << "the same customer is not read again";
    // BETA has no contacts, so the tab must be emptied. Going back reads ALFA again and now finds
    // PIET as well.
    ui.run([&] { form().editor().nvGoNext(); });
    EXPECT_EQ(contacts.count(), 0);
    ui.run([&] { form().editor().nvGoPrev(); });
    EXPECT_EQ(contacts.count(), 2);

    // A second form of the customer shown reads them for itself.
    addContact("000001", "000060", "ANN");
    // Kept to prove that opening the same customer again gives a second form and not this one.
    KivForm& first = ui.form();
    ui.open("kivklant", {"000001"});
    ASSERT_NE(&ui.form(), &first);
    ui.click("KONTAKT");
    EXPECT_EQ(ui.control<KivDataDetail>("KONTAKT.DATADETAIL").engine().count(), 3);
}

TEST_F(CompactCustomerForm, BellenDialsTheCustomersNumberAndOpnemenHangsUp)
{
    ModemStandIn modem;
    ctx.ms.ms_bellen = true;
    ctx.ms.ms_comm = 1;
    ctx.ms.ms_zone = "056";
    ctx.ms.ms_buiten = "0";
    ctx.appl.serialports = "1=" + modem.device();
    addCustomer("000001", "ELEKTRO MAES");
    ui.open("kivklant", {"000001"});
    ui.click("BELLEN");
    // The number 056 21 33 44 lies in the firm's own zone 056, so the zone is dropped and 213344
    // remains. Before it come the 0 for an outside line and the W that waits for a dial tone.
    EXPECT_EQ(modem.readCommand(), "ATD0W213344;\r");
    EXPECT_EQ(ui.text("BELLEN"), "Opnemen");
    EXPECT_TRUE(form().modem().isCalling());
    ui.click("BELLEN");
    EXPECT_EQ(ui.text("BELLEN"), "Bellen");
    EXPECT_FALSE(form().modem().isCalling());

    // The form still holds the old number, so it has to read the record again before the empty one
    // counts.
    ctx.db.update(table, kl_cod == "000001", {assign(kl_tel, "")});
    form().editor().nvReRead();
    ui.click("BELLEN");
    EXPECT_EQ(ui.text("BELLEN"), "Bellen") << "a number without digits dials nothing";
    ui.form().release();

    // The button is left out when the form is built, so the option is changed between two
    // openings.
    ctx.ms.ms_bellen = false;
    ui.open("kivklant", {"000001"});
    EXPECT_EQ(ui.form().findControl("BELLEN"), nullptr);
}

/// A modem that takes its port but not the number.
class DeafModem : public ByteLink {
public:
    // Assigns and returns in one go: the port opens, and isOpen answers accordingly until close.
    bool open() override { return m_open = true; }
    bool isOpen() const override { return m_open; }
    // Fails only here, after a successful open, so the form has already changed its button when
    // the number cannot be sent.
    bool write(const QByteArray&) override { return false; }
    void close() override { m_open = false; }
    QString errorString() const override { return "Input/output error"; }
    QString name() const override { return "/dev/ttyS0"; }

private:
    bool m_open = false;
};

TEST_F(CompactCustomerForm, AKeyDialsAtOnceAndANumberThatCannotBeSentLeavesBellen)
{
    ModemStandIn modem;
    ctx.ms.ms_bellen = true;
    ctx.ms.ms_comm = 1;
    ctx.ms.ms_zone = "056";
    ctx.ms.ms_buiten = "0";
    ctx.appl.serialports = "1=" + modem.device();
    addCustomer("000001", "ELEKTRO MAES");
    ui.open("kivklant", {"000001"});
    // Without a key the form waits for the line to settle before it sends the number. The time
    // measured must stay below that wait, which shows that the key cut it short.
    QElapsedTimer clock;
    clock.start();
    ui.click("BELLEN");
    ui.type("x");
    EXPECT_EQ(modem.readCommand(), "ATD0W213344;\r");
    EXPECT_LT(clock.elapsed(), ModemDialer::settleMilliseconds);
    ui.form().release();

    // The same form under another name, given a function that supplies the link, so no port
    // setting is used.
    ui.forms().add("kivklant_doof", [](Context& user) {
        return std::make_unique<KivKlant>(user, [](const QString&) { return std::make_unique<DeafModem>(); });
    });
    ui.open("kivklant_doof", {"000001"});
    ui.click("BELLEN");
    EXPECT_EQ(ui.text("BELLEN"), "Opnemen");
    // The key makes the form send at once, and that is when the link refuses. After the message
    // the call must be over and the button back to its first caption.
    ui.type("x");
    EXPECT_THAT(ui.answer().toStdString(), testing::StartsWith("Het nummer kon niet naar de modem worden gestuurd"));
    EXPECT_EQ(ui.text("BELLEN"), "Bellen");
    EXPECT_FALSE(form().modem().isCalling());
}

TEST_F(CompactCustomerForm, PercentagesSpinFurtherThanTheyAreTypedAndTheTelephoneTakesOneLine)
{
    addCustomer("000001", "ELEKTRO MAES");
    ctx.db.update(table, kl_cod == "000001", {assign(kl_lnd, "000020")});
    ui.open("kivklant", {"000001"});
    EXPECT_EQ(ui.text("kl_lnd"), "BELGIË") << "the drop-downs show capitals";
    ui.run([&] { form().nvEdit(); });
    ui.fill("kl_tel", "09 223 11 00<Enter>");
    EXPECT_EQ(ui.focused(), "kl_fax") << "Enter moves on";
    EXPECT_EQ(form().record()[kl_tel], "09 223 11 00");

    ui.click("DATA.DATA");
    // Typing accepts 0 to 99, so 99.5 is refused and the focus stays in the field.
    ui.fill("kl_kkon", "99.5");
    EXPECT_EQ(ui.focused(), "kl_kkon");
    EXPECT_EQ(ui.notice(), "Geef een waarde van 0 tot 99 in.");
    ui.fill("kl_kkon", "99");
    // Goes back to the percentage and spins it up: the arrows pass the limit for typing and end at
    // 99.99, which must then also be accepted on leaving.
    ui.type("<Shift+Tab><Ctrl+Up><Ctrl+Up><Tab>");
    EXPECT_EQ(ui.focused(), "kl_kort") << "spun up to 99.99";
    ui.fill("kl_kort", "100");
    EXPECT_EQ(ui.focused(), "kl_kort");
    ui.fill("kl_kort", "12.5");
    ui.type("<PgDown>");
    ASSERT_EQ(ui.form().status(), FormStatus::Browse);
    const db::Row saved = stored("000001");
    // 9999 units with two decimals is 99.99, and 125 units with one decimal is 12.5.
    EXPECT_EQ(saved[kl_kkon], Decimal::fromUnits(9999, 2));
    EXPECT_EQ(saved[kl_kort], Decimal::fromUnits(125, 1));
    EXPECT_EQ(saved[kl_tel], "09 223 11 00");
}

TEST_F(CompactCustomerForm, AnOldNumberThatIsNoCustomerAnyMoreIsTakenAndItsOrdersMove)
{
    addCustomer("000001", "ELEKTRO MAES");
    // The order hangs on a number that no customer has, as after an earlier renumbering.
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "00000001").set(f_hopx::ho_klt, "000777"));
    ui.open("kivklant", {"000001"});
    ui.run([&] { form().nvEdit(); });
    ui.click("DATA.DATA");
    // The field fills the number up with zeros to "000777". The empty box below shows that a
    // number without a customer raises no message.
    ui.fill("kl_oudnr", "777");
    EXPECT_EQ(ui.box(), "");
    EXPECT_EQ(ui.focused(), "kl_kkon");
    ui.type("<PgDown>");
    ASSERT_EQ(stored("000001")[kl_oudnr], "000777");
    // One customer carries an old number; the order filed under it now points to the customer's
    // present number, "000001".
    EXPECT_EQ(renumberCustomers(ctx).customers, 1);
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::order, {"00000001"}, f_hopx::ho_klt), "000001");
}

TEST_F(CompactCustomerForm, ActiesHoldTheCustomersDocumentsAndPricesOnlyWhileBrowsing)
{
    addCustomer("000001", "ELEKTRO MAES");
    ui.open("kivklant", {"000001"});
    ui.click("ACTIES");
    EXPECT_THAT(ui.menu(), testing::IsSupersetOf({"Orders", "LevBons", "facturen", "Aanpassen Nummers"}));
    EXPECT_THAT(ui.menu(), testing::Not(testing::Contains("Toon Klantprijzen")));
    ui.press("Escape");
    // The form stays open, so the menu must look at this setting each time it is built.
    ctx.ms.ms_zelfdeprijs = true;
    ui.click("ACTIES");
    EXPECT_THAT(ui.menu(), testing::IsSupersetOf({"Aanp. Klantprijzen", "Toon Klantprijzen"}));
    ui.choose("Toon Klantprijzen");
    EXPECT_EQ(ui.activeName(), "klprz");
    ui.form().release();

    ui.run([&] { form().nvEdit(); });
    ui.click("ACTIES");
    // The same button during an edit: the customer's documents are no longer offered.
    EXPECT_THAT(ui.menu(), testing::Not(testing::Contains("Orders")));
    ui.press("Escape");
}

TEST_F(CompactCustomerForm, EveryTabFitsTheSmallestScreen)
{
    // With the option on, the dial button is there too and takes its share of the room.
    ctx.ms.ms_bellen = true;
    addCustomer("000001", "ELEKTRO MAES");
    ui.open("kivklant", {"000001"});
    for (const QString tab : {"GEGEVENS", "DATA.DATA", "FAKTURATIE", "LEVERING", "KONTAKT", "NOTA"}) {
        ui.click(tab);
        // Keeps the part after the last dot, so "DATA.DATA" gives "kivklant-data".
        ui.screenshot("kivklant-" + tab.section('.', -1).toLower());
        // Measures the size that the layout asks for, not the size the window happens to have, so
        // the result does not hang on the screen of the machine.
        const QSize size = ui.form().window()->sizeHint();
        EXPECT_LE(size.width(), 1366) << tab.toStdString();
        EXPECT_LE(size.height(), 700) << tab.toStdString();
    }
}

} // namespace
} // namespace orbelin::test
