/*
 * Runs two editors on the same transporters, one per user, through editing, saving, undoing and
 * deleting. Both start on the first of two stored rows, so a lock that one holds shows as a
 * refusal in the other. Updates made directly on a database stand for changes that happen behind
 * an editor's back. The witness on the first editor logs the hooks and can refuse, throw or write
 * in the middle of an action. Within a test each step builds on the status, lock and queued
 * answers that the steps before it left.
 */
#include "platform/db/maintenance.h"
#include "record_editor_fixture.h"
#include "schema/agpx.h"
#include "schema/catalogue.h"
#include "schema/klpx.h"
#include "support/data/private_server.h"

namespace orbelin::test {
namespace {

using namespace transp;

const QString beingEdited = "Record wordt gewijzigd door een andere gebruiker !";

/// Ann and Bob both look at the first of two transporters.
class RecordChanges : public RecordEditorTest {
protected:
    RecordChanges()
    {
        add("000001", "Post");
        add("000002", "Koerier");
        editor.nvGoFirst();
        bobs.nvGoFirst();
        // The witness already listens while the editor moves to the first row. Dropping those
        // calls lets each test start with an empty log.
        witness.takeCalls();
    }

    TestUser bob{firm};
    RecordEditor editor{ctx, recordMode()};
    RecordEditor bobs{bob.ctx, recordMode()};
    // Declared after the editor, because its constructor registers itself there.
    Witness witness{editor};
};

TEST_F(RecordChanges, AnEditKeepsOthersOutAndStartsFromWhatTheyStored)
{
    ASSERT_TRUE(bobs.nvEdit());
    EXPECT_FALSE(editor.nvEdit());
    EXPECT_FALSE(editor.nvDelete());
    bobs.record().set(tr_naam, "Bpost");
    ASSERT_TRUE(bobs.nvSave(true));
    EXPECT_FALSE(editor.nvEdit()) << "an unchecked save keeps the lock";
    // One text each for the nvEdit, the nvDelete and the nvEdit after the unchecked save. No
    // delete question is among them, so the lock is tried before the user is asked.
    EXPECT_EQ(prompt.takeTexts(), QStringList(3, beingEdited));

    ASSERT_TRUE(bobs.nvSave());
    ASSERT_TRUE(editor.nvEdit());
    // The editor loaded this row when it still said Post, so nvEdit reads it again once it has the
    // lock.
    EXPECT_EQ(editor.record()[tr_naam], "Bpost");
}

TEST_F(RecordChanges, ARecordThatIsGoneOrRenumberedIsNotEdited)
{
    // The row still exists but no longer under the key on screen. That gets another message than
    // the row that is really gone, further down.
    bob.ctx.db.update(table, tr_cod == "000001", {assign(tr_cod, "000009")});
    EXPECT_FALSE(editor.nvEdit());
    EXPECT_EQ(prompt.lastText(), "Record werd niet gevonden");
    bob.ctx.db.remove(table, tr_cod == "000009");
    EXPECT_FALSE(editor.nvEdit());
    EXPECT_EQ(prompt.lastText(), "Dit record werd reeds door een andere gebruiker geschrapt");
    EXPECT_EQ(editor.status(), RecordStatus::Browse);
}

TEST_F(RecordChanges, WithoutTheEditRightATypedKeyOpensNothing)
{
    editor.options().rights.allowedit = false;
    editor.nvNew();
    // The 2 stands for the stored 000002, so accepting it would open an existing row. That needs
    // allowedit, even though the entry began with nvNew.
    EXPECT_FALSE(editor.acceptKey("2"));
    EXPECT_EQ(prompt.lastText(), noRights());
    EXPECT_EQ(editor.status(), RecordStatus::KeyEntry);
    undo(editor);
    EXPECT_EQ(editor.key(), "000001");
}

TEST_F(RecordChanges, ASaveWritesOnlyWhatChanged)
{
    editor.nvEdit();
    editor.record().set(tr_naam, "Bpost");
    // Changes another column after the editor has loaded its copy. A save of the whole row would
    // put the old tr_tel back; instead both changes survive and the editor shows the new number
    // too.
    bob.ctx.db.update(table, tr_cod == "000001", {assign(tr_tel, "09 123")});
    ASSERT_TRUE(editor.nvSave());
    EXPECT_EQ(stored("000001")[tr_naam], "Bpost");
    EXPECT_EQ(editor.record()[tr_tel], "09 123");
}

TEST_F(RecordChanges, ARefusedOrFailedSaveStoresNothingAndKeepsInputAndLock)
{
    editor.nvEdit();
    editor.record().set(tr_naam, "Bpost");
    // A refusal with a text and one without both stop the save, but the silent one adds nothing to
    // the texts compared below.
    for (const SaveCheck& refusal : {SaveCheck::refuse("Naam ontbreekt"), SaveCheck::refuseSilently()}) {
        witness.check = refusal;
        EXPECT_FALSE(editor.nvSave());
    }
    witness.check = SaveCheck::accept();
    // savedata runs before storeviews in the same transaction, so this row is already written when
    // storeviews throws. The count of 0 below shows that it is rolled back with the rest.
    witness.during["savedata"] = [&] { ctx.db.insert(db::Row(sector::table).set(sector::se_code, "X")); };
    witness.during["storeviews"] = [] { throw WriteRefused("Lijn in gebruik"); };
    EXPECT_FALSE(editor.nvSave());
    // WriteRefused becomes a message and a false result, while db::Error passes through nvSave to
    // the caller. The status and the lock survive both.
    witness.during["storeviews"] = [] { throw db::Error(db::Error::DiskFull); };
    EXPECT_THROW(editor.nvSave(), db::Error);

    EXPECT_EQ(prompt.takeTexts(), QStringList({"Naam ontbreekt", "Lijn in gebruik"}));
    EXPECT_EQ(stored("000001")[tr_naam], "Post");
    EXPECT_EQ(rows(sector::table), 0);
    EXPECT_EQ(editor.status(), RecordStatus::Edit);
    EXPECT_FALSE(bobs.nvEdit());

    // The changed name is still in the record, so the same save succeeds without new input and
    // then gives up the lock.
    witness.during.erase("storeviews");
    ASSERT_TRUE(editor.nvSave());
    EXPECT_EQ(stored("000001")[tr_naam], "Bpost");
    EXPECT_TRUE(bobs.nvEdit());
}

TEST_F(RecordChanges, UndoAsksAndThenRestoresRecordDetailsAndLock)
{
    editor.nvEdit();
    editor.record().set(tr_naam, "Bpost");
    witness.takeCalls();
    prompt.willAnswer(Answer::No);
    EXPECT_FALSE(editor.nvUndo());
    EXPECT_EQ(editor.record()[tr_naam], "Bpost");

    EXPECT_TRUE(undo(editor));
    // The log was last emptied before the declined undo, so it covers both attempts. The load!
    // means that the details are read again by force.
    EXPECT_EQ(witness.takeCalls(), "afterundo beforeundo load! record_selected afterundo");
    EXPECT_EQ(editor.record()[tr_naam], "Post");
    EXPECT_TRUE(bobs.nvEdit());
}

TEST_F(RecordChanges, ADeleteAsksFirstThenWritesAllInOneTransactionAndMovesOn)
{
    // Adds the second question, about the stock. Yes to it reaches the detail as deletedata with
    // noUpdate false, which the witness logs as restock.
    editor.voorraaddelupd = true;
    prompt.willAnswer({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(editor.nvDelete());
    EXPECT_EQ(prompt.takeTexts(),
              QStringList({"Wilt u zeker dit record schrappen", "Wenst u de goederen terug in voorraad te brengen ?"}));
    // Both guards run twice, first outside the transaction and then, with a star, inside it. The
    // starred steps share one transaction.
    EXPECT_EQ(
        witness.takeCalls(),
        "deleteGuard load! deleteRefusal beforedelete deleteGuard* deleteRefusal* nvUpdDel* deletedata(restock)* load "
        "record_selected");
    EXPECT_EQ(editor.key(), "000002");

    editor.voorraaddelupd = false;
    ASSERT_TRUE(remove(editor));
    EXPECT_TRUE(editor.nvtableempty());
}

TEST_F(RecordChanges, AGuardThatTurnsWhileTheUserThinksStopsTheDelete)
{
    // beforedelete lies between the two rounds of guards, so a message set here passes the first
    // round and is caught by the second.
    witness.during["beforedelete"] = [&] { witness.guardMessage = "Heeft nog orders"; };
    EXPECT_FALSE(remove(editor));
    EXPECT_EQ(prompt.lastText(), "Heeft nog orders");
    // Cleared so that the next attempt can be stopped by deleteGuard alone.
    witness.guardMessage.clear();
    witness.during["beforedelete"] = [&] { witness.earlyGuardMessage = "Heeft nog boekingen"; };
    EXPECT_FALSE(remove(editor));
    EXPECT_EQ(prompt.lastText(), "Heeft nog boekingen");
    EXPECT_TRUE(bobs.nvEdit());
}

TEST_F(RecordChanges, AnEarlyGuardRefusesBeforeTheLockAndTheQuestion)
{
    // With the lock in Bob's hands, an editor that tried the lock first would tell of another user
    // instead of the guard's message.
    bobs.nvEdit();
    witness.earlyGuardMessage = "Heeft nog boekingen";
    witness.takeCalls();
    prompt.takeTexts();
    EXPECT_FALSE(editor.nvDelete());
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Heeft nog boekingen"});
    EXPECT_EQ(witness.takeCalls(), "deleteGuard");
    EXPECT_EQ(rows(), 2);
}

TEST_F(RecordChanges, ARecordInUseKeepsItsDependentRows)
{
    ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, "000020"));
    // kl_agt points at the agpx row above, and this reference is what stops its delete.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_agt, "000020"));
    RecordEditor agents(ctx, {.table = agpx::table});
    Witness cleaner(agents);
    // Empties the transporters inside the delete's transaction. The two rows counted at the end
    // show that the refusal rolled this back.
    cleaner.during["nvUpdDel"] = [&] { ctx.db.remove(table, {}); };
    agents.showLast();

    EXPECT_FALSE(remove(agents));
    EXPECT_EQ(prompt.lastText(), "Record heeft nog referentie's. Het kan niet worden geschrapt !");
    EXPECT_EQ(rows(), 2);
}

TEST_F(RecordChanges, AfterALostConnectionOnlyAnUntouchedRowIsSaved)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server";
    PrivateServer server;
    db::Database database(server.location(), schema::catalogue(), {.create = true});
    db::Maintenance(database).update();
    Context remote(database, ctx.appl, ctx.sysvar, ctx.ms, ctx.clock, prompt);
    RecordEditor untouched(remote, fieldMode());
    RecordEditor touched(remote, fieldMode());
    // The series gives untouched 000001 and touched 000002. Each row is saved first and then
    // opened again, so both editors hold a stored row with an unsaved name.
    for (RecordEditor* each : {&untouched, &touched}) {
        ASSERT_TRUE(create(*each) && each->nvSave() && each->nvEdit());
        each->record().set(tr_naam, "Ann");
    }

    server.stop();
    EXPECT_THROW(untouched.nvSave(), db::Error);
    server.start();
    // Changes the row of touched through a connection of its own. After the restart that editor's
    // copy no longer matches what is stored, while 000001 is as it was.
    db::Database(server.location(), schema::catalogue()).update(table, tr_cod == "000002", {assign(tr_naam, "Bob")});

    EXPECT_TRUE(untouched.nvSave());
    EXPECT_FALSE(touched.offersUndo());
    EXPECT_FALSE(touched.nvSave());
    EXPECT_FALSE(touched.nvSave()) << "trying again does not make it safe";
    EXPECT_EQ(database.lookup(tag::code, {"000002"}, tr_naam), "Bob");
    // The undo was not offered before the refused saves; now it gives the user a way out of a
    // record that cannot be saved.
    EXPECT_TRUE(touched.offersUndo());
}

} // namespace
} // namespace orbelin::test
