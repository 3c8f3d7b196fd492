/*
 * Tests the life of a customer record: defaults on creation, checks and stamps on saving, guards
 * and cascade on deletion, and what a copy takes along. These tests work through a RecordEditor to
 * which CustomerRules is attached, while related rows are inserted straight into their tables and
 * the outcome is read back from the database or from the prompt's collected texts. An answer has
 * to be set before the call that asks the question. The last test stands apart: it calls the
 * functions for dependent fields directly, on one row in memory that is never saved.
 */
#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "party_fixture.h"
#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/bwpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/hipx.h"
#include "schema/klant_log.h"

namespace orbelin::test {
namespace {

using namespace klpx;

// editor is declared before rules because members are built in that order and rules is given the
// editor. Its defaults, checks and guards then take effect through the editor's own calls.
class CustomerRecord : public PartyTest {
protected:
    RecordEditor editor{ctx, customerOptions()};
    CustomerRules rules{editor};

    // Opens a new record under the number the editor proposes; the record is not saved yet.
    bool create() { return editor.nvNew() && editor.acceptKey(editor.key()); }
    // Yes is set ready beforehand, since the customer's guards run after the question: even a
    // delete that will be refused asks it first.
    bool remove(const QString& code)
    {
        editor.showExact(code);
        prompt.willAnswer(Answer::Yes);
        return editor.nvDelete();
    }
    void addAddress(const QString& owner, const QString& code, const QString& name)
    {
        ctx.db.insert(
            db::Row(f_kapx::table).set(f_kapx::ka_ref, owner).set(f_kapx::ka_cod, code).set(f_kapx::ka_nam, name));
    }
    // The stamp differs from the fixture's own user, so the copy test can see whether a contact
    // keeps it.
    void addContact(const QString& owner, const QString& code, const QString& name)
    {
        ctx.db.insert(db::Row(f_kppx::table)
                          .set(f_kppx::kp_ref, owner)
                          .set(f_kppx::kp_cod, code)
                          .set(f_kppx::kp_nam, name)
                          .set(f_kppx::kp_userw, "BOB"));
    }
};

TEST_F(CustomerRecord, ANewCustomerStartsWithTheDefaultsOfTheFirm)
{
    ctx.ms.ms_munt = "000020";
    ctx.ms.ms_klcop = 2;
    ctx.sysvar.srtklt = "B";
    // Empty settings must give empty fields, checked further down, and not some built-in default.
    ctx.sysvar.typklt = ctx.sysvar.bvwklt = ctx.sysvar.klant_agent = "";
    ctx.sysvar.klant_kkon = Decimal();
    ASSERT_TRUE(create());
    const db::Row& fresh = editor.record();
    EXPECT_EQ(fresh[kl_cod], "000001");
    EXPECT_EQ(fresh[kl_lnd], "000020");
    EXPECT_EQ(fresh[kl_eeg], "BE");
    EXPECT_EQ(fresh[kl_t], "N");
    EXPECT_EQ(fresh[kl_klstatus], "G");
    EXPECT_EQ(fresh[kl_cop], Decimal(2));
    EXPECT_EQ(fresh[kl_srt], "B");
    EXPECT_EQ(fresh[kl_mnt], "000020");
    EXPECT_EQ(fresh[kl_kkon], Decimal());
    EXPECT_EQ(fresh[kl_datc], QDate(2026, 6, 15));
    EXPECT_EQ(fresh[kl_datw], QDate(2026, 6, 15));
    EXPECT_TRUE(fresh[kl_typ].isEmpty() && fresh[kl_bvw].isEmpty() && fresh[kl_agt].isEmpty());
    EXPECT_FALSE(fresh[kl_port]);

    // The customer form adds the amounts of orders and postage.
    RecordEditor formEditor(ctx, customerOptions());
    // The same new record with the postage option on: the order minimum, the surcharge and the
    // kl_port flag are now filled, while the flag stayed false above. This time the key is typed
    // instead of proposed.
    ctx.sysvar.MinBedrag = Decimal(50);
    ctx.sysvar.PortBedrag = Decimal(12);
    CustomerRules formRules(formEditor, {.postage = true});
    ASSERT_TRUE(formEditor.nvNew() && formEditor.acceptKey("000007"));
    EXPECT_EQ(formEditor.record()[kl_minord], Decimal(50));
    EXPECT_EQ(formEditor.record()[kl_opleg], Decimal(12));
    EXPECT_TRUE(formEditor.record()[kl_port]);
}

// A Belgian number ends in 97 minus the remainder of its first eight digits by 97: 01234567 leaves
// 48, and 97 - 48 = 49, so 0123456749 is right. The refused 012345678 has nine digits, and with a
// 0 in front it would have to end in 25, not 78.
TEST_F(CustomerRecord, AWrongBelgianVatNumberStopsTheSaveAndADuplicateIsOnlyToldOf)
{
    addCustomer("000050", "INSTALLATIE PEETERS");
    // Stored with dots, while the new customer's number is typed without them below; the two must
    // still be recognised as the same.
    ctx.db.update(table, kl_cod == "000050", {assign(kl_nbtw, "0123.456.749")});
    ASSERT_TRUE(create());
    editor.record().set(kl_nam, "NIEUW").set(kl_nbtw, "012345678");
    EXPECT_FALSE(editor.nvSave());
    EXPECT_EQ(prompt.notices, QStringList{"Ongeldig ondernemingsnummer"});
    // After a refused save the record stays open, so the corrections below go on in the same edit.
    EXPECT_EQ(editor.status(), RecordStatus::Edit);

    // The Belgian check does not apply to another prefix, so the number refused just now is saved.
    editor.record().set(kl_eeg, "NL");
    EXPECT_TRUE(editor.nvSave());
    ASSERT_TRUE(editor.nvEdit());
    editor.record().set(kl_eeg, "BE").set(kl_nbtw, "0123456749");
    EXPECT_TRUE(editor.nvSave());
    // A duplicate gives a message but the save goes through. The message shows the code without
    // its leading zeros, 50 for 000050.
    EXPECT_EQ(prompt.lastText(), "Klant 50 INSTALLATIE PEETERS heeft hetzelfde Ondernemingsnummer");
    EXPECT_EQ(customer("000001")[kl_userw], "ANN");
}

TEST_F(CustomerRecord, ASaveWritesOnlyWhatTheUserChanged)
{
    addCustomer("000001");
    editor.showExact("000001");
    ASSERT_TRUE(editor.nvEdit());
    // The credit run and the blocking write the row while it is being edited.
    ctx.db.update(table, kl_cod == "000001", {assign(kl_totop, Decimal(1250)), assign(kl_geblok, true)});
    // The editor still holds kl_totop and kl_geblok as they were when the edit began. Writing back
    // the whole row would undo the update above, so only kl_tel may be written.
    editor.record().set(kl_tel, "09 223 45 67");
    ASSERT_TRUE(editor.nvSave());
    const db::Row stored = customer("000001");
    EXPECT_EQ(stored[kl_tel], "09 223 45 67");
    EXPECT_EQ(stored[kl_totop], Decimal(1250));
    EXPECT_TRUE(stored[kl_geblok]);
}

// Each case puts documents in place and names the one refusal expected. Where two kinds are
// present the message shows which guard runs first: invoices come before orders, and orders before
// delivery notes.
TEST_F(CustomerRecord, TheFirstOfTheGuardsThatFindsSomethingRefusesTheDelete)
{
    const auto withOrder = [&] {
        ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "1").set(f_hopx::ho_klt, "000001"));
    };
    const auto withNote = [&] {
        ctx.db.insert(db::Row(f_hlpx::table).set(f_hlpx::hl_nrl, "1").set(f_hlpx::hl_klt, "000001"));
    };
    const auto withInvoice = [&] {
        ctx.db.insert(
            db::Row(f_hfpx::table).set(f_hfpx::hf_doc, "F").set(f_hfpx::hf_nr, "1").set(f_hfpx::hf_klt, "000001"));
    };
    const auto withHistory = [&] {
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(f_fhhpx::fhh_doc, "F")
                          .set(f_fhhpx::fhh_nr, "1")
                          .set(f_fhhpx::fhh_klt, "000001"));
    };
    // Returns a function that runs later, when the parameter year no longer exists, so year is
    // captured by value. It also sets the book year, without which the bookings are not looked at.
    const auto bookedIn = [&](int year) {
        return [&, year] {
            ctx.ms.ms_lbj = "2026";
            ctx.db.insert(db::Row(hipx::table)
                              .set(hipx::hi_bkj, Decimal(year))
                              .set(hipx::hi_cde, "K")
                              .set(hipx::hi_drk, "000001"));
        };
    };
    // With book year 2026 a booking of 2026 gets a message of its own, 2021 is the oldest year
    // that still refuses (2026 - 5), and 2020 lets the customer go. An empty refusal means the
    // delete must succeed.
    const struct {
        std::vector<std::function<void()>> present;
        QString refusal;
    } cases[] = {
        {{withNote}, "Deze klant heeft nog zendnotas"},
        {{withOrder, withInvoice}, "Deze klanten heeft nog facturen"},
        {{withOrder, withNote}, "Deze klant heeft nog orders"},
        {{withHistory}, "Er zijn reeds facturen gemaakt op deze klant"},
        {{bookedIn(2026)}, "Deze klant heeft afgelopen jaar nog boekingen verricht!"},
        {{bookedIn(2021)}, "Deze klant heeft de afgelopen 5 jaar nog boekingen verricht!"},
        {{bookedIn(2020)}, ""},
    };
    for (const auto& example : cases) {
        // Clears what the previous case left, or an earlier guard could answer for this one. The
        // customer goes too, since a refused delete leaves him in place and addCustomer uses the
        // same code again.
        for (const db::Table* documents :
             {&f_hopx::table, &f_hlpx::table, &f_hfpx::table, &f_fhhpx::table, &hipx::table})
            ctx.db.remove(*documents, db::Expr());
        ctx.db.remove(table, db::Expr());
        addCustomer("000001");
        for (const auto& add : example.present)
            add();
        // Drops texts collected so far, because the comparison below expects exactly the question
        // and the refusal, in that order.
        prompt.takeTexts();
        EXPECT_EQ(remove("000001"), example.refusal.isEmpty()) << example.refusal.toStdString();
        // The customer's guards come after the question.
        QStringList told{"Wilt u zeker dit record schrappen"};
        if (!example.refusal.isEmpty())
            told << example.refusal;
        EXPECT_EQ(prompt.takeTexts(), told);
    }

    // Without a book year the bookings never keep a customer.
    ctx.ms.ms_lbj = "";
    addCustomer("000002");
    ctx.db.insert(
        db::Row(hipx::table).set(hipx::hi_bkj, Decimal(2026)).set(hipx::hi_cde, "K").set(hipx::hi_drk, "000002"));
    EXPECT_TRUE(remove("000002"));
}

TEST_F(CustomerRecord, ADeleteTakesItsAddressesContactsPricesAndHistoryAndLeavesVisitsAndLog)
{
    addCustomer("000001");
    addCustomer("000002", "ANDERE");
    addAddress("000001", "000020", "WERF GENT");
    addAddress("000002", "000020", "WERF BRUGGE");
    addContact("000001", "000020", "JAN");
    ctx.db.insert(db::Row(f_oprpx::table).set(f_oprpx::op_klt, "000001").set(f_oprpx::op_art, "KABEL"));
    // A history line without its header in f_fhhpx: with a header the delete would be refused, as
    // the withHistory case shows.
    ctx.db.insert(db::Row(f_fhpx::table).set(f_fhpx::fh_klt, "000001").set(f_fhpx::fh_nrf, "1"));
    ctx.db.insert(db::Row(bezoeken::table).set(bezoeken::bz_klant, "000001").set(bezoeken::bz_det, "000020"));
    ctx.db.insert(db::Row(klant_log::table).set(klant_log::kl_klant, "000001").set(klant_log::kl_det, "000020"));

    ASSERT_TRUE(remove("000001"));
    EXPECT_EQ(count(table), 1);
    // The address left is that of customer 000002, who has one under the same address code; the
    // delete must select by owner.
    EXPECT_EQ(count(f_kapx::table), 1);
    EXPECT_EQ(count(f_kppx::table), 0);
    EXPECT_EQ(count(f_oprpx::table), 0);
    EXPECT_EQ(count(f_fhpx::table), 0);
    EXPECT_EQ(count(bezoeken::table), 1);
    EXPECT_EQ(count(klant_log::table), 1);
}

TEST_F(CustomerRecord, ACopyHasNoCreditAmountsAndTakesTheAddressesAndContacts)
{
    addCustomer("000001");
    // The five totals start out different from zero, so the zeros expected in the copy prove that
    // they were reset and not merely empty.
    ctx.db.update(table, kl_cod == "000001",
                  {assign(kl_totop, Decimal(100)), assign(kl_totvv, Decimal(20)), assign(kl_totord, Decimal(30)),
                   assign(kl_totlvb, Decimal(40)), assign(kl_totfak, Decimal(50)), assign(kl_limiet, Decimal(5000)),
                   assign(kl_datv, QDate(2026, 1, 5)), assign(kl_datc, QDate(2020, 1, 1))});
    // addCustomer wrote the row without going through the editor, so number 1 is registered by
    // hand; the copy is expected to get 000002.
    RegisterKey(ctx, "KLT", 1);
    addAddress("000001", "000020", "WERF GENT");
    addAddress("000001", "000040", "MAGAZIJN");
    addContact("000001", "000020", "JAN");
    ctx.db.insert(db::Row(f_oprpx::table).set(f_oprpx::op_klt, "000001").set(f_oprpx::op_art, "KABEL"));

    editor.showExact("000001");
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(editor.nvCopy());
    // Read from the database without a call of nvSave: nvCopy has already stored the copy and
    // moved the editor to it.
    const db::Row copy = customer("000002");
    EXPECT_EQ(editor.key(), "000002");
    for (const db::NumberField* amount : {&kl_totop, &kl_totvv, &kl_totord, &kl_totlvb, &kl_totfak})
        EXPECT_EQ(copy[*amount], Decimal()) << amount->name;
    // The credit limit is an agreed setting rather than a running total, and is copied. The
    // creation date becomes the day of the copy, and kl_datv is emptied.
    EXPECT_EQ(copy[kl_limiet], Decimal(5000));
    EXPECT_EQ(copy[kl_datc], QDate(2026, 6, 15));
    EXPECT_EQ(copy[kl_datv], QDate());
    EXPECT_EQ(copy[kl_userw], "ANN");
    EXPECT_EQ(count(f_kapx::table, f_kapx::ka_ref == "000002"), 2);
    EXPECT_EQ(ctx.db.lookup(f_kapx::tag::adres, {"000002", "000040"}, f_kapx::ka_nam), "MAGAZIJN");
    // The contact keeps the stamp of the original row, whereas the customer copy above got that of
    // the current user.
    EXPECT_EQ(ctx.db.lookup(f_kppx::tag::klant, {"000002", "000020"}, f_kppx::kp_userw), "BOB");
    // Prices are not copied, though a delete does remove them with their customer.
    EXPECT_EQ(count(f_oprpx::table, f_oprpx::op_klt == "000002"), 0);
    EXPECT_EQ(count(f_kapx::table, f_kapx::ka_ref == "000001"), 2);
}

// One row serves the whole test, so later steps build on earlier ones; the mandate number, for
// example, comes from the kl_cod set at the start.
TEST_F(CustomerRecord, FieldsThatBringOthersAlong)
{
    db::Row row(table);
    row.set(kl_cod, "000001").set(kl_nam, "MAES").set(kl_namext, "MAES BVBA");
    // fillInvoicingName leaves a name that is already there, while nameChanged replaces it.
    fillInvoicingName(row);
    EXPECT_EQ(row[kl_namext], "MAES BVBA");
    nameChanged(row);
    EXPECT_EQ(row[kl_namext], "MAES");

    row.set(kl_email, "info@maes.be").set(kl_email_facturen, "boekhouding@maes.be");
    // The empty reminder address takes over the general one; the invoice address, already filled,
    // stays.
    emailChanged(row);
    EXPECT_EQ(row[kl_email_rappels], "info@maes.be");
    EXPECT_EQ(row[kl_email_facturen], "boekhouding@maes.be");

    // Another prefix makes the last check meaningless; the same one leaves it.
    row.set(kl_rvn2, Decimal(2)).set(kl_rvdat2, QDate(2026, 6, 1)).set(kl_eeg, "BE").set(kl_lnd, "000020");
    countryChosen(ctx, row);
    EXPECT_EQ(row[kl_rvn2], Decimal(2));
    // Country 000040 brings prefix NL in place of BE, and with that change the result and date of
    // the last check are cleared. An empty country empties the prefix as well.
    row.set(kl_lnd, "000040");
    countryChosen(ctx, row);
    EXPECT_EQ(row[kl_eeg], "NL");
    EXPECT_EQ(row[kl_rvn2], Decimal());
    EXPECT_EQ(row[kl_rvdat2], QDate());
    row.set(kl_lnd, "");
    countryChosen(ctx, row);
    EXPECT_EQ(row[kl_eeg], "");

    // A commission of zero counts as a value: choosing this agent replaces the 5 percent on the
    // customer by 0.
    ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "000077").set(agpx::ag_rvn1, Decimal()));
    row.set(kl_kom, Decimal(5)).set(kl_agt, "000077");
    agentChosen(ctx, row);
    EXPECT_EQ(row[kl_kom], Decimal());

    // The second type depends on the first, so choosing a type empties it.
    row.set(kl_typ, "000020").set(kl_typ2, "000040");
    typeChosen(row);
    EXPECT_EQ(row[kl_typ2], "");

    // Fills the customer's code and CORE into an empty mandate number and kind; the second call,
    // with both filled, must change nothing.
    mandateDated(row);
    EXPECT_EQ(row[kl_dom_mandaat_nr], "000001");
    EXPECT_EQ(row[kl_dom_soort], "CORE");
    row.set(kl_dom_mandaat_nr, "M-7").set(kl_dom_soort, "B2B");
    mandateDated(row);
    EXPECT_EQ(row[kl_dom_mandaat_nr], "M-7");
    EXPECT_EQ(row[kl_dom_soort], "B2B");

    // Nothing but a code and a description is given for this payment term, and choosing it turns
    // kl_vznpr from G into B.
    ctx.db.insert(db::Row(bwpx::table).set(bwpx::bw_cod, "000099").set(bwpx::bw_oms, "Rembours 8 dagen"));
    row.set(kl_vznpr, "G").set(kl_bvw, "000099");
    paymentTermChosen(ctx, row);
    EXPECT_EQ(row[kl_vznpr], "B");
}

} // namespace
} // namespace orbelin::test
