/*
 * Runs delivery notes through every route to an invoice: the batch run over many customers,
 * LevFakt for one chosen note, and the taking over of notes into an invoice that exists already,
 * with its undoing. A test stores customers and notes, queues the answers the user would give,
 * calls the function and reads invoices, lines, notes and history back from the same database. A
 * billed note is removed, so a note that can still be found counts as not billed. Answers must be
 * queued before the call that asks for them, and edit locks are taken through a second user with a
 * database handle of their own.
 */
#include "docflow/invoicing.h"

#include "flow_fixture.h"
#include "schema/f_kapx.h"
#include "schema/f_rfpx.h"

namespace orbelin::test {
namespace {

using namespace f_hfpx;
using namespace f_hlpx;

class InvoicingRun : public FlowTest {
protected:
    InvoicingRunResult run(InvoicingRunOptions options = {})
    {
        // A default QDate is invalid, so a test that gives no date gets a fixed one, and what it
        // expects in hf_dat does not depend on the day it runs.
        if (!options.invoiceDate.isValid())
            options.invoiceDate = QDate(2026, 6, 30);
        return invoiceDeliveryNotes(ctx, options);
    }
};

TEST_F(InvoicingRun, PutsNotesWithEqualConditionsOnOneInvoiceAndRemovesThem)
{
    addCustomer("000001");
    db::Row first = addNote("00000012", "000001", 2);
    // The row from addNote is a copy in memory; without the save the run would not see the
    // reference or the 5 that has to reach hf_port.
    first.set(hl_ref, "REF-A").set(hl_port, Decimal(5));
    ctx.db.save(first);
    addNote("00000015", "000001", 1);
    // An older history row of note 12. If the run kept it there would be 4 rows at the end: this
    // one, two for the lines of note 12 and one for note 15. The test wants 3.
    ctx.db.insert(db::Row(ordhist::table).set(ordhist::or_levbon, "00000012").set(ordhist::or_aantal, 1));

    QStringList printed;
    // The removal is told while the notes are still there, not held back until they are gone.
    int notesWhenToldOfTheRemoval = -1;
    // The count is taken inside the notice itself, since after run() the notes are gone. The -1
    // keeps the first count if the text comes again, and makes the test fail if it never comes.
    prompt.whileNoticed = [&](const QString& text) {
        if (text == "Bezig met verwijderen gefactureerde zendnotas" && notesWhenToldOfTheRemoval < 0)
            notesWhenToldOfTheRemoval = int(ctx.db.count(db::Query(f_hlpx::table)));
    };
    const InvoicingRunResult result = run({.print = [&](const QString& number) { printed << number; }});
    EXPECT_EQ(notesWhenToldOfTheRemoval, 2);
    EXPECT_EQ(prompt.notices,
              QStringList({"Bezig met aanmaken facturen...", "Bezig met verwijderen gefactureerde zendnotas"}));

    ASSERT_EQ(result.invoices, QStringList{"00000001"});
    EXPECT_EQ(printed, result.invoices);
    EXPECT_EQ(prompt.lastText(), "De facturen zijn aangemaakt!");
    EXPECT_EQ(invoiceLines("00000001"),
              (QStringList{"000020 ZENDNOTA : 12 - 10.06.26", "000040 Uw Referentie : REF-A",
                           "000060 " + QString(42, '-'), "000080 Kabel 1", "000100 Kabel 1", "000120",
                           "000140 ZENDNOTA : 15 - 10.06.26", "000160 " + QString(42, '-'), "000180 Kabel 1"}));
    const db::Row invoice = invoices().front();
    // With several notes on one invoice, the header names the first of them, and the description
    // drops the leading zeros: 00000012 becomes 12.
    EXPECT_EQ(invoice[hf_bonnr], "00000012");
    EXPECT_EQ(invoice[hf_oms], "FACTUUR VAN LEVERINGSNOTA 12");
    EXPECT_EQ(invoice[hf_dat], QDate(2026, 6, 30));
    EXPECT_EQ(invoice[hf_imp], "700000");
    EXPECT_EQ(invoice[hf_port], 5);
    EXPECT_TRUE(invoice[hf_transkost]);
    EXPECT_TRUE(ctx.db.exists(f_rfpx::tag::code, {"F", "00000001", "000020"}));

    EXPECT_FALSE(note("00000012"));
    EXPECT_FALSE(note("00000015"));
    EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table)), 0);
    // The history of the notes names the invoice; the old row of the note is replaced.
    const auto history = ctx.db.rows(db::Query(ordhist::table));
    ASSERT_EQ(history.size(), 3U);
    for (const db::Row& row : history)
        EXPECT_EQ(row[ordhist::or_factuur], "00000001");
}

TEST_F(InvoicingRun, StartsANewInvoiceForOtherConditionsAndForEachNoteWhenTheCustomerWantsThat)
{
    // One customer with two notes that start out equal. The function changes the second note
    // before the run, and the last field is the number of invoices that must come out.
    struct Case {
        const char* perNote;
        std::function<void(db::Row&)> second;
        int invoices;
    };
    // For a customer with A, a difference in hl_levad, hl_mnt, hl_kkon or hl_geen_programmatie
    // splits the notes, while one in hl_pj and hl_stbtw does not. With E or L even two equal notes
    // are billed apart.
    const std::vector<Case> cases{
        {"A", [](db::Row&) {}, 1},
        {"A", [](db::Row& note) { note.set(hl_levad, "000002"); }, 2},
        {"A", [](db::Row& note) { note.set(hl_mnt, "USD"); }, 2},
        {"A", [](db::Row& note) { note.set(hl_kkon, Decimal(2)); }, 2},
        {"A", [](db::Row& note) { note.set(hl_geen_programmatie, true); }, 2},
        {"A", [](db::Row& note) { note.set(hl_pj, "PRJ").set(hl_stbtw, "0"); }, 1},
        {"E", [](db::Row&) {}, 2},
        {"L", [](db::Row&) {}, 2},
    };
    int customer = 0;
    for (const Case& each : cases) {
        // The third case gets customer 000003 with notes 00000301 and 00000302, so no two cases
        // share a customer or a note number.
        const QString code = NullLead(Decimal(++customer), 6);
        addCustomer(code, "M", each.perNote);
        addNote(code + "01", code);
        db::Row second = addNote(code + "02", code);
        each.second(second);
        ctx.db.save(second);
        // Invoices of earlier cases stay in the database, so only the increase belongs to this
        // case.
        const std::size_t before = invoices().size();
        run({.customer = code});
        EXPECT_EQ(invoices().size() - before, std::size_t(each.invoices)) << customer;
        prompt.takeTexts();
    }
}

TEST_F(InvoicingRun, TakesTheCustomersWhoseFrequencyIsDue)
{
    addCustomer("00000W", "W");
    addCustomer("00000H", "H");
    addCustomer("00000M", "M");
    addCustomer("000000", "");
    // Each kind takes in more than the one before: W bills customer W alone, H bills W and H, and
    // M bills all four, including the customer without a frequency.
    for (const QString kind : {"W", "H", "M"}) {
        // Removes the notes the previous kind left open; they would otherwise turn up in the list
        // of what is left.
        ctx.db.discard(f_hlpx::table, hl_nrl != "");
        for (const QString customer : {"00000W", "00000H", "00000M", "000000"})
            addNote(customer.right(1) + kind + "000001", customer);
        run({.kind = kind});
        QStringList left;
        // Sorted by note number, which begins with the last character of the customer code. That
        // puts 0 before H and H before M, the order of the expected lists.
        for (const db::Row& open : ctx.db.rows(db::Query(f_hlpx::table).orderBy(f_hlpx::tag::code)))
            left << open[hl_klt];
        const QStringList expected = kind == "W"   ? QStringList{"000000", "00000H", "00000M"}
                                     : kind == "H" ? QStringList{"000000", "00000M"}
                                                   : QStringList{};
        EXPECT_EQ(left, expected) << kind.toStdString();
        prompt.takeTexts();
    }
}

TEST_F(InvoicingRun, LeavesOutBackOrdersEmptyLinesHeldBackNotesAndNotesOfUnknownCustomers)
{
    addCustomer("000001");
    // A count of 0 gives a note without lines, so that the calls below can set them one by one:
    // first the line, then the quantity delivered, then the quantity still to come.
    addNote("00000001", "000001", 0);
    addNoteLine("00000001", 1, 2);
    addNoteLine("00000001", 2, 0, 3);     // waits for its back order
    addNoteLine("00000001", 3, 0, 0);     // a text
    addNoteLine("00000001", 4, 0, 0, ""); // nothing at all
    addNote("00000002", "000001", 0);
    addNoteLine("00000002", 1, 0, 4); // nothing to bill
    db::Row held = addNote("00000003", "000001");
    // This reference is what holds note 3 back; its customer exists and its date is within the
    // limit.
    held.set(hl_ref, "//wacht");
    ctx.db.save(held);
    // Customer 999999 is not stored. The run leaves such a note open, whereas LevFakt does invoice
    // one.
    addNote("00000004", "999999");
    // The other notes carry the default date, 10 June 2026, which is before the limit of 15 June.
    // This one is after it and has to wait.
    addNote("00000005", "000001", 1, QDate(2026, 6, 20));

    run({.upTo = QDate(2026, 6, 15)});

    ASSERT_EQ(invoices().size(), 1U);
    EXPECT_EQ(invoiceLines("00000001"), (QStringList{"000020 ZENDNOTA : 1 - 10.06.26", "000040 " + QString(42, '-'),
                                                     "000060 Kabel 2", "000080 Kabel"}));
    for (const QString left : {"00000002", "00000003", "00000004", "00000005"})
        EXPECT_TRUE(note(left)) << left.toStdString();
    EXPECT_FALSE(note("00000001"));
}

TEST_F(InvoicingRun, WritesTheTownOfTheDeliveryAddressAndTellsWhenThereIsNothing)
{
    addCustomer("000001");
    ctx.db.insert(
        db::Row(f_kapx::table).set(f_kapx::ka_ref, "000001").set(f_kapx::ka_cod, "000003").set(f_kapx::ka_gem, "Gent"));
    db::Row delivered = addNote("00000001", "000001");
    // The delivery address selects the f_kapx row with the town Gent, and language F turns the
    // heading from ZENDNOTA into NOTE D'ENVOI. The town comes directly below the heading.
    delivered.set(hl_levad, "000003").set(hl_taal, "F");
    ctx.db.save(delivered);
    run();
    EXPECT_EQ(invoiceLines("00000001").mid(0, 2), (QStringList{"000020 NOTE D'ENVOI : 1 - 10.06.26", "000040 Gent"}));

    prompt.takeTexts();
    // The first run billed the only note, so this one finds nothing. The message differs when the
    // run was limited to one customer.
    run();
    EXPECT_EQ(prompt.lastText(), "Er zijn geen leveringsnotas!");
    run({.customer = "000001"});
    EXPECT_EQ(prompt.lastText(), "Er zijn geen leveringsnotas van deze klant!");
}

TEST_F(InvoicingRun, PassesOverANoteThatSomeoneEditsAndBillsItInALaterRun)
{
    addCustomer("000001");
    addCustomer("000002");
    addNote("00000001", "000001");
    addNote("00000002", "000002");
    TestUser bob(firm);
    {
        // The lock lasts until the end of this block. The run inside it must pass the note over,
        // and the run after it finds the note free.
        const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hlpx::tag::code, {"00000001"}));
        ASSERT_TRUE(editing);
        const InvoicingRunResult result = run();
        EXPECT_EQ(result.passedOver, 1);
        // The note passed over uses up no number: the invoice of customer 000002 gets 00000001.
        EXPECT_EQ(result.invoices, QStringList{"00000001"});
        EXPECT_TRUE(note("00000001"));
    }
    run();
    EXPECT_FALSE(note("00000001"));
    // Each entry is a note number with a line number. One entry per note shows that the second run
    // did not bill note 2 again.
    EXPECT_EQ(billedNotes(), (QStringList{"00000001/000020", "00000002/000020"}));
}

TEST_F(InvoicingRun, ShowsProgressAndKeepsWhatItMadeWhenStopped)
{
    for (const QString customer : {"000001", "000002", "000003"}) {
        addCustomer(customer);
        addNote(customer + "00", customer);
    }
    // Stopping undoes nothing: the invoices of the first two customers remain, and the note of the
    // third stays open for a later run.
    prompt.willStopAt(2);
    const InvoicingRunResult result = run();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.invoices.size(), 2);
    EXPECT_EQ(prompt.progressTitles, QStringList{"Aanmaken facturen uit leveringsnotas"});
    EXPECT_TRUE(note("00000300"));
}

// Covers work on notes named by number, where the user is asked and gets a refusal as a text.
class SingleNote : public FlowTest {};

TEST_F(SingleNote, LevFaktInvoicesADailyCustomerAndRefusesAMonthlyOne)
{
    addCustomer("000001", "W");
    addCustomer("000002", "M");
    db::Row daily = addNote("00001234", "000001", 0, QDate(2008, 3, 5));
    daily.set(hl_taal, "F").set(hl_ref, "PO 7");
    ctx.db.save(daily);
    addNoteLine("00001234", 1, 2);
    addNoteLine("00001234", 2, 0, 5);
    addNote("00000002", "000002");
    addNote("00000003", "999999");

    // The Yes lets the invoice be made; the No is the answer about printing and comes back as
    // made.print being false.
    prompt.willAnswer({Answer::Yes, Answer::No});
    const MadeDocument made = LevFakt(ctx, "00001234");
    EXPECT_EQ(made.number, "00000001");
    EXPECT_FALSE(made.print);
    // LevFakt words its headings differently from the batch run, and the line with 0 delivered and
    // 5 still to come is left off.
    EXPECT_EQ(invoiceLines("00000001"),
              (QStringList{"000020 Note de livraison 1234 de 05.03.08", "000040 Référence client: PO 7",
                           "000060 " + QString(42, '-'), "000080 Kabel 2"}));
    EXPECT_EQ(invoices().front()[hf_oms], "FACTUUR VAN LEVERINGSNOTA 1234");
    EXPECT_FALSE(note("00001234"));
    // The back order has its history row with the invoice, but no invoice line.
    EXPECT_EQ(ctx.db.count(db::Query(ordhist::table).where(ordhist::or_factuur == "00000001")), 2);

    // The customer's frequency M stands in the way here. The refusal shows as an empty number and
    // a text.
    EXPECT_TRUE(LevFakt(ctx, "00000002").number.isEmpty());
    EXPECT_EQ(prompt.lastText(), "Onmogelijk om een factuur aan te maken");
    prompt.willAnswer({Answer::Yes, Answer::No});
    EXPECT_FALSE(LevFakt(ctx, "00000003").number.isEmpty());
}

TEST_F(SingleNote, LevFaktRefusesANoteThatSomeoneEdits)
{
    addCustomer("000001", "W");
    addNote("00000001", "000001");
    TestUser bob(firm);
    // Held to the end of the test, so LevFakt meets the lock even though the user has said Yes. No
    // invoice may be left behind by the attempt.
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(f_hlpx::tag::code, {"00000001"}));
    prompt.willAnswer(Answer::Yes);
    EXPECT_TRUE(LevFakt(ctx, "00000001").number.isEmpty());
    EXPECT_EQ(prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_TRUE(note("00000001"));
    EXPECT_TRUE(invoices().empty());
}

TEST_F(SingleNote, TakingNotesIntoAnInvoiceContinuesItsLinesAndUndoingItBringsThemBack)
{
    addCustomer("000001");
    addNote("00000001", "000001", 2);
    addNote("00000002", "000001", 1);
    // Belongs to another customer, so it must not be among the notes offered for the invoice of
    // 000001.
    addNote("00000003", "000002", 1);
    db::Row marked = addNoteLine("00000002", 2, 4);
    marked.set(f_dlpx::dl_uitgelev, true);
    ctx.db.save(marked);
    ctx.db.insert(db::Row(f_dfpx::table)
                      .set(f_dfpx::df_doc, "F")
                      .set(f_dfpx::df_nr, "00000049")
                      .set(f_dfpx::df_det, "000020")
                      .set(f_dfpx::df_bonnr, "00000002")
                      .set(f_dfpx::df_bonrub, "000020")
                      .set(f_dfpx::df_bondet, "000040"));
    ctx.db.insert(db::Row(ordhist::table).set(ordhist::or_levbon, "00000001").set(ordhist::or_aantal, 1));

    db::Row invoice(f_hfpx::table);
    invoice.set(hf_doc, "F").set(hf_nr, "00000050").set(hf_klt, "000001").set(hf_mnt, "EUR").set(hf_taal, "N");
    ctx.db.insert(invoice);
    // The invoice has two lines of its own, with a gap between them. Lines taken over must go on
    // after the highest, 000100, and not fill the gap.
    for (const QString code : {"000020", "000100"})
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(f_dfpx::df_doc, "F")
                          .set(f_dfpx::df_nr, "00000050")
                          .set(f_dfpx::df_rnr, "000020")
                          .set(f_dfpx::df_det, code)
                          .set(f_dfpx::df_oms, "Eigen lijn"));

    EXPECT_EQ(notesToTakeOver(ctx, invoice), (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(takeOverNotes(ctx, invoice, {"00000001", "00000002"}), (QStringList{"00000001", "00000002"}));
    // Skips the invoice's own two lines. Note 2 brings in only one article line, because its line
    // of 4 is marked as billed.
    EXPECT_EQ(invoiceLines("00000050").mid(2),
              (QStringList{"000120", "000140 ZENDNOTA : 1 - 10.06.26", "000160 " + QString(42, '-'), "000180 Kabel 1",
                           "000200 Kabel 1", "000220", "000240 ZENDNOTA : 2 - 10.06.26", "000260 " + QString(42, '-'),
                           "000280 Kabel 1"}));
    EXPECT_FALSE(note("00000001"));
    EXPECT_EQ(ctx.db.count(db::Query(ordhist::table)), 0);
    EXPECT_TRUE(notesToTakeOver(ctx, invoice).isEmpty());

    // The user undoes the new invoice: its notes are open again, with their lines to be taken over.
    ctx.db.transaction([&] {
        // The notes come back before the invoice lines are removed, and both happen in one
        // transaction, so either both changes are stored or neither is.
        restoreTakenNotes(ctx, "00000050");
        ctx.db.remove(f_dfpx::table, f_dfpx::df_nr == "00000050");
    });
    EXPECT_EQ(notesToTakeOver(ctx, invoice), (QStringList{"00000001", "00000002"}));
    // The line that an earlier invoice billed stays marked, so that it is not billed twice.
    EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table).where(f_dlpx::dl_uitgelev == true)), 1);
    // One row for each of the two lines of the note, although only one row existed before it was
    // taken over.
    EXPECT_EQ(ctx.db.count(db::Query(ordhist::table).where(ordhist::or_levbon == "00000001")), 2);
}

TEST_F(SingleNote, UndoingASingleNoteInvoiceRestoresTheNoteAndItsHistory)
{
    addCustomer("000001", "W");
    addNote("00000001", "000001", 2);
    prompt.willAnswer({Answer::Yes, Answer::No});
    const QString invoice = LevFakt(ctx, "00000001").number;
    ASSERT_FALSE(invoice.isEmpty());
    // Only the note side is undone here; the invoice itself is not removed by the test.
    restoreTakenNotes(ctx, invoice);
    ASSERT_TRUE(note("00000001"));
    EXPECT_EQ(ctx.db.count(db::Query(f_dlpx::table).where(f_dlpx::dl_nrl == "00000001")), 2);
    const auto history = ctx.db.rows(db::Query(ordhist::table));
    ASSERT_EQ(history.size(), 2U);
    // While the note was invoiced its history named the invoice. An empty or_factuur shows that it
    // counts as open again.
    EXPECT_EQ(history.front()[ordhist::or_factuur], "");
}

} // namespace
} // namespace orbelin::test
