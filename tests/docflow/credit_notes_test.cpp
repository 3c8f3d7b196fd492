/*
 * Turns return slips into credit notes in three ways: one slip at a time with RetKn, in a run with
 * creditReturnSlips, and into an existing credit note with takeOverSlips, which restoreTakenSlips
 * undoes. The tests write slips straight into the header, section and line tables, convert them,
 * then read back the K documents and check whether the slip still stands. Answers to prompts are
 * queued before the call that asks for them. RetKn and the run word their texts and choose the
 * header's hf_imp differently, so their expected values are not interchangeable.
 */
#include "docflow/credit_notes.h"

#include "docflow/invoicing.h"
#include "flow_fixture.h"
#include "schema/f_drpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_rrpx.h"

namespace orbelin::test {
namespace {

using namespace f_hrpx;
using namespace f_drpx;

class CreditNotes : public FlowTest {
protected:
    // Writes the header, one section "000020" and `lines` article lines of quantity 2. With 0
    // lines the section stays empty for a test to fill. The returned row is the header, which a
    // test can change and save again.
    db::Row addSlip(const QString& number, const QString& customer, int lines = 1)
    {
        db::Row slip(f_hrpx::table);
        slip.set(hr_nr, number)
            .set(hr_klt, customer)
            .set(hr_naam, "Klant " + customer)
            .set(hr_dat, QDate(2024, 3, 5))
            .set(hr_mnt, "EUR")
            .set(hr_taal, "N")
            .set(hr_stbtw, "3")
            .set(hr_imp, "700000");
        ctx.db.insert(slip);
        ctx.db.insert(db::Row(f_rrpx::table).set(f_rrpx::rr_nr, number).set(f_rrpx::rr_rnr, "000020"));
        for (int line = 1; line <= lines; ++line)
            addSlipLine(number, line, 2);
        return slip;
    }

    // The position becomes a code in steps of 20, so `at` 2 gives "000040". Quantity 0 makes a
    // text line: no article, and "Tekst" as its description.
    void addSlipLine(const QString& slip, int at, const Decimal& quantity, const QString& section = "000020")
    {
        const QString code = NullLead(Decimal(20 * at), 6);
        ctx.db.insert(db::Row(f_drpx::table)
                          .set(dr_nr, slip)
                          .set(dr_rub, section)
                          .set(dr_det, code)
                          .set(dr_key, slip + section + code)
                          .set(dr_grc, "KB")
                          .set(dr_art, quantity.isZero() ? "" : "X1")
                          .set(dr_oms, quantity.isZero() ? "Tekst" : "Retour")
                          .set(dr_aant, quantity)
                          .set(dr_vkp, 10)
                          .set(dr_imp, "700200"));
    }

    // An empty result means that the conversion removed the slip's header.
    std::optional<db::Row> slip(const QString& number) { return ctx.db.find(f_hrpx::tag::code, {number}); }

    CreditRunResult run(const QString& kind = "M")
    {
        return creditReturnSlips(ctx, {.creditDate = QDate(2026, 6, 30), .kind = kind});
    }
};

TEST_F(CreditNotes, RetKnCreditsEveryLineOfTheSlipAndRemovesIt)
{
    db::Row returned = addSlip("00000123", "000001", 1);
    returned.set(hr_ref, "RMA 4").set(hr_vermind, Decimal(3));
    ctx.db.save(returned);
    addSlipLine("00000123", 2, 0);
    // RetKn takes two answers here; the refusal on a locked slip below needs just one.
    prompt.willAnswer({Answer::Yes, Answer::No});
    const MadeDocument made = RetKn(ctx, "00000123");
    ASSERT_EQ(made.number, "00000001");
    // RetKn strips the leading zeros from the slip number and copies the text line too, which the
    // run leaves out.
    EXPECT_EQ(invoiceLines("00000001", "K"),
              (QStringList{"000020 Retourbon nr 123 van 05.03.24", "000040 Referentie klant : RMA 4",
                           "000060 " + QString(42, '-'), "000080 Retour 2", "000100 Tekst"}));
    // Read before the second slip is credited, while this is the sole K document, so front() can
    // be no other.
    const db::Row credit = invoices("K").front();
    EXPECT_EQ(credit[f_hfpx::hf_oms], "CREDITNOTA VAN RETOURBON 123");
    EXPECT_EQ(credit[f_hfpx::hf_vermind], 3);
    EXPECT_EQ(credit[f_hfpx::hf_imp], "700000");
    EXPECT_FALSE(credit[f_hfpx::hf_stock]);
    EXPECT_FALSE(slip("00000123"));

    addSlip("00000124", "000001", 1);
    db::Row french = *slip("00000124");
    french.set(hr_taal, "F");
    ctx.db.save(french);
    prompt.willAnswer({Answer::Yes, Answer::No});
    const QString second = RetKn(ctx, "00000124").number;
    // This slip has no reference, and its code "000040" is skipped rather than reused: the dashes
    // keep "000060".
    EXPECT_EQ(invoiceLines(second, "K").mid(0, 2),
              (QStringList{"000020 Note de retour 124 de 05.03.24", "000060 " + QString(42, '-')}));
}

TEST_F(CreditNotes, RetKnRefusesASlipThatSomeoneEdits)
{
    addSlip("00000001", "000001");
    TestUser bob(firm);
    // Bob's lock has to outlive the RetKn call, hence the named variable although nothing reads
    // it.
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hrpx::tag::code, {"00000001"}));
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(RetKn(ctx, "00000001").number, "");
    EXPECT_EQ(prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_TRUE(slip("00000001"));
}

TEST_F(CreditNotes, TheRunGroupsSlipsPerCustomerAndDeletesEachWithItsCreditNote)
{
    addCustomer("000001", "M", "A");
    addSlip("00000007", "000001", 1);
    db::Row second = addSlip("00000009", "000001", 1);
    second.set(hr_ref, "R9");
    ctx.db.save(second);
    // The run drops this text line: the expected list ends at "000160 Retour 2". The line of 5
    // below is not credited either, yet slip 9 is deleted.
    addSlipLine("00000009", 2, 0);
    addSlipLine("00000009", 3, 5, "000040"); // a section that the slip does not have
    // Slip 10 ends up with nothing but a text line, so it yields no credit and must survive the
    // run.
    addSlip("00000010", "000001", 0);
    addSlipLine("00000010", 1, 0);
    const CreditRunResult result = run();
    ASSERT_EQ(result.creditNotes, QStringList{"00000001"});
    EXPECT_EQ(prompt.lastText(), "De creditnotas zijn aangemaakt!");
    // Codes run on across both slips, with a blank line "000080" between them. Unlike in RetKn,
    // slip numbers keep their zeros, and without a reference the dashes move up to "000040".
    EXPECT_EQ(invoiceLines("00000001", "K"),
              (QStringList{"000020 Retourbon nr 00000007 van 05.03.24", "000040 " + QString(42, '-'), "000060 Retour 2",
                           "000080", "000100 Retourbon nr 00000009 van 05.03.24", "000120 Uw Referentie : R9",
                           "000140 " + QString(42, '-'), "000160 Retour 2"}));
    const db::Row credit = invoices("K").front();
    EXPECT_EQ(credit[f_hfpx::hf_oms], "KREDIETNOTA VAN RETOURBON 7");
    // One credit note covers slips 7 and 9, but its header names the first.
    EXPECT_EQ(credit[f_hfpx::hf_bonnr], "00000007");
    // The run's header carries the 700200 of the slip lines, where RetKn took the 700000 of the
    // slip header.
    EXPECT_EQ(credit[f_hfpx::hf_imp], "700200");
    EXPECT_EQ(credit[f_hfpx::hf_dat], QDate(2026, 6, 30));
    EXPECT_FALSE(slip("00000007"));
    EXPECT_FALSE(slip("00000009"));
    EXPECT_TRUE(slip("00000010"));
}

// "A" joins slips even when hr_levad differs, "L" splits on it, and "E" gives one credit note per
// slip. A different currency or hr_vermind splits even under "A".
TEST_F(CreditNotes, TheRunStartsANewCreditNoteWhereTheSlipsDiffer)
{
    struct Case {
        const char* perNote;
        std::function<void(db::Row&)> second;
        int credits;
    };
    const std::vector<Case> cases{
        {"A", [](db::Row& s) { s.set(hr_levad, "000002"); }, 1},
        {"L", [](db::Row& s) { s.set(hr_levad, "000002"); }, 2},
        {"L", [](db::Row&) {}, 1},
        {"E", [](db::Row&) {}, 2},
        {"A", [](db::Row& s) { s.set(hr_mnt, "USD"); }, 2},
        {"A", [](db::Row& s) { s.set(hr_vermind, Decimal(2)); }, 2},
    };
    int customer = 0;
    for (const Case& each : cases) {
        // A fresh customer per case keeps the cases apart. Customer 1 becomes "000001" with slips
        // "00000101" and "00000102", and the run is limited to that code.
        const QString code = NullLead(Decimal(++customer), 6);
        addCustomer(code, "M", each.perNote);
        addSlip(code + "01", code);
        db::Row second = addSlip(code + "02", code);
        each.second(second);
        ctx.db.save(second);
        EXPECT_EQ(creditReturnSlips(ctx, {.customer = code}).creditNotes.size(), each.credits) << customer;
    }
}

// Four slips stay for different reasons: a customer of another frequency, a customer without a
// record, the reference "//", and a lock held by another user.
TEST_F(CreditNotes, TheRunLeavesSlipsThatAreNotDueHeldBackOrBeingEdited)
{
    addCustomer("000001", "M");
    addCustomer("000002", "W");
    addSlip("00000001", "000001");
    addSlip("00000002", "999999");
    db::Row held = addSlip("00000003", "000002");
    held.set(hr_ref, "//");
    ctx.db.save(held);
    addSlip("00000004", "000002");
    TestUser bob(firm);
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hrpx::tag::code, {"00000004"}));

    const CreditRunResult result = run("W");
    EXPECT_TRUE(result.creditNotes.isEmpty());
    // Four slips stay but one is counted, so being left behind does not by itself make a slip
    // passed over.
    EXPECT_EQ(result.passedOver, 1);
    EXPECT_EQ(prompt.lastText(), "Er zijn geen retourbons aanwezig!");
    for (const QString left : {"00000001", "00000002", "00000003", "00000004"})
        EXPECT_TRUE(slip(left));
}

TEST_F(CreditNotes, TakingSlipsIntoACreditNoteAndUndoingIt)
{
    addSlip("00000001", "000001", 2);
    addSlip("00000002", "000001", 1);
    db::Row credit(f_hfpx::table);
    credit.set(f_hfpx::hf_doc, "K")
        .set(f_hfpx::hf_nr, "00000005")
        .set(f_hfpx::hf_klt, "000001")
        .set(f_hfpx::hf_mnt, "EUR");
    ctx.db.insert(credit);
    // The credit note already has line "000020", so the slips' lines must continue at "000040".
    // The comparison skips this first line with mid(1).
    ctx.db.insert(db::Row(f_dfpx::table)
                      .set(f_dfpx::df_doc, "K")
                      .set(f_dfpx::df_nr, "00000005")
                      .set(f_dfpx::df_rnr, "000020")
                      .set(f_dfpx::df_det, "000020"));
    EXPECT_EQ(slipsToTakeOver(ctx, credit), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(takeOverSlips(ctx, credit, {"00000001", "00000002"}), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(invoiceLines("00000005", "K").mid(1),
              (QStringList{"000040 RETOURBON : 1 - 05.03.24", "000060 " + QString(42, '-'), "000080 Retour 2",
                           "000100 Retour 2", "000120", "000140 RETOURBON : 2 - 05.03.24", "000160 " + QString(42, '-'),
                           "000180 Retour 2"}));
    EXPECT_TRUE(slipsToTakeOver(ctx, credit).isEmpty());

    restoreTakenSlips(ctx, "00000005");
    EXPECT_EQ(slipsToTakeOver(ctx, credit), (QStringList{"00000001", "00000002"}));
    // Undoing must also clear the dr_uitgele mark on the slip lines, not just offer the slips
    // again.
    EXPECT_EQ(ctx.db.count(db::Query(f_drpx::table).where(dr_uitgele == true)), 0);
}

} // namespace
} // namespace orbelin::test
