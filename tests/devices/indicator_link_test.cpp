/*
 * Exercises the buffers between the program and the indicators: commands going out, replies coming
 * back, request slots, touch-screen queues and the message log. A command finds its buffer by the
 * address in its own text and then waits in a queue, or in a single slot that a newer exclusive
 * command overwrites. Depending on the network type in `sysvar`, commands and registers also pass
 * to a weighing network, which a recording class replaces here. Refusals show as a false result,
 * in some cases with a notice to the user.
 */
#include "core/sysvar.h"
#include "devices/weighbridge.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

/// Records what the link hands to the weighing network.
class RecordingNetwork : public WeighingNetwork {
public:
    void writeregister(int address, int number, int value) override { registers.append({address, number, value}); }
    void publishCoils(int address, const QString& coils) override { published[address] = coils; }
    void addCommand(int address, const QString& command) override { commands.append({address, command}); }
    // Counts the commands recorded for one address, so that a client's count can be answered from
    // the network.
    int countCommands(int address) override
    {
        return static_cast<int>(
            std::count_if(commands.begin(), commands.end(), [&](const auto& row) { return row.first == address; }));
    }
    QString publishedCoils(int address) override { return published.value(address); }

    QList<std::tuple<int, int, int>> registers;
    QMap<int, QString> published;
    QList<std::pair<int, QString>> commands;
};

class IndicatorLinkTest : public EmptyFirmTest {
protected:
    // The bridge is built on the host and `gse` refers into the bridge, so these three have to be
    // declared in this order.
    TestHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
};

TEST_F(IndicatorLinkTest, QueuesCommandsInOrderAndTakesExclusiveOnesOutOfTheMiddle)
{
    EXPECT_TRUE(gse.setcommand(":0301000A"));
    EXPECT_TRUE(gse.setcommand(":0302000B"));
    EXPECT_EQ(gse.countcommands(3), 2);
    EXPECT_EQ(gse.readcommand(3), ":0301000A");
    EXPECT_EQ(gse.readcommand(3), ":0302000B");
    EXPECT_EQ(gse.readcommand(3), "");

    // An ordinary command, a "#" frame and a "$" text: the "#" goes first, then the "$", the ordinary one stays.
    gse.setcommand(":04ORD");
    gse.setcommand("#:04HASH");
    gse.setcommand("$04XYZ");
    // Each entry ends with "|". The "$" text loses its address on the way in, while the "#" frame
    // keeps its own.
    EXPECT_EQ(gse.CommandBuffer[4], ":04ORD|#:04HASH|$XYZ|");
    EXPECT_EQ(gse.readcommandexclusive(4), "#:04HASH");
    EXPECT_EQ(gse.CommandBuffer[4], ":04ORD|$XYZ|");
    EXPECT_EQ(gse.readcommandexclusive(4), "$XYZ");
    EXPECT_EQ(gse.CommandBuffer[4], ":04ORD|");
    EXPECT_EQ(gse.readcommandexclusive(4), "");

    // An "@" command is never taken as exclusive.
    gse.setcommand("@:05AT");
    EXPECT_EQ(gse.readcommandexclusive(5), "");
    EXPECT_EQ(gse.readcommand(5), "@:05AT");

    // The exclusive flag puts a command in the slot, where a newer one replaces it.
    gse.setcommand(":06FIRST", true);
    gse.setcommand(":06SECOND", true);
    // The slot is separate from the queue: it holds the newer command, and the count of queued
    // commands stays 0.
    EXPECT_EQ(gse.tCommands[6], ":06SECOND");
    EXPECT_EQ(gse.countcommands(6), 0);
    EXPECT_TRUE(prompt.notices.isEmpty());
}

TEST_F(IndicatorLinkTest, DropsAcceptsOrRefusesCommandsByTheirAddress)
{
    // An empty command is refused without a notice; only the two bad addresses further down leave
    // one.
    EXPECT_FALSE(gse.setcommand(""));
    // Address 99 is accepted and dropped: the result is true, yet no queue receives anything.
    EXPECT_TRUE(gse.setcommand(":99FF"));
    for (int a = 1; a <= 9; ++a)
        EXPECT_EQ(gse.countcommands(a), 0);

    EXPECT_FALSE(gse.setcommand(":00AA"));
    EXPECT_FALSE(gse.setcommand("*12+257"));
    EXPECT_THAT(prompt.notices, testing::ElementsAre("Illegal Slave Address - SetCommand GSE ->:00AA",
                                                     "Illegal Slave Address - SetCommand GSE ->*12+257"));

    gse.setcommand(":07AA");
    // Going offline empties the queue. Commands sent afterwards still return true but are kept
    // neither in the queue nor in the slot, so a caller cannot tell from the result that they were
    // dropped.
    EXPECT_TRUE(gse.setoffline(7));
    EXPECT_TRUE(gse.setcommand(":07BB"));
    EXPECT_TRUE(gse.setcommand(":07CC", true));
    EXPECT_EQ(gse.readcommand(7), "");
    EXPECT_EQ(gse.CommandBuffer[7], "");
    EXPECT_EQ(gse.tCommands[7], "");
    EXPECT_FALSE(gse.setoffline(10));
    EXPECT_EQ(prompt.notices.last(), "Ongeldige aanduider (SetOffline) 10");
}

TEST_F(IndicatorLinkTest, StarCommandsSwitchInternalCoilsWithoutQueueing)
{
    // The text holds the address 01, the action + or - and the coil number. Internal coils are
    // numbered from 256, so 258 is index 258 - 256 = 2.
    EXPECT_TRUE(gse.setcommand("*01+258"));
    EXPECT_TRUE(gse.coils_intern[1][2]);
    EXPECT_TRUE(gse.setcommand("*01-258"));
    EXPECT_FALSE(gse.coils_intern[1][2]);
    // Coil numbers outside the internal coils, and other actions, change nothing.
    EXPECT_TRUE(gse.setcommand("*01+256"));
    EXPECT_TRUE(gse.setcommand("*01+9999"));
    EXPECT_TRUE(gse.setcommand("*01x258"));
    EXPECT_TRUE(gse.setcommand("*01+"));
    EXPECT_EQ(std::count(gse.coils_intern[1].begin(), gse.coils_intern[1].end(), true), 0);
    EXPECT_EQ(gse.countcommands(1), 0);
}

TEST_F(IndicatorLinkTest, RepliesComeFromTheQueueOrInExclusiveModeFromTheExclusiveReply)
{
    gse.ResponseBuffer[2] = "R1|R2|";
    gse.tReceived[2] = "X";
    EXPECT_EQ(gse.getresponse(2), "R1");
    gse.Exclusive[2] = true;
    // Fetching the exclusive reply empties it, and "R2" stays in the queue until exclusive mode
    // ends.
    EXPECT_EQ(gse.getresponse(2), "X");
    EXPECT_EQ(gse.getresponse(2), "");
    gse.Exclusive[2] = false;
    EXPECT_EQ(gse.getresponse(2), "R2");
    EXPECT_EQ(gse.getresponse(2), "");
    EXPECT_EQ(gse.getresponse(0), "");
    EXPECT_EQ(prompt.notices.last(), "Illegal Slave Address - GetResponse GSE");

    gse.setcommand(":02AA");
    gse.setcommand(":02BB", true);
    gse.ResponseBuffer[2] = "R|";
    gse.tReceived[2] = "T";
    gse.clearbuffer(2);
    // Joining the four buffers makes one comparison enough: the result is empty only if each of
    // them is.
    EXPECT_EQ(gse.CommandBuffer[2] + gse.tCommands[2] + gse.ResponseBuffer[2] + gse.tReceived[2], "");
    EXPECT_EQ(gse.Messages[gse.messagecount - 1].text, "GSE Clear buffer");
}

TEST_F(IndicatorLinkTest, ARequestSlotIsFreePendingAnsweredAndFreeAgain)
{
    // A slot stays taken from setrequest() until getrequest() has fetched the answer or
    // clearrequest() gives it up. A second request in between is refused with a notice that names
    // the pending one.
    EXPECT_TRUE(gse.setrequest(1, "PRT", "ticket", 2));
    QString answer, second, third;
    EXPECT_FALSE(gse.getrequest(1, answer, second, third));
    EXPECT_FALSE(gse.setrequest(1, "PRT", "other", 1));
    EXPECT_EQ(prompt.notices.last(), "Waiting for request PRT");

    // Plays the part of the side that answers. The two data fields come back as the second and
    // third result of getrequest().
    gse.Requests[1].answer = "OK";
    gse.Requests[1].data[0] = "A2";
    gse.Requests[1].data[1] = "A3";
    gse.Requests[1].answered = true;
    // Answered but not fetched still holds the slot.
    EXPECT_FALSE(gse.setrequest(1, "PRT", "other", 1));
    EXPECT_TRUE(gse.getrequest(1, answer, second, third));
    EXPECT_EQ(QStringList({answer, second, third}), QStringList({"OK", "A2", "A3"}));
    EXPECT_TRUE(gse.Requests[1].isFree());
    EXPECT_FALSE(gse.getrequest(1, answer, second, third));

    EXPECT_TRUE(gse.setrequest(1, "XYZ"));
    gse.clearrequest(1);
    EXPECT_TRUE(gse.Requests[1].isFree());

    EXPECT_FALSE(gse.setrequest(0, "PRT"));
    EXPECT_EQ(prompt.lastText(), "Ongeldige aanduider");
}

TEST_F(IndicatorLinkTest, TouchScreenQueuesUseTheirOwnSeparator)
{
    // The address is the first character and stays in the queued text. Entries are separated by
    // "|||", so a single "|" inside a command does not split it.
    EXPECT_TRUE(gse.setcommandts("3 show|x"));
    EXPECT_TRUE(gse.setcommandts("3 beep"));
    EXPECT_TRUE(gse.setcommandts("3 slot", true));
    EXPECT_EQ(gse.tscountcommands(3), 2);
    EXPECT_EQ(gse.readcommandts(3), "3 show|x");
    EXPECT_EQ(gse.tCommandsTS[3], "3 slot");
    gse.tsResponseBuffer[3] = "a|||b|||";
    EXPECT_EQ(gse.tsgetresponse(3), "a");
    EXPECT_EQ(gse.tsgetresponse(3), "b");
    EXPECT_EQ(gse.tsgetresponse(3), "");

    // Both the queued "3 beep" and the exclusive "3 slot" are still waiting here and must
    // disappear.
    EXPECT_TRUE(gse.tssetoffline(3));
    EXPECT_TRUE(gse.setcommandts("3 dropped"));
    EXPECT_EQ(gse.readcommandts(3), "");
    EXPECT_EQ(gse.CommandBufferTS[3] + gse.tCommandsTS[3], "");

    EXPECT_FALSE(gse.setcommandts("x"));
    EXPECT_FALSE(gse.tssetoffline(0));
    EXPECT_EQ(gse.tsgetresponse(12), "");
    EXPECT_THAT(prompt.notices,
                testing::ElementsAre("Illegal Slave Address - SetCommand TS ->x", "Ongeldige TouchDisplay (SetOffline)",
                                     "Illegal Slave Address - GetResponse TouchDisplay"));
}

TEST_F(IndicatorLinkTest, TheMessageLogKeepsFiveHundredEntriesUntilCleared)
{
    ctx.clock.fix(QDateTime(QDate(2026, 3, 2), QTime(8, 15)));
    for (int i = 1; i <= 501; ++i)
        gse.messageadd(QString("m%1").arg(i));
    EXPECT_EQ(gse.messagecount, 500);
    // The log fills up and then ignores new entries: "m501" is lost and "m1" stays at index 0.
    EXPECT_EQ(gse.Messages[499].text, "m500");
    EXPECT_EQ(gse.Messages[0].when, QDateTime(QDate(2026, 3, 2), QTime(8, 15)));
    gse.messageclear();
    // After clearing, writing starts at index 0 again.
    gse.messageadd("again");
    EXPECT_EQ(gse.messagecount, 1);
    EXPECT_EQ(gse.Messages[0].text, "again");
}

TEST_F(IndicatorLinkTest, PollingFallsBackTo500)
{
    // The interval is in milliseconds. An unset or negative value gives 500, so that a bad setting
    // cannot make the link poll without pause.
    EXPECT_EQ(gse.polling(1), 500);
    gse.Regs[1].ad_polling = 200;
    EXPECT_EQ(gse.polling(1), 200);
    gse.Regs[1].ad_polling = -5;
    EXPECT_EQ(gse.polling(1), 500);
}

TEST_F(IndicatorLinkTest, AWeighingServerStoresWrittenRegistersAndAClientHandsCommandsOn)
{
    RecordingNetwork network;
    gse.setNetwork(&network);
    // Type 2 is the weighing server, type 3 further down the client.
    ctx.sysvar.__weegnetwerk_type = 2;
    // Address 1, function 10, first register 0, count 2, byte count 04, then 0x0102 and 0xABCD.
    const QString frame = ":0110000000020401 02ABCD";
    EXPECT_TRUE(gse.setcommand(QString(frame).remove(' '), false, true));
    // Registers are handed on counted from 1, so the frame's register 0 becomes number 1.
    EXPECT_THAT(network.registers, testing::ElementsAre(std::make_tuple(1, 1, 0x0102), std::make_tuple(1, 2, 0xABCD)));
    // Storing the registers does not replace sending: the command is queued for the indicator as
    // well.
    EXPECT_EQ(gse.countcommands(1), 1);
    // Without the server-support flag the registers are left alone; a short frame reads its missing values as 0.
    network.registers.clear();
    gse.setcommand(":011000000002040102", false, false);
    EXPECT_TRUE(network.registers.isEmpty());
    gse.setcommand(":011000050002040102", false, true);
    // First register 5 becomes 6 and 7. The frame announces two values but carries only 0x0102, so
    // the second is 0.
    EXPECT_THAT(network.registers, testing::ElementsAre(std::make_tuple(1, 6, 0x0102), std::make_tuple(1, 7, 0)));

    ctx.sysvar.__weegnetwerk_type = 3;
    // Empties the frames queued as a server, so that the empty buffer below shows what the client
    // does.
    gse.clearbuffer(1);
    EXPECT_TRUE(gse.setcommand(":0105AA", false, true));
    EXPECT_EQ(gse.CommandBuffer[1], "");
    EXPECT_EQ(network.commands.value(0), std::make_pair(1, QString(":0105AA")));
    // The client's own buffer is empty, so this count comes from the network.
    EXPECT_EQ(gse.countcommands(1), 1);
}

} // namespace
} // namespace orbelin::test
