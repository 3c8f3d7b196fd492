#include "core/appl.h"
#include "devices/card_terminal.h"
#include "pseudo_terminal.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

/// A card terminal on a pseudo-terminal: it records the frames that the program sends and answers each with the next
/// line of its script, or stays silent when the script is empty.
class SimulatedCardTerminal {
public:
    SimulatedCardTerminal() : m_terminal([this](const QByteArray& bytes) { readable(bytes); }) {}
    const QString& device() const { return m_terminal.device(); }

    /// A terminal frame: "*01", its length in three digits, the body and a carriage return.
    static QByteArray frame(const QByteArray& body)
    {
        return "*01" + QByteArray::number(body.size() + 7).rightJustified(3, '0') + body + "\r";
    }

    QByteArrayList frames;
    QByteArrayList script;

private:
    void readable(const QByteArray& bytes)
    {
        m_pending += bytes;
        for (qsizetype end = m_pending.indexOf('\r'); end >= 0; end = m_pending.indexOf('\r')) {
            frames << m_pending.left(end + 1);
            m_pending.remove(0, end + 1);
            if (!script.isEmpty())
                m_terminal.send(script.takeFirst());
        }
    }

    PseudoTerminal m_terminal;
    QByteArray m_pending;
};

class RecordingKivCom : public KivCom {
public:
    using KivCom::KivCom;
    QStringList actions;

protected:
    void Action() override { actions << batch; }
};

class CardTerminalTest : public EmptyFirmTest {
protected:
    CardTerminalTest()
    {
        ctx.clock.fix(QDateTime(QDate(2026, 6, 17), QTime(9, 5, 7)));
        ctx.appl.progdir = folder.path();
        EXPECT_TRUE(com.Init());
    }
    /// Moves the firm's clock on and handles events until `done` holds.
    bool after(int milliseconds, const std::function<bool()>& done)
    {
        ctx.clock.fix(ctx.clock.exactNow().addMSecs(milliseconds));
        return SimulatedIndicator::waitFor(done);
    }
    bool sentCount(qsizetype count)
    {
        return SimulatedIndicator::waitFor([&] { return terminal.frames.size() >= count; });
    }
    QByteArray log() const
    {
        QFile file(folder.filePath("commlog.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    SimulatedCardTerminal terminal;
    RecordingKivCom com{ctx, serialDeviceLink(terminal.device())};
};

using Frame = SimulatedCardTerminal;

TEST_F(CardTerminalTest, ComesOnLineSetsTheClockAndHandsEachConfirmedCardToTheActionOnce)
{
    terminal.script = {Frame::frame("0J")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return com.comstatus == 1; }));
    EXPECT_EQ(terminal.frames.value(0), "*01J05\r");
    EXPECT_EQ(com.Status, "On-Line ...");

    // The first poll on line sets the clock: 17 June 2026 is a Wednesday.
    terminal.script = {Frame::frame("A-")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return terminal.frames.size() == 2 && com.polling(); }));
    EXPECT_EQ(terminal.frames[1], "*01T2606173090511\r");

    // Nothing to report: the next poll asks for a record two seconds later, and not sooner.
    terminal.script = {Frame::frame("A1234567890123"), Frame::frame("AA"), Frame::frame("A-")};
    SimulatedIndicator::waitFor([] { return false; }, 50);
    EXPECT_EQ(terminal.frames.size(), 2);
    // The card record is acknowledged; the confirmation shows the card, runs the action and polls again at once.
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return terminal.frames.size() == 5 && com.polling(); }));
    EXPECT_THAT(terminal.frames.mid(2), testing::ElementsAre("*01R\r", "*01AR\r", "*01R\r"));
    EXPECT_EQ(com.batch, "123456");
    EXPECT_EQ(com.Kaart, "123456");
    EXPECT_EQ(com.actions, QStringList{"123456"});
}

TEST_F(CardTerminalTest, DecodesTheFramesOfEachStateAndIgnoresMalformedOnes)
{
    com.comstatus = 1;
    com.SetTime = true;
    // A length field that disagrees with the frame, another address, a missing carriage return: ignored.
    com.decode("*01021A12345678901A\r");
    com.decode(Frame::frame("A1234567890123").replace("*01", "*02"));
    com.decode(Frame::frame("A1234567890123").chopped(1) + "x");
    EXPECT_TRUE(com.batch.isEmpty());
    EXPECT_FALSE(com.WaitACK);

    com.decode(Frame::frame("A6543217890123"));
    EXPECT_EQ(com.batch, "654321");
    EXPECT_TRUE(com.WaitACK);
    // While confirmation is awaited, only "AA" counts.
    com.decode(Frame::frame("A1111117890123"));
    EXPECT_EQ(com.batch, "654321");
    com.decode(Frame::frame("AA"));
    EXPECT_EQ(com.Kaart, "654321");
    EXPECT_EQ(com.actions, QStringList{"654321"});
    EXPECT_TRUE(com.awaitingAnswer()) << "the next poll went out at once";

    // A time record is acknowledged too, but keeps the badge number and calls no action.
    com.decode(Frame::frame("0AT"));
    EXPECT_TRUE(com.WaitACK);
    com.decode(Frame::frame("AA"));
    EXPECT_EQ(com.actions.size(), 2);

    com.decode(Frame::frame("NS"));
    EXPECT_EQ(com.comstatus, 0);
    com.decode(Frame::frame("0M"));
    EXPECT_EQ(com.comstatus, 3);
    EXPECT_EQ(com.Status, "Lezen Off-Line geheugen ...");
    com.decode(Frame::frame("NR"));
    EXPECT_EQ(com.comstatus, 1);
}

// The terminal drops a memory record once it is acknowledged, so the record is in the log file before the
// acknowledgement goes out, even with logging off.
TEST_F(CardTerminalTest, MemoryRecordsAreKeptInTheLogBeforeTheyAreAcknowledgedAndNeverGoToTheAction)
{
    terminal.script = {Frame::frame("0M"), Frame::frame("M1111117890123"),
                       Frame::frame("AA"), Frame::frame("M2222227890123"),
                       Frame::frame("AA"), Frame::frame("A-")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return com.comstatus == 3; }));
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return terminal.frames.size() >= 7; }));
    EXPECT_THAT(terminal.frames,
                testing::ElementsAre("*01J05\r", "*01S\r", "*01AS\r", "*01S\r", "*01AS\r", "*01S\r", "*01J05\r"))
        << "after each confirmation the next record is asked for at once, and an empty memory initialises at once";
    EXPECT_EQ(com.comstatus, 0);
    EXPECT_TRUE(com.actions.isEmpty());
    const QByteArray kept = log();
    EXPECT_TRUE(kept.contains("3 17/06/2026 09:05:11 I *01021M1111117890123\r\n"));
    EXPECT_TRUE(kept.contains("I *01021M2222227890123\r\n"));
    EXPECT_EQ(kept.count('\n'), 2) << "nothing else is logged with logging off";

    // Where the record cannot be kept, it is not acknowledged: the terminal offers it again.
    ctx.appl.progdir = folder.filePath("missing");
    com.comstatus = 3;
    const qsizetype sent = terminal.frames.size();
    com.decode(Frame::frame("M3333337890123"));
    EXPECT_FALSE(com.WaitACK);
    EXPECT_THAT(com.Error.toStdString(), testing::HasSubstr("missing"));
    SimulatedIndicator::waitFor([] { return false; }, 50);
    EXPECT_EQ(terminal.frames.size(), sent);
}

TEST_F(CardTerminalTest, LogsEveryFrameWhenAskedAndWritesNothingOtherwise)
{
    com.decode(Frame::frame("0J"));
    EXPECT_TRUE(com.savelog());
    EXPECT_FALSE(QFile::exists(folder.filePath("commlog.txt")));

    com.LogFile = true;
    terminal.script = {Frame::frame("A-")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return com.Buffer == Frame::frame("A-"); }));
    EXPECT_EQ(com.logstring, "1 17/06/2026 09:05:09 O *01T2606173090509\r\n1 17/06/2026 09:05:09 I *01009A-\r\n");
    // Ten minutes on, the log is written, and the poll that falls due then is answered with "no longer on line",
    // which writes the log too.
    terminal.script = {Frame::frame("NS")};
    ASSERT_TRUE(after(KivCom::logMilliseconds, [&] { return com.comstatus == 0; }));
    EXPECT_EQ(com.logstring, "");
    EXPECT_EQ(log().count('\n'), 4);
    com.log("O", "*01R\r");
    com.Release();
    EXPECT_EQ(log().count('\n'), 5);

    // A log that cannot be written is said, and its lines wait for the next write.
    ctx.appl.progdir = folder.filePath("missing");
    com.log("O", "*01R\r");
    EXPECT_FALSE(com.savelog());
    EXPECT_THAT(com.Error.toStdString(), testing::HasSubstr("commlog.txt"));
    EXPECT_FALSE(com.logstring.isEmpty());
}

TEST_F(CardTerminalTest, FiveTimeOutsAreRetriedAndTheSixthTakesTheLinkOffLineUntilRestarted)
{
    QStringList errors;
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return com.awaitingAnswer(); }));
        ASSERT_TRUE(after(KivCom::answerMilliseconds, [&] { return !com.awaitingAnswer(); }));
        errors << com.Error;
    }
    EXPECT_EQ(errors.mid(0, 5), QStringList(5, "Timed out ..."));
    EXPECT_EQ(errors[5], "Off-Line, Communicatie verbroken ..");
    EXPECT_EQ(com.Status, "Off-Line");
    EXPECT_EQ(com.colour, KivCom::Colour::Red);
    EXPECT_FALSE(com.polling());
    EXPECT_EQ(terminal.frames.size(), 6);

    com.restart();
    EXPECT_EQ(com.retrys, 5);
    terminal.script = {Frame::frame("0J")};
    ASSERT_TRUE(after(KivCom::pollMilliseconds, [&] { return com.comstatus == 1; }));
    EXPECT_TRUE(com.Error.isEmpty());
}

TEST_F(CardTerminalTest, AFrameSplitAcrossReadsWithNoiseBeforeItIsOneFrame)
{
    com.comstatus = 1;
    com.received("xx*010");
    com.received("09A");
    EXPECT_TRUE(com.Buffer.isEmpty());
    com.received("-\r");
    EXPECT_EQ(com.Buffer, "*01009A-\r");

    // A frame that never ends within the longest length its three digits can give is noise, gathered no further.
    com.Buffer.clear();
    com.received("*" + QByteArray(1500, '7') + "\r");
    EXPECT_TRUE(com.Buffer.isEmpty());
    EXPECT_LE(com.reader.ontvangst.size(), TerminalFrameReader::longestFrame);
    com.received("*01009A-\r");
    EXPECT_EQ(com.Buffer, "*01009A-\r");
}

} // namespace
} // namespace orbelin::test
