/*
 * Takes new records from the key entry to the first save and checks the rows, the hooks and the
 * last number of the series "TRA". In record mode the row is first written by nvSave, while in
 * field mode accepting the key already stores and locks it. The tests follow a drawn number
 * through use, refusal and undo, and let two users compete for one key. Copies, a record with a
 * second table and a customer made from an identity card follow the same idea: the result is there
 * as a whole or not at all.
 */
#include "dataentry/identity_card.h"
#include "record_editor_fixture.h"
#include "schema/klpx.h"
#include "schema/popx.h"

namespace orbelin::test {
namespace {

using RecordCreation = RecordEditorTest;
using namespace transp;

TEST_F(RecordCreation, InRecordModeNothingIsStoredBeforeTheSave)
{
    RecordEditor editor(ctx, recordMode());
    Witness witness(editor);
    ctx.appl.bevcre = true;

    ASSERT_TRUE(editor.nvNew());
    EXPECT_EQ(editor.status(), RecordStatus::KeyEntry);
    ASSERT_TRUE(editor.acceptKey(editor.key()));
    // nvNew stops at the key entry here, so afternew comes before SetKey; in the next test,
    // without key entry, it comes last. No step has a star, so none ran in a transaction.
    EXPECT_EQ(witness.takeCalls(), "beforenew afternew SetKey InitValues load! createdetail record_selected oncreate");
    EXPECT_TRUE(editor.creatie);
    EXPECT_EQ(rows(), 0);

    editor.record().set(tr_naam, "Post");
    ASSERT_TRUE(editor.nvSave());
    // savedata and storeviews share the transaction, and the steps after them run once it is
    // committed, when a failure can no longer roll it back. aftersave is absent on a creation.
    EXPECT_EQ(witness.takeCalls(),
              "controledata beforesave eventsave savedata* storeviews* afterCommit aftercreate autoevents");
    EXPECT_EQ(stored("000001")[tr_naam], "Post");
    EXPECT_EQ(editor.status(), RecordStatus::Browse);
    EXPECT_FALSE(editor.creatie || editor.nvtableempty());
}

TEST_F(RecordCreation, InFieldModeTheKeyIsClaimedAtOnceAndAnUndoLeavesNothing)
{
    DataFormOptions options = fieldMode();
    // Without key input nvNew accepts the proposed number itself and goes straight on to Edit.
    options.keys.allowkeyinput = false;
    // The undo below still removes the row, so taking back a creation does not need the delete
    // right.
    options.rights.allowdelete = false;
    RecordEditor editor(ctx, options);
    Witness witness(editor);

    ASSERT_TRUE(editor.nvNew());
    EXPECT_EQ(witness.takeCalls(), "beforenew SetKey InitValues load! createdetail oncreate afternew");
    EXPECT_EQ(editor.status(), RecordStatus::Edit);

    TestUser bob(firm);
    RecordEditor bobs(bob.ctx, fieldMode());
    bobs.nvNew();
    // The 1 becomes 000001, which the first editor has stored and locked although its user has
    // saved nothing yet.
    EXPECT_FALSE(bobs.acceptKey("1"));
    EXPECT_EQ(bob.prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_EQ(bobs.status(), RecordStatus::KeyEntry);
    bobs.discardChanges();

    ASSERT_TRUE(undo(editor));
    // Undoing a creation in field mode is a delete of the row, with nvUpdDel and deletedata in a
    // transaction. deletedata gets noUpdate true, so nothing is restocked.
    EXPECT_EQ(witness.takeCalls(), "beforeundo afterundo(new) nvUpdDel* deletedata* load! record_selected");
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(editor.nvNew());
    // The undo gave the number back, so the series proposes 000001 again.
    EXPECT_EQ(editor.key(), "000001");
}

TEST_F(RecordCreation, ADeclinedOrFailedCreationLeavesNoRow)
{
    RecordEditor editor(ctx, fieldMode());
    Witness witness(editor);
    ctx.appl.bevcre = true;
    editor.nvNew();
    // One answer for each of the three attempts at this key: No declines the first, then Yes goes
    // to the one that fails and to the one that succeeds.
    prompt.willAnswer({Answer::No, Answer::Yes, Answer::Yes});
    EXPECT_FALSE(editor.acceptKey("1"));
    EXPECT_EQ(prompt.lastText(), "Code bestaat niet, wenst u ze aan te maken");

    // The exception reaches the caller, but no row stays behind and the editor remains at the key
    // entry, so the same key can be tried again.
    witness.during["createdetail"] = [] { throw db::Error(db::Error::DiskFull); };
    EXPECT_THROW(editor.acceptKey("1"), db::Error);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(editor.status(), RecordStatus::KeyEntry);

    witness.during.clear();
    EXPECT_TRUE(editor.acceptKey("1"));
}

TEST_F(RecordCreation, TheSeriesFollowsWhatIsTyped)
{
    add("000007");
    add("000042");
    // A new number becomes the last one of the series, upwards as with 10 and 57, but also
    // downwards: after 500, typing 100 leaves 100. Opening an existing record, such as 42 after
    // 41, leaves the series alone, and so does a code like DHL, which is not filled up with zeros
    // either.
    const struct {
        int last;
        const char* typed;
        const char* key;
        bool creates;
        int lastAfterwards;
    } cases[] = {
        {10, "000011", "000011", true, 11}, {10, "57", "000057", true, 57},  {500, "100", "000100", true, 100},
        {10, "7", "000007", false, 10},     {41, "42", "000042", false, 42}, {10, "DHL", "DHL", true, 10},
    };
    for (const DataFormOptions& options : {recordMode(), fieldMode()}) {
        for (const auto& [last, typed, key, creates, lastAfterwards] : cases) {
            SCOPED_TRACE(typed);
            // Puts the series at the starting number of this case, since the case before may have
            // moved it.
            RegisterKey(ctx, "TRA", last);
            RecordEditor editor(ctx, options);
            ASSERT_TRUE(editor.nvNew() && editor.acceptKey(typed));
            EXPECT_EQ(editor.key(), key);
            EXPECT_EQ(editor.creatie, creates);
            EXPECT_EQ(lastNumber(), lastAfterwards);
            editor.discardChanges();
        }
    }
}

TEST_F(RecordCreation, AKeyThatAnotherUserHoldsIsRefusedAndGivesBackTheDrawnNumber)
{
    add("000001");
    for (const DataFormOptions& options : {recordMode(), fieldMode()}) {
        SCOPED_TRACE(options.recordMode() ? "record mode" : "field mode");
        // The series stands at 1, so the next nvNew draws 000002, while Bob holds 000001.
        RegisterKey(ctx, "TRA", 1);
        TestUser bob(firm);
        RecordEditor bobs(bob.ctx, options);
        bobs.showLast();
        ASSERT_TRUE(bobs.nvEdit());

        RecordEditor editor(ctx, options);
        ASSERT_TRUE(editor.nvNew());
        EXPECT_EQ(editor.key(), "000002");
        // Typing another key gives the drawn 2 back at once, even though the typed key is refused.
        EXPECT_FALSE(editor.acceptKey("1"));
        EXPECT_EQ(prompt.lastText(), "Record wordt gewijzigd door een andere gebruiker !");
        EXPECT_EQ(editor.status(), RecordStatus::KeyEntry);
        EXPECT_EQ(lastNumber(), 1) << "the number is free again while the user still types";

        editor.discardChanges();
        // The number was already given back above. Counting down a second time would leave 0 here
        // and propose 000001.
        EXPECT_EQ(lastNumber(), 1);
        ASSERT_TRUE(editor.nvNew());
        EXPECT_EQ(editor.key(), "000002");
        editor.discardChanges();
    }
}

TEST_F(RecordCreation, KeysThatCannotBeHadAreRefused)
{
    add("000001");
    RecordEditor editor(ctx, fieldMode());
    editor.showLast();
    remove(editor);
    // add does not move the series, so nvNew proposes 000001, the code that was just deleted.
    EXPECT_FALSE(create(editor));
    EXPECT_EQ(prompt.lastText(), "Code geschrapt, code kan slechts opnieuw gebruikt worden na reorganisatie !");
    EXPECT_FALSE(editor.acceptKey(""));
    // Seven characters do not fit in a code of six, and the empty key before it is refused as
    // well.
    EXPECT_FALSE(editor.acceptKey("1234567"));
    undo(editor);
    EXPECT_TRUE(create(editor)) << "the number of a deleted record is not proposed for ever";
    undo(editor);

    // The next number, 1000000, has seven digits. nvNew refuses before the key entry opens and
    // leaves the series where it was.
    RegisterKey(ctx, "TRA", 999999);
    EXPECT_FALSE(editor.nvNew());
    EXPECT_EQ(prompt.lastText(), "Nummer 1000000 past niet in een code van 6 tekens");
    EXPECT_EQ(editor.status(), RecordStatus::Browse);
    EXPECT_EQ(lastNumber(), 999999);
}

TEST_F(RecordCreation, AKeyThatIsNotUniqueAlwaysMakesANewRow)
{
    // Sets an index that allows duplicates as the main one. The second 9000 therefore does not
    // open the first town but makes another row.
    RecordEditor editor(ctx, {.table = popx::table, .keys = {.mainindex = &popx::tag::pocod}});
    for (int town = 0; town < 2; ++town)
        ASSERT_TRUE(editor.nvNew() && editor.acceptKey("9000") && editor.nvSave());
    EXPECT_EQ(rows(popx::table), 2);
}

TEST_F(RecordCreation, OfTwoUsersWhoCreateOneKeyTheSecondIsRefused)
{
    TestUser bob(firm);
    RecordEditor anns(ctx, recordMode());
    RecordEditor bobs(bob.ctx, recordMode());
    // In record mode neither key is stored yet, so both users get past the key entry with 000001.
    // The clash shows at the later of the two saves.
    ASSERT_TRUE(create(anns) && bobs.nvNew() && bobs.acceptKey("1"));
    anns.record().set(tr_naam, "Ann");
    bobs.record().set(tr_naam, "Bob");

    EXPECT_TRUE(bobs.nvSave());
    EXPECT_FALSE(anns.nvSave());
    EXPECT_EQ(prompt.lastText(), "Code 000001 werd intussen door een andere gebruiker aangemaakt");
    EXPECT_EQ(anns.status(), RecordStatus::Edit);
    undo(anns);
    EXPECT_EQ(stored("000001")[tr_naam], "Bob");
    // Undoing the losing creation does not set the series back below the number that Bob's row now
    // uses.
    EXPECT_EQ(lastNumber(), 1);
}

TEST_F(RecordCreation, ASecondTableFollowsItsRecordFromTemplateToDelete)
{
    DataFormOptions options = recordMode();
    options.table2 = &sector::table;
    options.keys.copytemplate = options.rights.allowcopy = true;
    // Written without its row in the second table, so the edit below is refused. The name Sjabloon
    // is typed nowhere else: the new record takes it from this row, and the copy takes it from the
    // new record.
    add("999999", "Sjabloon");
    RecordEditor editor(ctx, options);
    editor.showLast();
    EXPECT_FALSE(editor.nvEdit());
    EXPECT_EQ(prompt.lastText(), "Deel van het record werd niet teruggevonden");

    ASSERT_TRUE(create(editor));
    editor.record2().set(sector::se_oms, "Koerier");
    ASSERT_TRUE(editor.nvSave() && editor.nvCopy(true));
    EXPECT_EQ(editor.key(), "000002");
    EXPECT_EQ(editor.record()[tr_naam], "Sjabloon");
    EXPECT_EQ(editor.record2()[sector::se_oms], "Koerier");
    ASSERT_TRUE(remove(editor));
    // The created record and its copy each had a row in the second table, and the delete of the
    // copy took one away.
    EXPECT_EQ(rows(sector::table), 1);
}

TEST_F(RecordCreation, ACopyTakesTheFirstFreeNumberAndIsWholeOrAbsent)
{
    add("000001", "Post");
    add("000002");
    DataFormOptions options = recordMode();
    options.rights.allowcopy = true;
    RecordEditor editor(ctx, options);
    Witness witness(editor);
    editor.nvGoFirst();

    // The hook's name holds the new key, so this strikes when the copy is made as 000003, the
    // first number free after the two rows. It throws inside the copy's transaction, which leaves
    // no half copy.
    witness.during["nvcopyview(000003)"] = [] { throw WriteRefused("Adres in gebruik"); };
    EXPECT_FALSE(editor.nvCopy(true));
    EXPECT_EQ(rows(), 2);

    witness.during.clear();
    witness.takeCalls();
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(editor.nvCopy());
    EXPECT_EQ(witness.takeCalls(), "nvcopy_update_record* nvcopyview(000003)* load record_selected nvcopyafter");
    EXPECT_EQ(editor.key(), "000003");
    EXPECT_EQ(editor.record()[tr_naam], "Post");

    // A copy is a new record and so needs allowadd too, although allowcopy is still on.
    editor.options().rights.allowadd = false;
    EXPECT_FALSE(editor.nvCopy());
    EXPECT_EQ(prompt.lastText(), noRights());
}

TEST_F(RecordCreation, AnIdentityCardBecomesOneCustomer)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001"));
    // The stored customer has no card number and neither has this empty card. The two must not be
    // matched on their blanks.
    EXPECT_EQ(customerOfCard(ctx, {}), "");

    // Some fields have blanks around them and small letters. They are stored trimmed and in
    // capitals, so Kerkstraat 1 becomes KERKSTRAAT 1, and the card is still found again by its
    // untrimmed number.
    const CardHolder holder{" 85073003328", "Maes ", "Jan", "Kerkstraat 1", "9000", "Gent"};
    EXPECT_EQ(createCustomerOfCard(ctx, holder, "KLT"), "000002");
    EXPECT_EQ(customerOfCard(ctx, holder), "000002");
    const db::Row customer = ctx.db.findOrBlank(klpx::tag::code, {"000002"});
    EXPECT_EQ(customer[klpx::kl_opv], "MAES JAN");
    EXPECT_EQ(customer[klpx::kl_nam], "MAES JAN");
    EXPECT_EQ(customer[klpx::kl_wpl], "GENT");
    EXPECT_EQ(customer[klpx::kl_str], "KERKSTRAAT 1");
    EXPECT_EQ(customer[klpx::kl_rvc8], "85073003328");
    // A Dutch-speaking Belgian, an ordinary customer.
    EXPECT_EQ(customer[klpx::kl_t], "N");
    EXPECT_EQ(customer[klpx::kl_lnd], "000020");
    EXPECT_EQ(customer[klpx::kl_eeg], "BE");
    EXPECT_EQ(customer[klpx::kl_klstatus], "G");
}

} // namespace
} // namespace orbelin::test
