/*
 * Plays two users of the message system over one database: ANN at the forms, BOB through a message
 * store of his own. A message lies in the table until the other side reads it, and the message
 * window does so when its timers say so, which is why pass() moves the firm's clock and checks the
 * timers. The system panel sends its commands through the same table and collects the answers of
 * other programs there. The tests read the window's lists and balloon fields directly and use ui
 * for what a user clicks and types.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/forms/message_server.h"
#include "messaging/forms/register_forms.h"
#include "messaging/forms/system_panel.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/berichten.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"

namespace orbelin::test {
namespace {

using namespace berichten;

class MessageFormsTest : public FormTest {
protected:
    MessageFormsTest()
    {
        registerMessagingForms(ui.forms());
        // Adds ANN and BOB only where the users table lacks them, so it does not matter which
        // users the firm starts with.
        for (const char* name : {"ANN", "BOB"})
            if (!ctx.db.exists(db::Query(users::table).where(db::Expr(users::us_naam) == name)))
                ctx.db.insert(db::Row(users::table).set(users::us_naam, name));
    }

    /// The time passes second by second, and the timers of `timers` follow.
    void pass(ClockTimers& timers, int seconds)
    {
        // Single steps matter: a jump of 30 seconds would give the timers one check where a
        // running program gives them many. The clock moves before the check, so that the timers
        // see the new time.
        for (int second = 0; second < seconds; ++second) {
            firm.clock.advanceSeconds(1);
            ui.run([&timers] { timers.check(); });
        }
    }

    // The kind has to be set before the form opens, since the window settles on the tray at its
    // start. In these tests 1 goes with the toolbar's mail picture, 2 with a message in the
    // foreground and 3 with the system tray.
    KivMessageServer& openWindow(int kind)
    {
        ctx.sysvar._messagetype = kind;
        ui.open("messageserver");
        auto* window = dynamic_cast<KivMessageServer*>(ui.forms().find("messageserver"));
        // The window asks this function whether a report preview is open. The fixture's own switch
        // answers, so a test can turn it while the window runs.
        window->previewIsOpen = [this] { return previewOpen; };
        return *window;
    }

    // The text is derived from the subject, so "Offerte" can be told from the others by "Offerte
    // tekst".
    QString fromBob(const QString& subject)
    {
        return bobs.zendbericht({.van = "BOB", .voor = "ANN", .onderwerp = subject, .bericht = subject + " tekst"});
    }

    std::vector<db::Row> rowsTo(const QString& addressee) { return ctx.db.rows(db::Query(tag::voorndel, {addressee})); }

    // Must stand before bobs, which is built on this user's context: members are initialised in
    // the order of their declaration.
    TestUser bob{firm, "BOB"};
    KivBerichten bobs{bob.ctx};
    bool previewOpen = false;
};

TEST_F(MessageFormsTest, TheSendFormWritesWhatWasTypedOrNothing)
{
    // The two arguments are the addressee and the subject, the state in which a reply opens the
    // form.
    ui.openModal("kivberichtenstuur", {"BOB", "Re : Offerte"});
    EXPECT_EQ(ui.focused(), "bericht") << "a reply starts in the text";
    EXPECT_EQ(ui.text("aan"), "BOB");
    ui.type("Akkoord, tot morgen");
    ui.click("instellingen");
    // Repeats each day, with no date filled in. The row then gets the day of the firm's clock, the
    // time 00:00 and a 1 in br_hhdagen.
    ui.fill("dagen", "1");
    ui.click("verzenden");
    ASSERT_EQ(rowsTo("BOB").size(), 1u);
    const db::Row sent = rowsTo("BOB").front();
    EXPECT_EQ(sent[br_van], ctx.appl.username);
    EXPECT_EQ(sent[br_onderwerp], "Re : Offerte");
    EXPECT_EQ(sent[br_bericht], "Akkoord, tot morgen");
    EXPECT_EQ(sent[br_levdat], QDate(2026, 6, 15)) << "a repeat without date starts today";
    EXPECT_EQ(sent[br_levuur], "00:00");
    EXPECT_EQ(sent[br_hhdagen], Decimal(1));

    ui.openModal("kivberichtenstuur");
    ui.fill("onderwerp", "Weg");
    ui.click("annuleren");
    // Still the one message from the first round: the subject typed before cancelling left no row.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1);

    ui.openModal("kivberichtenstuur");
    ui.click("verzenden");
    // Without an addressee there is one row for each user on top of the first message, so with
    // three users the total would be 4. The users are counted because their number depends on the
    // firm's own data.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1 + ctx.db.count(db::Query(users::table)))
        << "empty, to every user, unchecked";
}

TEST_F(MessageFormsTest, ThePanelListsTheProgramsThatAnsweredWithinTheWait)
{
    bobs.sendclose(); // left behind by a panel that died
    ui.openModal("kivberichtensysteem");
    auto& panel = ui.form<KivBerichtenSysteem>();
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"*"})), 0) << "opening removes what still runs";

    ui.click("starten");
    EXPECT_FALSE(ui.isEditable("starten"));
    // CHRIS starts after the search has gone out and still finds the request, because it lies in
    // the table and is not sent to running programs alone.
    TestUser chris(firm, "CHRIS");
    KivBerichten chrises(chris.ctx);
    // Both programs read the request and answer with its id before the wait is over, which is what
    // should bring them into the list.
    for (KivBerichten* other : {&bobs, &chrises}) {
        const std::optional<ReceivedMessage> request = other->leesbericht();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->onderwerp, "*ID");
        other->sendid(request->id);
    }
    // 44 seconds and then 1 more pin down the edge: the list is still empty just before the 45th
    // second and holds both programs at it.
    pass(panel.timers(), 44);
    EXPECT_EQ(ui.control<KivList>("gebruikers").rows().size(), 0u) << "the list waits for the 45 seconds";
    pass(panel.timers(), 1);
    EXPECT_EQ(ui.control<KivList>("gebruikers").rows().size(), 2u);
    EXPECT_TRUE(ui.isEditable("starten"));
    bobs.sendid("_LAATTIJD"); // too late: not listed
    pass(panel.timers(), 10);
    EXPECT_EQ(ui.control<KivList>("gebruikers").rows().size(), 2u);

    // The new start clears the rows addressed to "_SYSTEEM", the late answer among them, while the
    // list on the form keeps its two programs.
    ui.fill("type", "Systeembericht versturen");
    ui.click("starten");
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"_SYSTEEM"})), 0) << "a new start removes the answers";
    EXPECT_EQ(ui.control<KivList>("gebruikers").rows().size(), 2u);
    // The report comes once the 45 seconds are over. The message to everyone lies in the table as
    // a single row for "*", with "*MS" as its subject.
    pass(panel.timers(), 45);
    EXPECT_EQ(ui.answer(), "bericht verstuurd");
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"*"})), 1);
    EXPECT_EQ(ctx.db.first(db::Query(tag::open, {"*"}))->value(br_onderwerp), Value("*MS"));

    ui.press("Esc");
    EXPECT_EQ(ui.activeName(), "kivberichtensysteem") << "only Afsluiten closes it";
    ui.click("afsluiten");
    // Closing clears away what the panel had put in the table, the row for "*" included.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
}

TEST_F(MessageFormsTest, WhoWorksTheCloseDownAndTheSystemsMessageAreTheAdministrators)
{
    // A clerk whose group has no advanced access opens the panel by its form right alone.
    db::Row sales(usergrp::table);
    ctx.db.insert(sales.set(usergrp::ug_code, "VERKOOP").set(usergrp::ug_defopen, true));
    ctx.appl.usergrp = "VERKOOP";
    ctx.appl.permissions = true;
    ctx.appl.advancedaccess = false;
    ui.openModal("kivberichtensysteem");
    // Each kind is tried in turn, because the refusal has to come before a row is written and
    // before the wait begins. starten staying usable shows the latter.
    for (const char* kind : {"Gebruikers zoeken", "Systeembericht versturen", "Alle programma's afsluiten"}) {
        ui.fill("type", kind);
        ui.click("starten");
        EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten")) << kind;
        EXPECT_TRUE(ui.isEditable("starten")) << kind << ": nothing to wait for";
        EXPECT_EQ(ctx.db.count(db::Query(table)), 0) << kind << ": no command went out";
        EXPECT_FALSE(bobs.leesbericht()) << kind;
    }

    // The same clerk with advanced access: the command now goes out, and BOB reads it as "*CL".
    ctx.appl.advancedaccess = true;
    ui.click("afsluiten");
    ui.openModal("kivberichtensysteem");
    ui.fill("type", "Alle programma's afsluiten");
    ui.click("starten");
    EXPECT_EQ(bobs.leesbericht()->onderwerp, "*CL");
    ui.click("afsluiten");
}

class MessageServerTest : public MessageFormsTest {};

TEST_F(MessageServerTest, NewMessagesMoveTheToolbarsMailPictureAndShowInRecent)
{
    KivMessageServer& window = openWindow(1);
    fromBob("Offerte");
    // The window looks for messages every 30 seconds: nothing after 29, the message after one
    // more.
    pass(window.timers(), 29);
    EXPECT_TRUE(window.recent().isEmpty());
    pass(window.timers(), 1);
    ASSERT_EQ(window.recent().size(), 1);
    // cur_nieuw marks the row as new in the list, and newmail sets the toolbar's picture. Both
    // hold until the window is hidden with verbergen, even though the message is read and answered
    // in between.
    EXPECT_TRUE(window.recent()[0].value("cur_nieuw").logical());
    EXPECT_TRUE(ctx.appl.newmail);

    ui.run([&window] { window.showmessages(); });
    EXPECT_TRUE(window.isShownOnScreen());
    EXPECT_EQ(ui.text("recent_tekst"), "Offerte tekst");
    ui.click("beantwoorden");
    ASSERT_EQ(ui.activeName(), "kivberichtenstuur");
    EXPECT_EQ(ui.text("aan"), "BOB");
    EXPECT_EQ(ui.text("onderwerp"), "Re : Offerte");
    ui.type("Goed");
    ui.click("verzenden");
    EXPECT_EQ(bobs.leesbericht()->onderwerp, "Re : Offerte");

    ui.click("verbergen");
    EXPECT_FALSE(ctx.appl.newmail);
    EXPECT_FALSE(window.recent()[0].value("cur_nieuw").logical());
    EXPECT_FALSE(window.isShownOnScreen());
}

TEST_F(MessageServerTest, TheTrayBalloonCountsTheNewMessagesSinceTheLastHiding)
{
    KivMessageServer& window = openWindow(3);
    ASSERT_TRUE(window.usesystray);
    fromBob("Eerste");
    fromBob("Tweede");
    fromBob("Derde");
    // All three arrive in one poll and share one balloon. It gives their number and the text of
    // the first, and messagefrom stays empty because the balloon stands for more than one message.
    pass(window.timers(), 30);
    EXPECT_EQ(window.messagesubject, "U heeft 3 nieuwe berichten");
    EXPECT_EQ(window.messagebody, "Eerste tekst");
    EXPECT_EQ(window.messagecount, 3);
    EXPECT_EQ(window.messagefrom, "");

    // Hiding the window starts the count anew: "Vierde" alone gives 1, not 4, and a single message
    // names its sender.
    ui.run([&window] { window.showmessages(); });
    ui.click("verbergen");
    fromBob("Vierde");
    pass(window.timers(), 30);
    EXPECT_EQ(window.messagesubject, "Nieuw bericht van BOB");
    EXPECT_EQ(window.messagebody, "Vierde tekst");
    EXPECT_EQ(window.messagecount, 1);
    EXPECT_EQ(window.balloonIcon, QSystemTrayIcon::Information);

    pass(window.timers(), 30);
    EXPECT_EQ(window.balloonIcon, QSystemTrayIcon::NoIcon) << "unclicked, it comes back without icon";
    // The reply takes its subject from the balloon's title, so it reads "Re : Nieuw bericht van
    // BOB" and not "Re : Vierde".
    ui.run([&window] { window.trayRightClicked(); });
    ASSERT_EQ(ui.activeName(), "kivberichtenstuur");
    EXPECT_EQ(ui.text("aan"), "BOB");
    EXPECT_EQ(ui.text("onderwerp"), "Re : Nieuw bericht van BOB");
    ui.click("annuleren");

    // Clicking the balloon sets the count to 0, after which the right click has no single message
    // left to answer.
    ui.run([&window] { window.balloonClicked(); });
    EXPECT_EQ(window.messagecount, 0);
    ui.run([&window] { window.trayRightClicked(); });
    EXPECT_EQ(ui.activeName(), "messageserver") << "a right click answers only a single message";
}

TEST_F(MessageServerTest, AnUrgentTextShowsTwentySecondsInFrontOrAsAWarningBalloon)
{
    KivMessageServer& window = openWindow(1);
    pass(window.timers(), 1); // hidden by now
    bobs.sendsystemmessage("Server gaat om 12 uur uit");
    // Together with the first second this reaches the poll at 30 seconds. The text then stays for
    // 20 seconds and is gone at 50, before the next poll at 60.
    pass(window.timers(), 29);
    EXPECT_TRUE(window.isShownOnScreen());
    EXPECT_EQ(window.melding(), "Server gaat om 12 uur uit");
    pass(window.timers(), 20);
    EXPECT_FALSE(window.isShownOnScreen());
    EXPECT_EQ(window.melding(), "");
}

TEST_F(MessageServerTest, AnUrgentTextInTheTrayNamesTheUnreadMessages)
{
    KivMessageServer& window = openWindow(3);
    fromBob("Eerste");
    fromBob("Tweede");
    pass(window.timers(), 30);
    // Sent after the two ordinary messages were polled, so the title can count them as the 2
    // others. The urgent text takes over the body and the sender of the balloon.
    bobs.sendsystemmessage("Dringend: bel de klant");
    pass(window.timers(), 30);
    EXPECT_EQ(window.messagesubject, "Dringend bericht (2 andere ongelezen berichten)");
    EXPECT_EQ(window.messagebody, "Dringend: bel de klant");
    EXPECT_EQ(window.messagefrom, "SYSTEEMBEHEERDER");
    EXPECT_EQ(window.balloonIcon, QSystemTrayIcon::Warning);
}

TEST_F(MessageServerTest, ACloseCommandCountsDownThirtySecondsAndEndsTheProgram)
{
    KivMessageServer& window = openWindow(2);
    bool ended = false;
    // The end of the program shows through this hook, which sets a flag that the test can look at.
    ctx.appl.atDestroy([&ended] { ended = true; });
    bobs.sendclose();
    // The close command is already waiting, but with a preview open two polls go by without any
    // sign of it.
    previewOpen = true;
    pass(window.timers(), 60);
    EXPECT_EQ(window.melding(), "") << "nothing shows over a report preview";
    previewOpen = false;
    // The next poll, at 90 seconds, starts the countdown at 30. One second later it shows 29,
    // another 28 seconds leave 1, and the last second brings 0 and ends the program.
    pass(window.timers(), 30);
    EXPECT_TRUE(window.isShownOnScreen());
    EXPECT_EQ(window.melding(), "Programma zal automatisch worden afgesloten (30 sec)");
    pass(window.timers(), 1);
    EXPECT_EQ(window.melding(), "Programma zal automatisch worden afgesloten (29 sec)");
    ui.click("verbergen");
    pass(window.timers(), 28);
    EXPECT_FALSE(ended);
    pass(window.timers(), 1);
    EXPECT_TRUE(ended) << "hidden, it counts on";
    EXPECT_EQ(window.melding(), "Programma zal automatisch worden afgesloten (0 sec)");
}

TEST_F(MessageServerTest, SentAndReceivedAreReadOnceAndDeletingFlagsTheRow)
{
    KivMessageServer& window = openWindow(1);
    KivBerichten& mine = berichtenOf(ctx);
    mine.zendbericht({.van = "ANN", .voor = "BOB", .onderwerp = "Vraag"});
    mine.zendbericht({.van = "ANN", .voor = "BOB", .onderwerp = "Nog een vraag"});
    fromBob("Antwoord");
    fromBob("Later");
    // One call delivers one message. Of BOB's two, "Antwoord" is now delivered and "Later" is not,
    // so the received page lists 1.
    ASSERT_TRUE(mine.leesbericht());
    ui.run([&window] { window.showmessages(); });

    ui.click("verzonden");
    EXPECT_EQ(window.sent().size(), 2);
    // Written after the sent page was filled. The page is not read again on returning to it, so it
    // keeps showing 2 while the table holds 3 messages from ANN.
    mine.zendbericht({.van = "ANN", .voor = "BOB", .onderwerp = "Te laat"});
    ui.click("ontvangen");
    EXPECT_EQ(window.received().size(), 1) << "what is not yet delivered is left out";
    ui.click("verzonden");
    EXPECT_EQ(window.sent().size(), 2) << "read once in a program run";

    ui.click("verzonden_schrappen");
    EXPECT_EQ(ui.answer("Nee"), "Wenst u zeker dit bericht te schrappen");
    EXPECT_EQ(window.sent().size(), 2);
    ui.click("verzonden_schrappen");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u zeker dit bericht te schrappen");
    EXPECT_EQ(window.sent().size(), 1);
    // Of ANN's three messages two are still found under this index, while the table keeps all 5
    // rows: three from ANN and two from BOB.
    EXPECT_EQ(ctx.db.count(db::Query(tag::vanndel, {"ANN"})), 2) << "flagged, not deleted";
    EXPECT_EQ(ctx.db.count(db::Query(table)), 5);

    // BOB's program takes the lock on the row that is left in the list. The lock is kept in a
    // variable so that it lasts through the attempt to delete.
    const db::Row kept = *ctx.db.find(tag::id, {window.sent()[0].value("cur_id").text()});
    const db::EditLock elsewhere = bob.ctx.db.tryLock(kept);
    ui.click("verzonden_schrappen");
    ui.answer("Ja");
    EXPECT_EQ(window.sent().size(), 1) << "a row that another program holds stays";
}

TEST_F(MessageServerTest, TheSettingsPageReadsTheStoredKindAgainAndTheSystemPanelHoldsThePoll)
{
    KivMessageServer& window = openWindow(1);
    ui.run([&window] { window.showmessages(); });
    ui.click("instellingen");
    ui.fill("messagetype", "Bericht op de voorgrond tonen");
    // A choice works in the session at once but is not stored yet. Leaving the page and coming
    // back loads the stored kind, so 2 falls back to 1 until bewaren is clicked.
    EXPECT_EQ(ctx.sysvar._messagetype, 2);
    ui.click("recent");
    ui.click("instellingen");
    EXPECT_EQ(ctx.sysvar._messagetype, 1) << "not saved, so read again";
    ui.fill("messagetype", "In Windows systeembalk");
    ui.click("bewaren");
    KivSysvar stored;
    stored.load(ctx);
    EXPECT_EQ(stored._messagetype, 3);
    EXPECT_FALSE(window.usesystray) << "the tray follows at the next start";

    ui.click("instellingen");
    ui.click("systeem");
    ASSERT_EQ(ui.activeName(), "kivberichtensysteem");
    // Two poll intervals pass while the panel is open and the message stays in the table. It is
    // not lost: the first poll after the panel closes brings it in.
    fromBob("Tijdens het paneel");
    pass(window.timers(), 60);
    EXPECT_TRUE(window.recent().isEmpty()) << "no poll while the panel is open";
    ui.click("afsluiten");
    pass(window.timers(), 30);
    EXPECT_EQ(window.recent().size(), 1);
}

TEST_F(MessageServerTest, TheWindowClosesOnlyWithTheSessionAfterTheOtherForms)
{
    KivMessageServer& window = openWindow(1);
    EXPECT_FALSE(window.closable());
    ui.open("instemail");
    bool closed = false;
    // The window refuses to be closed by itself, yet closeAll has to end it along with instemail,
    // which was opened after it.
    ui.run([&] { closed = ui.forms().closeAll(); });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ui.forms().openForms().empty());
}

} // namespace
} // namespace orbelin::test
