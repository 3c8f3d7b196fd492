/*
 * Exercises KivBerichten with two users of one firm: Ann's store sends, Bob's reads, and the rows
 * in berichten are checked in between. An ordinary message is marked in its row when delivered,
 * and a repeated one then leaves a new row for the next date. A command is a row to "*" that stays
 * for the other programs, so each KivBerichten object has to know for itself which ones it has
 * handed over. The firm's clock is fixed and moved by the tests, which makes due times and the age
 * of commands exact. The last tests move the table to a separate message dossier.
 */
#include "core/appl.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/berichten.h"
#include "schema/users.h"
#include "support/firm/firm.h"

#include <QRegularExpression>

namespace orbelin::test {
namespace {

using namespace berichten;

// store works on Ann's context and bobs on Bob's, each with its own connection, so a lock or a
// delivery by one is seen by the other through the database. The members are made in the order
// written: bobs needs bob to exist.
class MessageStoreTest : public EmptyFirmTest {
protected:
    // Returns the identifier of the new row. Without a date and time the message is due at once;
    // months or days other than zero make it a repeated one.
    QString sendToBob(const QString& subject, QDate date = {}, const QString& time = {}, int months = 0, int days = 0)
    {
        return store.zendbericht({.van = "ANN",
                                  .voor = "BOB",
                                  .onderwerp = subject,
                                  .bericht = subject + " tekst",
                                  .levdat = date,
                                  .levuur = time,
                                  .maand = months,
                                  .dagen = days});
    }

    /// Every item that one poll of `messages` hands over, as "sender/subject".
    static QStringList poll(KivBerichten& messages)
    {
        // Ends when leesbericht has nothing left. Because delivering a repeated message can add a
        // row that is due as well, one poll may return the same subject several times.
        QStringList items;
        while (std::optional<ReceivedMessage> item = messages.leesbericht())
            items << item->van + "/" + item->onderwerp;
        return items;
    }

    // Rows still open for this addressee, whether they are due or not.
    std::vector<db::Row> undeliveredFor(const QString& user) { return ctx.db.rows(db::Query(tag::open, {user})); }

    KivBerichten store{ctx};
    TestUser bob{firm, "BOB"};
    KivBerichten bobs{bob.ctx};
};

TEST_F(MessageStoreTest, AMessageToNobodyInParticularGoesToEveryUserUnderIdentifiersOfItsOwn)
{
    for (const char* name : {"ANN", "BOB", "CHRIS", "DIRK", "EVA"})
        ctx.db.insert(db::Row(users::table).set(users::us_naam, name));
    // No .voor is given, so one row is written for each of the five users, the sender included.
    const QString last = store.zendbericht({.van = "ANN", .onderwerp = "Vergadering", .bericht = "Om 14 uur"});

    const std::vector<db::Row> rows = ctx.db.rows(db::Query(tag::id));
    ASSERT_EQ(rows.size(), 5u);
    // A set drops duplicates, so five elements for five rows means that no identifier and no
    // addressee occurs twice.
    QSet<QString> ids, addressees;
    for (const db::Row& row : rows) {
        EXPECT_TRUE(QRegularExpression("^_[A-Z0-9]{9}$").match(row[br_id]).hasMatch()) << row[br_id].toStdString();
        EXPECT_EQ(row[br_type], "B");
        EXPECT_EQ(row[br_datzend], QDate(2026, 6, 15));
        EXPECT_EQ(row[br_uurzend], "10:30");
        ids << row[br_id];
        addressees << row[br_voor];
    }
    EXPECT_EQ(ids.size(), 5);
    EXPECT_EQ(addressees, (QSet<QString>{"ANN", "BOB", "CHRIS", "DIRK", "EVA"}));
    const std::optional<db::Row> lastRow = ctx.db.first(db::Query(tag::id, {last}));
    ASSERT_TRUE(lastRow);
    // The identifier returned is that of the row written last, here the one with the highest row
    // number.
    EXPECT_EQ(lastRow->id(), std::max_element(rows.begin(), rows.end(), [](const db::Row& a, const db::Row& b) {
                                 return a.id() < b.id();
                             })->id());
}

TEST_F(MessageStoreTest, DueMessagesAreDeliveredOnceOldestFirstAndLaterOnesWait)
{
    sendToBob("Eerste");
    sendToBob("Morgen", QDate(2026, 6, 16), "08:00");
    // Due at exactly the time of the clock, 10:30, which counts as due; the next one is a minute
    // later and has to wait.
    sendToBob("Tweede", QDate(2026, 6, 15), "10:30");
    sendToBob("Straks", QDate(2026, 6, 15), "10:31");

    EXPECT_EQ(poll(store), QStringList()) << "nothing of it is Ann's";
    EXPECT_EQ(poll(bobs), (QStringList{"ANN/Eerste", "ANN/Tweede"}));
    EXPECT_EQ(poll(bobs), QStringList());
    // A delivered message stays in the table for its addressee; it carries the mark and the moment
    // of receipt from the clock.
    const std::optional<db::Row> first = ctx.db.first(db::Query(tag::voorndel, {"BOB"}));
    ASSERT_TRUE(first);
    EXPECT_TRUE((*first)[br_getoond]);
    EXPECT_EQ((*first)[br_datontvang], QDate(2026, 6, 15));
    EXPECT_EQ((*first)[br_uurontvang], "10:30");

    // 10:30 plus 60 seconds is 10:31, the due time of "Straks".
    firm.clock.advanceSeconds(60);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Straks"});
    // Now 16 June at 10:31, past the 08:00 of "Morgen".
    firm.clock.advanceDays(1);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Morgen"});
    EXPECT_TRUE(undeliveredFor("BOB").empty());
}

TEST_F(MessageStoreTest, TheNextDeliveryAddsTheDaysThenTheMonths)
{
    // The last case tells the two orders apart: 25 March plus 10 days is 4 April, plus a month 4
    // May, while the month first would give 25 April and then 5 May. The two cases from 31 January
    // show that a day the next month lacks becomes its last day, with 29 February in a leap year.
    const struct {
        QDate from;
        int months, days;
        QDate next;
    } cases[] = {
        {{2026, 3, 15}, 1, 0, {2026, 4, 15}},  {{2026, 3, 15}, 0, 7, {2026, 3, 22}},
        {{2026, 11, 15}, 2, 0, {2027, 1, 15}}, {{2026, 1, 31}, 1, 0, {2026, 2, 28}},
        {{2028, 1, 31}, 1, 0, {2028, 2, 29}},  {{2026, 3, 25}, 1, 10, {2026, 5, 4}},
    };
    for (const auto& [from, months, days, next] : cases)
        EXPECT_EQ(nextDelivery(from, months, days), next)
            << from.toString().toStdString() << " +" << months << "m+" << days << "d";
}

TEST_F(MessageStoreTest, ARepeatedMessageLeavesItsNextOneBehindFromTheDeliveryDate)
{
    // Half an hour after the delivery time below, so the message is due.
    firm.clock.fix(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    const QString id = sendToBob("Maandrapport", QDate(2026, 3, 15), "08:30", 1, 0);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Maandrapport"});

    // The row left open is the next message, not the delivered one: it has a new identifier and a
    // date one month on, but keeps the sender, the time and the interval, so that it can repeat
    // again.
    const std::vector<db::Row> waiting = undeliveredFor("BOB");
    ASSERT_EQ(waiting.size(), 1u);
    const db::Row& next = waiting.front();
    EXPECT_NE(next[br_id], id);
    EXPECT_EQ(next[br_levdat], QDate(2026, 4, 15));
    EXPECT_EQ(next[br_levuur], "08:30");
    EXPECT_EQ(next[br_hhmaand], Decimal(1));
    EXPECT_EQ(next[br_van], "ANN");
    EXPECT_EQ(next[br_datzend], QDate(2026, 3, 15));
    // The receipt fields must not be copied from the delivered row, because this one has not been
    // received yet.
    EXPECT_FALSE(next[br_datontvang].isValid());
    EXPECT_EQ(next[br_uurontvang], "");
}

TEST_F(MessageStoreTest, ADailyMessageIsDeliveredForEveryMissedDayInOnePoll)
{
    // Today is 15 June, 10:30. Delivering the 12th leaves a row for the 13th that is already due,
    // and so on up to the 15th; the row for the 16th is the first that has to wait. That makes
    // four deliveries.
    sendToBob("Kassa", QDate(2026, 6, 12), "09:00", 0, 1);
    EXPECT_EQ(poll(bobs), QStringList(4, "ANN/Kassa")) << "12, 13 and 14 June, and today";
    const std::vector<db::Row> waiting = undeliveredFor("BOB");
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting.front()[br_levdat], QDate(2026, 6, 16));
}

TEST_F(MessageStoreTest, TwoProgramsOfOneUserDeliverARepeatedMessageOnce)
{
    sendToBob("Weekplanning", QDate(2026, 6, 15), "08:00", 0, 7);
    // A copy taken before any delivery, which both programs get, as if they had read the table at
    // the same moment.
    const db::Row seen = undeliveredFor("BOB").front();
    TestUser bobAgain(firm, "BOB");
    KivBerichten second(bobAgain.ctx);

    // Both programs read the row before either delivers it.
    EXPECT_TRUE(bobs.deliver(bob.ctx.db, seen));
    // The copy still says undelivered, so deliver has to go by the row as it now is in the
    // database. Trusting the copy would show the message twice and leave two next ones.
    EXPECT_FALSE(second.deliver(bobAgain.ctx.db, seen));
    EXPECT_EQ(ctx.db.count(db::Query(table)), 2) << "the message and one next one";
    ASSERT_EQ(undeliveredFor("BOB").size(), 1u);
    // 15 June plus 7 days.
    EXPECT_EQ(undeliveredFor("BOB").front()[br_levdat], QDate(2026, 6, 22));
    EXPECT_EQ(poll(second), QStringList());
}

TEST_F(MessageStoreTest, ACommandReachesEveryRunningProgramOnceAndOneThatStartsLater)
{
    // Sent before the command and still read after it: commands go first.
    sendToBob("Gewoon");
    const QString id = store.sendsystemmessage("Server gaat om 12 uur uit");
    std::optional<ReceivedMessage> first = bobs.leesbericht();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->van, "_SYSTEEM");
    EXPECT_EQ(first->onderwerp, "*MS");
    EXPECT_EQ(first->bericht, "Server gaat om 12 uur uit");
    EXPECT_EQ(first->id, id);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Gewoon"}) << "the command only once, then the messages";

    // Four minutes keeps the command within the five that it lives.
    firm.clock.advanceSeconds(4 * 60);
    // The same user and context, but a new object, and it gets the command again. What was taken
    // is remembered by the object, not in the row.
    KivBerichten startedLater(bob.ctx);
    EXPECT_EQ(poll(startedLater), QStringList{"_SYSTEEM/*MS"});
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"*"})), 1) << "delivering a command leaves it for the others";
}

TEST_F(MessageStoreTest, ACommandOlderThanFiveMinutesIsIgnoredAndRemoved)
{
    store.sendclose();
    // Puts the close command past its five minutes, while the message sent next is new.
    firm.clock.advanceSeconds(6 * 60);
    const QString fresh = store.sendsystemmessage("Nog actueel");
    KivBerichten startedNow(bob.ctx);
    const std::optional<ReceivedMessage> item = startedNow.leesbericht();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->onderwerp, "*MS") << "the close command of a panel that died does not close it";
    EXPECT_EQ(item->id, fresh);
    // The poll that passed over the old command also deleted it.
    EXPECT_EQ(ctx.db.count(db::Query(table).where(db::Expr(br_onderwerp) == "*CL")), 0);

    // Now the second command is too old as well; a program that starts here gets nothing and
    // leaves the table empty.
    firm.clock.advanceSeconds(6 * 60);
    EXPECT_FALSE(KivBerichten(bob.ctx).leesbericht());
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
}

TEST_F(MessageStoreTest, IdentificationAnswersAreReadByTheRequestAndTheSystemRowsRemovedTogether)
{
    bobs.sendid("_OUDEVRAAG"); // an answer to a request of earlier
    // The identifier of the request is what ties the answers to it: Bob reads it with the command
    // and sends it back through sendid.
    const QString id = store.askid();
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"_SYSTEEM"})), 0) << "a new request counts old answers as read";
    ASSERT_EQ(bobs.leesbericht()->id, id);
    bobs.sendid(id);
    sendToBob("Blijft");

    // The request and its answers share one identifier, so the sender is needed to leave out the
    // request itself.
    std::vector<db::Row> answers = ctx.db.rows(db::Query(tag::id, {id}).where(db::Expr(br_van) != "_SYSTEEM"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front()[br_van], "BOB");
    EXPECT_EQ(answers.front()[br_voor], "_SYSTEEM");
    EXPECT_EQ(answers.front()[br_onderwerp], "*ID");
    EXPECT_TRUE(answers.front()[br_bericht].contains(" # "));
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"_SYSTEEM"})), 1);

    // Takes away the answers to "_SYSTEEM" and the commands to "*" in one call, but must leave the
    // message between users.
    store.removesystemmessages();
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"_SYSTEEM"})), 0);
    EXPECT_EQ(ctx.db.count(db::Query(tag::open, {"*"})), 0);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Blijft"});
}

TEST_F(MessageStoreTest, DeletingARowNeedsItsIdentifierAndItsLock)
{
    const QString id = sendToBob("Weg");
    // An unknown identifier gives false and deletes nothing.
    EXPECT_FALSE(store.delmessage("_NIETBEST"));
    {
        // Bob's connection holds the row until the end of the block. Deleting fails in the
        // meantime and succeeds with the same identifier afterwards.
        const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(tag::id, {id}));
        ASSERT_TRUE(editing);
        EXPECT_FALSE(store.delmessage(id));
    }
    EXPECT_TRUE(store.delmessage(id));
    EXPECT_FALSE(ctx.db.exists(tag::id, {id}));
}

TEST_F(MessageStoreTest, HidingAMessageTakesItFromOneSideOnlyAndNeedsItsLock)
{
    const QString id = sendToBob("Gelezen");
    EXPECT_FALSE(store.hidemessage("_NIETBEST", true));
    {
        const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(tag::id, {id}));
        ASSERT_TRUE(editing);
        EXPECT_FALSE(store.hidemessage(id, true));
        // A refused call must not have set the mark before it found the row locked.
        EXPECT_FALSE((*ctx.db.find(tag::id, {id}))[br_voordel]);
    }
    // true hides the message for the addressee, false for the sender. The count for Ann's side is
    // still 1 after the first call, so the two marks are independent.
    EXPECT_TRUE(store.hidemessage(id, true));
    EXPECT_EQ(ctx.db.count(db::Query(tag::voorndel, {"BOB"})), 0);
    EXPECT_EQ(ctx.db.count(db::Query(tag::vanndel, {"ANN"})), 1);
    EXPECT_TRUE(store.hidemessage(id, false));
    EXPECT_EQ(ctx.db.count(db::Query(tag::vanndel, {"ANN"})), 0);
    // Hidden on both sides, the row still exists; removing it is the work of delmessage.
    EXPECT_TRUE(ctx.db.exists(tag::id, {id}));
}

class MessageDossierTest : public MessageStoreTest {};

TEST_F(MessageDossierTest, TheMessagesOfAllDossiersLiveInTheMessageDossier)
{
    TestFirm main(firm, "MAIN.DOS", TestFirm::Contents::Empty);
    // Ann's setting lacks the .DOS that Bob's has. Both must lead to the same dossier, and using
    // the store writes the full name back into hers.
    ctx.appl.messagedossier = "MAIN";
    bob.appl.messagedossier = "MAIN.DOS";
    sendToBob("Over de dossiers heen");
    EXPECT_EQ(ctx.appl.messagedossier, "MAIN.DOS");
    // Nothing may land in the firm's own table; the message is found through a connection to the
    // other dossier.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
    EXPECT_EQ(main.connect()->count(db::Query(table)), 1);
    EXPECT_EQ(poll(bobs), QStringList{"ANN/Over de dossiers heen"});
}

TEST_F(MessageDossierTest, AMessageDossierWithoutDatabaseIsNamedAndTheDossiersOwnTableServes)
{
    // The folder is there but holds no database, so the path in the prompt exists while the
    // dossier cannot be used.
    QDir(firm.programFolder()).mkpath("LEEG.DOS/DATA");
    ctx.appl.messagedossier = "LEEG";
    sendToBob("Toch bewaard");
    EXPECT_EQ(user.prompt.lastText(),
              "Berichten bestand niet gevonden : " + QDir::toNativeSeparators(firm.programFolder() + "/LEEG.DOS/DATA"));
    // The message is not lost: it went to the firm's own table.
    EXPECT_EQ(ctx.db.count(db::Query(table)), 1);
    store.zendbericht({.van = "ANN", .voor = "BOB"});
    // The second message meets the same unusable dossier without a second prompt.
    EXPECT_EQ(user.prompt.texts().size(), 1) << "told once";
}

} // namespace
} // namespace orbelin::test
