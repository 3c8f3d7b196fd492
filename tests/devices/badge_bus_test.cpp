/*
 * Checks the traffic with the badge readers, called slaves and numbered 1 to 9, on two levels.
 * BadgeComTest calls KivBadgeCom directly: named commands become frames that wait per slave until
 * they are read. BadgeBusTest lets a BadgeBus carry those frames to a simulated serial device and
 * file the replies in the same per-slave arrays. Time-outs and polls follow the firm's clock,
 * which the tests move by hand, while the exchange itself needs the event loop to run. A bus test
 * therefore moves the clock first and then waits for a condition.
 */
#include "core/sysvar.h"
#include "devices/badge_bus.h"
#include "devices/reference_host.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "schema/badges.h"
#include "simulated_badge_bus.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

// No bus runs here, so a queued frame stays until the test itself reads it.
class BadgeComTest : public EmptyFirmTest {
protected:
    // Reads until an empty text tells that nothing is left. Reading takes the frames out, so each
    // case starts with an empty queue.
    QStringList queue(int slave)
    {
        QStringList frames;
        for (QString frame = badges.readcommand(slave); !frame.isEmpty(); frame = badges.readcommand(slave))
            frames << frame;
        return frames;
    }

    TestHost host;
    Weighbridge bridge{ctx, host};
    // Refers into the bridge, which therefore has to be declared first.
    KivBadgeCom& badges = bridge.Badge;
};

TEST_F(BadgeComTest, NamedCommandsBecomeTheFramesOfTheSlavesThatTheSettingsName)
{
    KivSysvar& s = ctx.sysvar;
    s.timeoutpulse = 2;
    s.timeouterrbadge = 3;
    // The seven output settings get seven different slaves, so a command that follows the wrong
    // setting ends up in the wrong queue.
    s.badgeoutport = 1;
    s.badgeoutbarrier1 = 2;
    s.badgeoutbarrier2 = 3;
    s.badgeoutlightsin = 4;
    s.badgeoutlightsout = 5;
    s.badgeoutzeroweight = 6;
    s.badgeoutload = 7;
    s.dspfirma = "Elektro Maes";
    struct Case {
        QString code;
        int slave;
        QStringList frames;
    };
    // The two digits after the star are the slave. LIGR, LIRO, LUGR and LURO queue two frames, in
    // this order, and the others one.
    const std::vector<Case> cases{
        {"OPRT", 1, {"*01O000410,B1105\r"}},
        {"OSL1", 2, {"*02O000110,B1105\r"}},
        {"SSL1", 2, {"*02O000210,B1105\r"}},
        {"OSL2", 3, {"*03O000110,B1105\r"}},
        {"SSL2", 3, {"*03O000210,B1105\r"}},
        {"LIGR", 4, {"*04O000200,B1105\r", "*04O000199,B1105\r"}},
        {"LIRO", 4, {"*04O000100,B1105\r", "*04O000299,B1105\r"}},
        {"LINT", 4, {"*04O000300,B1105\r"}},
        {"LUGR", 5, {"*05O000200,B1105\r", "*05O000199,B1105\r"}},
        {"LURO", 5, {"*05O000100,B1105\r", "*05O000299,B1105\r"}},
        {"ZRWG", 6, {"*06O000499\r"}},
        {"NZWG", 6, {"*06O000400\r"}},
        {"SLOS", 7, {"*07O000299,B1105\r"}},
        {"SLAD", 7, {"*07O000399,B1105\r"}},
        {"CLLU", 7, {"*07O000300,B1105\r"}},
        {"TNOK", 8, {"*08A60\r"}},
        {"TGOK", 8, {"*08A64\r"}},
        {"IDSP", 9, {"*09WElektro Maes        \r"}},
    };
    // The sum passes 9 for IDSP and 8 for the rest. OPRT is called with 8 and still lands at slave
    // 1, while TNOK, TGOK and IDSP go where they are sent.
    for (const Case& c : cases) {
        // The slave passed in counts only for the codes that name no setting.
        EXPECT_EQ(badges.commandshell(c.code, 8 + (c.slave == 9)), "") << c.code.toStdString();
        EXPECT_EQ(queue(c.slave), c.frames) << c.code.toStdString();
    }

    // INPT hands its frame to the caller and queues nothing, where the commands above return an
    // empty text and queue.
    EXPECT_EQ(badges.commandshell("INPT", 3), "*03I0\r");
    EXPECT_EQ(badges.countcommands(3), 0);
    // An empty text puts no frame in the queue.
    badges.commandshell("DERR", 8, "");
    EXPECT_EQ(badges.countcommands(8), 0);
    // The display takes 20 characters: this text is cut after "bru", and the firm name above, with
    // 12, gets 8 blanks behind it.
    badges.commandshell("DERR", 8, "Te zwaar voor de brug, 25");
    EXPECT_THAT(queue(8), testing::ElementsAre("*08D115201Te zwaar voor de bru\r"));
    // Characters that would end the queue entry or the frame, or start another, are made blanks.
    s.dspfirma = "A|B*C\rD";
    badges.commandshell("DERR", 8, "Fout|*01O000199\rX");
    badges.commandshell("IDSP", 8);
    EXPECT_THAT(queue(8), testing::ElementsAre("*08D115201Fout  01O000199 X   \r", "*08WA B C D             \r"));

    badges.commandshell("BOEM", 1);
    EXPECT_EQ(prompt.lastText(), "Illegal Command BOEM");
    EXPECT_EQ(badges.countcommands(1), 0);
}

TEST_F(BadgeComTest, QueuesSlotsAndRequestsPerSlave)
{
    // With a dollar sign the address is taken off and abc alone is queued, while a frame with a
    // star is kept whole. A bar closes each entry.
    badges.setcommand("$03abc");
    badges.setcommand("*03second");
    EXPECT_EQ(badges.CommandBuffer[3], "abc|*03second|");
    EXPECT_EQ(badges.countcommands(3), 2);
    EXPECT_FALSE(badges.nocommands(3));
    // The exclusive flag puts the frame in a single slot beside the queue, so the second one
    // replaces the first.
    badges.setcommand("*04one", true);
    badges.setcommand("*04two", true);
    EXPECT_EQ(badges.tCommands[4], "*04two");
    EXPECT_TRUE(badges.nocommands(4)) << "the exclusive slot does not count";

    // retry repeats the last command where it went.
    badges.retry(4);
    EXPECT_EQ(badges.tCommands[4], "*04two");
    // The last frame for slave 3 is queued again behind the two that still wait. Slave 5 never got
    // one, so its retry adds nothing.
    badges.retry(3);
    EXPECT_EQ(badges.CommandBuffer[3], "abc|*03second|*03second|");
    badges.retry(5);
    EXPECT_EQ(badges.countcommands(5), 0);

    // getresponse takes the first entry up to its bar. With Exclusive set it takes the separate
    // slot instead and empties it.
    badges.ResponseBuffer[3] = "first|second|";
    badges.tReceived[3] = "exclusive";
    EXPECT_EQ(badges.getresponse(3), "first");
    badges.Exclusive[3] = true;
    EXPECT_EQ(badges.getresponse(3), "exclusive");
    EXPECT_EQ(badges.tReceived[3], "");
    badges.clearbuffer(3);
    EXPECT_TRUE(badges.nocommands(3));

    EXPECT_TRUE(badges.setoffline(6));
    // A frame for a slave that is off line is neither queued nor remembered, so a later retry
    // cannot bring it back.
    badges.setcommand("*06dropped");
    EXPECT_EQ(badges.countcommands(6), 0);
    EXPECT_EQ(badges.LastCommand[6].text, "");

    // A slave has room for one request. The second is refused, and the first stays until its
    // answer has been fetched.
    EXPECT_TRUE(badges.setrequest(2, "CLR", 5, 8));
    EXPECT_FALSE(badges.setrequest(2, "XXX"));
    QString answer = "none";
    // Gives false as long as answered is not set. Once it is, the answer is handed over and the
    // place becomes free.
    EXPECT_FALSE(badges.getrequest(2, answer));
    EXPECT_EQ(badges.Requests[2].code, "CLR");
    badges.Requests[2].answer = "OK";
    badges.Requests[2].answered = true;
    EXPECT_TRUE(badges.getrequest(2, answer));
    EXPECT_EQ(answer, "OK");
    EXPECT_TRUE(badges.Requests[2].isFree());

    // 0 and 10 lie just outside the slaves. Each of these five calls leaves one notice, in the
    // order of the list below.
    badges.setcommand("*00x");
    EXPECT_EQ(badges.getresponse(0), "");
    badges.retry(10);
    EXPECT_FALSE(badges.setoffline(0));
    EXPECT_FALSE(badges.setrequest(10, "CLR"));
    EXPECT_THAT(prompt.notices,
                testing::ElementsAre("Illegal Slave Address - SetCommand Badge : *00x", "Illegal Slave Address",
                                     "Illegal Slave Address", "Ongeldige Badgeleze (SetOffline)",
                                     "Ongeldige Badgelezer (SetRequest)"));
    EXPECT_EQ(bridge.GSE.Messages[0].text, "Illegal Slave Address - SetCommand Badge : *00x");
}

TEST_F(BadgeComTest, InputOneIsTheCharacterBeforeTheLast)
{
    // The blanks are trimmed first, and counting starts one place before the end. In 101 input 1
    // is the middle 0, input 2 the leading 1, and input 3 falls off the front, so it is active
    // only when forced.
    badges.Inputs[1] = " 101 ";
    EXPECT_FALSE(badges.inputactive(1, 1));
    EXPECT_TRUE(badges.inputactive(1, 2));
    EXPECT_FALSE(badges.inputactive(1, 3));
    badges.InputsForceActive[1][3] = true;
    EXPECT_TRUE(badges.inputactive(1, 3));
    // Forcing an input has no effect while the states of its slave are empty.
    badges.InputsForceActive[2][1] = true;
    EXPECT_FALSE(badges.inputactive(2, 1)) << "no states read yet";
    // Inputs start at 1 and slaves end at 9; outside that the answer is simply false.
    EXPECT_FALSE(badges.inputactive(1, 0));
    EXPECT_FALSE(badges.inputactive(10, 1));
}

class BadgeBusTest : public EmptyFirmTest {
protected:
    BadgeBusTest()
    {
        ctx.clock.fix(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        // The bus has already been built at this point but not started. Reader 2 is the one slave
        // in these tests, and the 1 in 0010 is its input 1.
        host.tBadge[2] = "02";
        simulated.inputs["02"] = "0010";
    }
    /// Moves the firm's clock on and handles events until `done` holds.
    bool after(int milliseconds, const std::function<bool()>& done)
    {
        // The clock is fixed, so a poll or a time-out falls due when a test adds the time for it.
        // Waiting alone does not get there.
        ctx.clock.fix(ctx.clock.exactNow().addMSecs(milliseconds));
        return SimulatedIndicator::waitFor(done);
    }
    // Looks for a whole frame, kept by the simulator without its closing carriage return.
    bool sent(const QByteArray& frame) const { return simulated.frames.contains(frame); }

    SimulatedBadgeBus simulated;
    ReferenceHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
    BadgeBus bus{bridge, serialDeviceLink(simulated.device())};
};

// A badge at reader 2 starts the cycle of indicator 1, and the same badge too soon after is refused on its display.
TEST_F(BadgeBusTest, ABadgeAtAReaderStartsACycleAndTooSoonAgainIsRefused)
{
    // The language of the holder decides the text of the refusal, which comes in English below.
    ctx.db.insert(db::Row(badges::table).set(badges::bd_nr, "1234").set(badges::bd_taal, "E"));
    ctx.sysvar.badgeinterval = 15;
    ctx.sysvar.controlenul = true;
    gse.Weight[1].weight = 18000;
    // Takes the part of the program around the bus. The bus tells which badge was held at which
    // slave, and badge_ok decides between a new cycle and a refusal on that slave's display.
    bus.badgePresented = [&](int slave, const QString& badge) {
        QString refusal;
        if (gse.badge_ok(badge, 1, &refusal))
            gse.cyclus(1, "BD" + QString::number(slave), 1, "I", badge);
        else
            bridge.Badge.commandshell("DERR", slave, refusal);
    };
    ASSERT_TRUE(bus.start());
    // Waits for the first input states, so that the bus is known to be polling before a badge is
    // shown.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return bridge.Badge.Inputs[2] == "0010"; }));
    EXPECT_TRUE(bridge.Badge.inputactive(2, 1));

    simulated.present("02", "1234");
    ASSERT_TRUE(after(BadgeBus::pollMilliseconds, [&] { return gse.Cyclussen[1][1] == true; }));
    EXPECT_EQ(gse.Cyclussen[1][5], 3);
    EXPECT_EQ(gse.Cyclussen[1][7], "B2");
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return bridge.Badge.Requests[2].answered; }));
    // The carriage return is cut off because the simulator keeps its frames without one.
    EXPECT_TRUE(sent(bus.clearFrame(2).chopped(1).toLatin1()));

    // The weighing program writes the weighing and ends the cycle.
    db::Row holder = ctx.db.find(badges::tag::badgenr, {"1234"}).value();
    holder.set(badges::bd_weegdat, ctx.clock.today()).set(badges::bd_weeguur, "10:30");
    ctx.db.save(holder);
    // Frees the request and the cycle, so that the refusal below comes from the interval and not
    // from a weighing that still runs.
    bridge.Badge.clearrequests(2);
    gse.Cyclussen[1].fill(false);

    // Ten minutes after the weighing of 10:30 the badge still falls within the interval of 15, and
    // the refusal exactly fills the 20 places.
    ctx.clock.advanceSeconds(600);
    simulated.present("02", "1234");
    ASSERT_TRUE(after(BadgeBus::pollMilliseconds, [&] { return sent("*02D100201Badge used again too"); }));
    EXPECT_EQ(gse.Cyclussen[1][1], false);

    ctx.sysvar.badgeoutlightsin = 2;
    // The setting sends this to slave 2, so the 0 passed here does not matter.
    bridge.Badge.commandshell("LIGR", 0);
    // The bar, the carriage return and the star become blanks, so the tail is shown as text and
    // not sent as a frame of its own. The 19 characters get one blank behind them.
    bridge.Badge.commandshell("DERR", 2, "Te|zwaar\r*02O000199");
    ASSERT_TRUE(
        SimulatedIndicator::waitFor([&] { return bridge.Badge.countcommands(2) == 0 && gse.messagecount == 0; }));
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return simulated.commandsFor("02").size() == 5; }));
    // Leaves out the two commands sent earlier in this test. What remains are the two frames of
    // LIGR and then the one of DERR, in the order in which they were queued.
    EXPECT_THAT(simulated.commandsFor("02").mid(2),
                testing::ElementsAre("*02O000200,B1105", "*02O000199,B1105", "*02D100201Te zwaar  02O000199 "));
    EXPECT_EQ(bridge.Badge.getresponse(2), "OK");
}

TEST_F(BadgeBusTest, ASilentSlaveGoesOfflineAndComesBackWithItsNextReply)
{
    ASSERT_TRUE(bus.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return bridge.Badge.Inputs[2] == "0010"; }));
    simulated.silent = true;
    // Each round lets one reply time out and waits for a further frame, so that the next round has
    // a new query to miss. One more time-out after the loop takes the slave off line.
    for (int missed = 0; missed < BadgeBus::missedReplies; ++missed) {
        const qsizetype frames = simulated.frames.size();
        ASSERT_TRUE(after(BadgeBus::replyTimeoutMilliseconds, [&] { return simulated.frames.size() > frames; }));
    }
    ASSERT_TRUE(after(BadgeBus::replyTimeoutMilliseconds, [&] { return bridge.Badge.OffLine[2]; }));
    bridge.Badge.setcommand("*02dropped");
    EXPECT_EQ(bridge.Badge.countcommands(2), 0);
    simulated.silent = false;
    // Other states than at the start, so 1100 can come only from a new reply.
    simulated.inputs["02"] = "1100";
    // The query that the silent bus left unanswered runs out first.
    ASSERT_TRUE(after(BadgeBus::replyTimeoutMilliseconds, [&] { return !bridge.Badge.OffLine[2]; }));
    EXPECT_EQ(bridge.Badge.Inputs[2], "1100");
    // On a loaded machine a reply can still come after its time-out; the bus logs it as unexpected and drops it.
    QStringList logged = messageTexts(gse);
    logged.removeIf([](const QString& text) { return text.startsWith("Badgebus: onverwacht antwoord"); });
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_EQ(logged.last(), "Badge 2: on-line");
}

TEST_F(BadgeBusTest, AReplyThatComesAfterItsTimeOutIsNotTakenForTheNextFrame)
{
    simulated.silent = true;
    KivBadgeCom& badges = bridge.Badge;
    ASSERT_TRUE(bus.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return sent("*02I0"); }));

    // The input states come after their time-out, while a command waits for its answer.
    badges.commandshell("TGOK", 2);
    // The time-out of the input query lets the bus send the waiting command. TNOK, queued next,
    // gives it a frame to go on with after the answer.
    ASSERT_TRUE(after(BadgeBus::replyTimeoutMilliseconds, [&] { return sent("*02A64"); }));
    badges.commandshell("TNOK", 2);
    // These states do not answer *02A64, so they are dropped and Inputs stays empty. The OK after
    // them is taken as the answer.
    simulated.send("*02I1111\r");
    simulated.send("*02OK\r");
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !badges.ResponseBuffer[2].isEmpty(); }));
    EXPECT_EQ(badges.ResponseBuffer[2], "OK|");
    EXPECT_EQ(badges.Inputs[2], "");

    // The next command's answer comes after its time-out, while an input query waits.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return sent("*02A60"); }));
    const qsizetype frames = simulated.frames.size();
    // *02A60 gets no answer in time, and the bus goes on to the input query, which is now the
    // frame that waits.
    ASSERT_TRUE(after(BadgeBus::replyTimeoutMilliseconds, [&] { return simulated.frames.size() > frames; }));
    EXPECT_EQ(simulated.frames.last(), "*02I0");
    // The reverse case: a late OK does not answer an input query. ResponseBuffer keeps its one
    // earlier OK, and the states that follow are taken.
    simulated.send("*02OK\r");
    simulated.send("*02I0110\r");
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !badges.Inputs[2].isEmpty(); }));
    EXPECT_EQ(badges.Inputs[2], "0110");
    EXPECT_EQ(badges.ResponseBuffer[2], "OK|");
}

TEST_F(BadgeBusTest, ABusWhosePortIsUnpluggedTakesItsSlavesOffline)
{
    ASSERT_TRUE(bus.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return bridge.Badge.Inputs[2] == "0010"; }));
    simulated.unplug();
    // One message for the bus and one for its only slave.
    const QStringList lost{"Badgebus: verbinding met " + simulated.device() + " verbroken", "Badge 2: off-line"};
    const auto told = [&] { return messageTexts(gse); };
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return told().size() == 2; }));
    EXPECT_EQ(told(), lost);
    EXPECT_TRUE(bridge.Badge.OffLine[2]);
    // The bus is tried again, and its loss is told once.
    for (int round = 0; round < 3; ++round) {
        // Each round makes a new attempt to open the port fall due. The condition below never
        // holds, so the wait just handles events for its 30 milliseconds, and the messages stay
        // the same two.
        ctx.clock.fix(ctx.clock.exactNow().addMSecs(BadgeBus::reopenMilliseconds));
        SimulatedIndicator::waitFor([] { return false; }, 30);
    }
    EXPECT_EQ(told(), lost);
}

} // namespace
} // namespace orbelin::test
