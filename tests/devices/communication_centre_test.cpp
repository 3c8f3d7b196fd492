/*
 * Runs the communication centre against simulated indicators, printers, touch-screen terminals and
 * local network servers. A test attaches links, queues commands or print requests on the GSE
 * object and starts the centre; replies come back through GSE's coils, registers, response buffers
 * and messages. Two kinds of time are at work: polls and time-outs fall due on the firm's clock,
 * which stands still until a test advances it, while waitFor runs the event loop in real time so
 * that bytes can travel. A step therefore moves the clock first and waits afterwards.
 */
#include "devices/communication_centre.h"
#include "devices/weighbridge.h"
#include "platform/values/clock.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class CommunicationCentreTest : public EmptyFirmTest {
protected:
    // With the clock fixed, no poll or time-out falls due by itself, however slowly the test runs.
    CommunicationCentreTest() { ctx.clock.fix(QDateTime(QDate(2026, 3, 2), QTime(8, 0))); }

    void advance(int milliseconds) { ctx.clock.fix(ctx.clock.now().addMSecs(milliseconds)); }
    /// Lets the event loop run a while, as the program would between two steps of the test.
    static void settle(int milliseconds = 80)
    {
        // The condition never holds, so the wait lasts its full time. Tests use this to show that
        // something does not happen, which an ordinary wait cannot do.
        SimulatedIndicator::waitFor([] { return false; }, milliseconds);
    }
    /// The lines that the indicator received other than the polls.
    QList<QByteArray> commands() const
    {
        QList<QByteArray> found;
        for (const QByteArray& line : indicator.lines) {
            const auto request = modbus::parseReply(line);
            // Functions 01 and 03 are the coil and register polls. A line that does not parse as a
            // bus frame, such as TARE, counts as a command.
            if (!request || (request->function != 0x01 && request->function != 0x03))
                found.append(line);
        }
        return found;
    }
    bool coilOn(int coil) { return bridge.GSE.get_coil(1, coil); }

    SimulatedIndicator indicator;
    TestHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
    // Declared last, so that it is built after the bridge it refers to and destroyed before the
    // bridge and the simulated indicator.
    CommunicationCentre centre{bridge};
};

TEST_F(CommunicationCentreTest, PollsCoilsAndRegistersOnTheFirmClock)
{
    ASSERT_FALSE(indicator.device().isEmpty());
    // 05 and 80 switch on coils 1, 3 and 16. The two registers below appear as Register[1][1] and
    // Register[1][2], since the program counts them from 1.
    indicator.coilBytes = QByteArray::fromHex("0580");
    indicator.registers[0] = 1;
    indicator.registers[1] = 2;
    centre.attach(1, 1, serialDeviceLink(indicator.device(), *LineSettings::parse("9600,n,8,1")));
    ASSERT_TRUE(centre.start());

    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return coilOn(1); }));
    // Read 256 coils from 0 of bus address 1, with its check.
    EXPECT_EQ(indicator.lines.value(0), ":010100000100FD");
    // The range runs past the 256 coils of the reply, so that the internal coils beyond them are
    // checked to be off too.
    for (int c = 1; c <= 300; ++c)
        EXPECT_EQ(coilOn(c), c == 1 || c == 3 || c == 16) << c;
    EXPECT_TRUE(gse.Idle[1]);

    // No further poll until the polling interval has passed on the firm's clock.
    settle();
    EXPECT_EQ(indicator.coilPolls + indicator.registerPolls, 1);
    // Together with the later step of 1 this makes 500 milliseconds, the interval in force here:
    // at 499 nothing may be sent, at 500 the register poll is due. Coil and register polls take
    // turns.
    advance(499);
    settle();
    EXPECT_EQ(indicator.registerPolls, 0);
    advance(1);
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.Register[1][2] == 2; }));
    // 001E asks for 30 registers from 0; the bytes add up to 22 in hexadecimal, which gives the
    // check DE.
    EXPECT_EQ(indicator.lines.value(1), ":01030000001EDE");
    EXPECT_EQ(gse.register_value(1, "40001", "Int32"), QVariant(qlonglong(65538)));

    // An internal coil switched by a command is coil 258 from the next coil reply on.
    EXPECT_TRUE(gse.setcommand("*01+258"));
    EXPECT_FALSE(coilOn(258));
    // The interval is changed while the centre runs and counts for the very next poll, which comes
    // after 200 milliseconds instead of 500.
    gse.Regs[1].ad_polling = 200;
    advance(200);
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return coilOn(258); }));
    EXPECT_EQ(indicator.coilPolls, 2);
    // Switching an internal coil is the program's own affair: no command goes to the indicator for
    // it.
    EXPECT_TRUE(commands().isEmpty());
}

TEST_F(CommunicationCentreTest, ServesTheExclusiveSlotFirstAndPutsRepliesWhereTheProgramReadsThem)
{
    // The answer to TARE carries a separator of the response queue, to show below that it is
    // replaced by a space.
    indicator.answer = [](const QByteArray& line) { return "ACK " + line + (line == "TARE" ? "|X" : "") + "\r\n"; };
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    gse.setcommand(":0106000A0001");
    gse.setcommand("$01TARE");
    // Queued last but sent first, because it is exclusive. The centre adds the check: the bytes
    // add up to 206 in hexadecimal, of which 06 counts, so FA follows.
    gse.setcommand("#:01060001FFFF", true);
    ASSERT_TRUE(centre.start());

    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !gse.tReceived[1].isEmpty(); }));
    EXPECT_TRUE(gse.Exclusive[1]);
    EXPECT_THAT(commands(), testing::ElementsAre(":01060001FFFFFA"));
    settle();
    // The next exclusive command waits until the reply to this one is fetched.
    EXPECT_EQ(commands().size(), 1);
    // Fetching the reply is what frees the way for the next command; without this call TARE would
    // not go out.
    EXPECT_EQ(gse.getresponse(1), "ACK :01060001FFFFFA");

    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !gse.tReceived[1].isEmpty(); }));
    EXPECT_EQ(commands().value(1), "TARE");
    // A separator in a reply would split the queue's entry.
    EXPECT_EQ(gse.getresponse(1), "ACK TARE X");

    // The ordinary command's reply goes to ResponseBuffer, whereas the two before it were waited
    // for in tReceived.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !gse.ResponseBuffer[1].isEmpty(); }));
    EXPECT_FALSE(gse.Exclusive[1]);
    EXPECT_EQ(commands().value(2), ":0106000A0001EE");
    EXPECT_EQ(gse.getresponse(1), "ACK :0106000A0001EE");
    // Fetching removes a reply, so a second call finds nothing.
    EXPECT_EQ(gse.getresponse(1), "");
}

TEST_F(CommunicationCentreTest, ASilentIndicatorTimesOutOnTheFirmClock)
{
    indicator.silent = true;
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.lines.size() == 1; }));
    // Not idle means that a request is still waiting for its answer. The command queued next has
    // to wait behind it, which the unchanged line count shows.
    EXPECT_FALSE(gse.Idle[1]);
    gse.setcommand(":01050001FF00");
    settle();
    EXPECT_EQ(indicator.lines.size(), 1);

    // The time-out gives the link free, and the queued command goes out ahead of another poll.
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.lines.size() == 2; }));
    EXPECT_EQ(indicator.lines[1], ":01050001FF00FA");
    EXPECT_EQ(gse.Messages[0].text, "Aanduider 1: geen antwoord");

    // Bytes that come after the time-out are no reply to anything.
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    settle();
    indicator.send("late\r\n");
    settle();
    EXPECT_TRUE(gse.ResponseBuffer[1].isEmpty());
}

TEST_F(CommunicationCentreTest, AReplyThatComesAfterItsTimeOutIsNotTakenForTheNextRequest)
{
    // The indicator stays silent so that the test decides when each reply arrives. Coil 1 and the
    // value 1250 are set up as marks: were a late reply decoded after all, one of them would show
    // up in the program's tables.
    indicator.silent = true;
    indicator.coilBytes = QByteArray::fromHex("0100");
    indicator.registers[1] = 1250;
    const auto sent = [&](qsizetype count) {
        // The comparison is exact, so one line too many fails as well as one too few.
        return SimulatedIndicator::waitFor([&] { return indicator.lines.size() == count; });
    };
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    gse.setcommand(":0106000A0001");
    gse.setcommand(":0106000B0002");
    ASSERT_TRUE(centre.start());

    // Two writes of one kind: the reply to the first, late, is told apart by the register it repeats.
    ASSERT_TRUE(sent(1));
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    ASSERT_TRUE(sent(2));
    // By now the second write is waiting, for register 000B. This reply names 000A and is passed
    // over; the next one fits and is the only one kept.
    indicator.send(SimulatedIndicator::reply("0106000A0001"));
    indicator.send(SimulatedIndicator::reply("0106000B0002"));
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !gse.ResponseBuffer[1].isEmpty(); }));
    EXPECT_EQ(gse.ResponseBuffer[1], ":0106000B0002EC|");
    gse.ResponseBuffer[1].clear();

    // A text command after a coil poll that ran out: the coils that come late are not its answer.
    ASSERT_TRUE(sent(3));
    EXPECT_EQ(indicator.lines[2], ":010100000100FD");
    gse.setcommand("$01GEWICHT");
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(indicator.lines[3], "GEWICHT");
    // A whole coil frame arrives while a text answer is awaited. It must neither be handed out as
    // the answer to GEWICHT nor be decoded, so coil 1 stays off.
    indicator.send(indicator.coilReply("01"));
    indicator.send("G 1250\r\n");
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !gse.ResponseBuffer[1].isEmpty(); }));
    EXPECT_EQ(gse.getresponse(1), "G 1250");
    EXPECT_FALSE(coilOn(1));

    // The registers come after their time-out, while the coil poll waits: the coils read their own reply.
    ASSERT_TRUE(sent(5));
    EXPECT_EQ(indicator.lines[4], ":01030000001EDE");
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    ASSERT_TRUE(sent(6));
    EXPECT_EQ(indicator.lines[5], ":010100000100FD");
    // The register reply belongs to the request that ran out, so its 1250 is dropped and
    // Register[1][2] stays 0. The coil reply after it is the one awaited.
    indicator.send(indicator.registerReply("01"));
    indicator.send(indicator.coilReply("01"));
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return coilOn(1); }));
    EXPECT_EQ(gse.Register[1][2], 0);

    const QStringList told = messageTexts(gse);
    // Three requests ran out: the first write, a coil poll and a register poll. Each had its reply
    // come late, which gives three messages of each kind, and the total of six leaves room for no
    // other.
    EXPECT_EQ(told.count("Aanduider 1: geen antwoord"), 3);
    EXPECT_EQ(told.count("Aanduider 1: onverwacht antwoord"), 3);
    EXPECT_EQ(told.size(), 6) << told.join(", ").toStdString();
}

TEST_F(CommunicationCentreTest, AnUnpluggedSerialDeviceIsALostLink)
{
    SimulatedIndicator terminal;
    SimulatedIndicator printer;
    // The second link is the printer port that belongs to this indicator.
    centre.attach(1, 1, serialDeviceLink(indicator.device()), serialDeviceLink(printer.device()));
    centre.attachTerminal(2, serialDeviceLink(terminal.device()));
    ASSERT_TRUE(centre.start());
    // Waits until the first reply is in, so the devices go while no request is outstanding and the
    // loss must be noticed without a time-out.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.coilPolls == 1 && gse.Idle[1]; }));

    indicator.unplug();
    terminal.unplug();
    printer.unplug();
    const QStringList lost{"Aanduider 1: verbinding met " + indicator.device() + " verbroken",
                           "Touchscreen 2: verbinding met " + terminal.device() + " verbroken"};
    const auto told = [&] { return messageTexts(gse); };
    // Three devices are gone but two losses are told: the printer port's shows only when a ticket
    // has to be printed, further down.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return told().size() == 2; }));
    EXPECT_THAT(told(), testing::UnorderedElementsAreArray(lost));
    // The links are tried again, and their loss is told once.
    for (int round = 0; round < 4; ++round) {
        // Each round moves the clock a full reopening interval on, so that a retry falls due and
        // could repeat the message.
        advance(CommunicationCentre::terminalReopenMilliseconds);
        settle(30);
    }
    EXPECT_THAT(told(), testing::UnorderedElementsAreArray(lost));
    // A lost link must not stay marked as busy, or code that waits for it to become idle would
    // wait forever.
    EXPECT_TRUE(gse.Idle[1]);
    EXPECT_TRUE(gse.tsIdle[2]);

    // A ticket for a printer port whose device is gone is not printed, and says why.
    ASSERT_TRUE(gse.setrequest(1, "PRT", "Ticket 19\r\n", 1));
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.Requests[1].answered; }));
    QString answer, second, third;
    ASSERT_TRUE(gse.getrequest(1, answer, second, third));
    // The request is answered even though nothing was printed, so whoever asked is not left
    // waiting.
    EXPECT_NE(answer, "OK");
    EXPECT_THAT(told().last().toStdString(), testing::StartsWith("Aanduider 1: ticket niet afgedrukt: "));
}

TEST_F(CommunicationCentreTest, TimesOutToTheMillisecondOnARunningClock)
{
    // Replaces the fixed clock by a running one: this test does not advance it, and the time-out
    // has to come by itself.
    ctx.clock = Clock();
    indicator.silent = true;
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.messagecount > 0; }, 3000));
    // Measured with a separate timer, started before the request goes out. The bounds allow 20
    // milliseconds too early and 500 too late.
    EXPECT_GE(timer.elapsed(), CommunicationCentre::replyTimeoutMilliseconds - 20);
    EXPECT_LT(timer.elapsed(), CommunicationCentre::replyTimeoutMilliseconds + 500);
}

TEST_F(CommunicationCentreTest, AnswersTheTicketRequestOnThePrinterPort)
{
    SimulatedIndicator printer;
    SimulatedIndicator secondIndicator;
    centre.attach(1, 1, serialDeviceLink(indicator.device()), serialDeviceLink(printer.device()));
    centre.attach(2, 2, serialDeviceLink(secondIndicator.device()));
    // Cleared first, so that finding it true later shows that printing the ticket set it.
    bridge.TicketOK = false;
    // The last argument is the number of copies: two lines printed twice make the four lines
    // awaited below.
    ASSERT_TRUE(gse.setrequest(1, "PRT", "Ticket 17\r\nNetto 1250 kg\r\n", 2));
    ASSERT_TRUE(gse.setrequest(2, "PRT", "Ticket 18\r\n", 1));
    ASSERT_TRUE(centre.start());

    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return printer.lines.size() == 4; }));
    EXPECT_THAT(printer.lines, testing::ElementsAre("Ticket 17", "Netto 1250 kg", "Ticket 17", "Netto 1250 kg"));
    QString answer, second, third;
    ASSERT_TRUE(gse.getrequest(1, answer, second, third));
    EXPECT_EQ(answer, "OK");
    EXPECT_TRUE(bridge.TicketOK);
    // An indicator without a printer port answers the request with the reason.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.Requests[2].answered; }));
    ASSERT_TRUE(gse.getrequest(2, answer, second, third));
    EXPECT_EQ(answer, "Geen printerpoort");
}

TEST_F(CommunicationCentreTest, ServesTouchScreenTerminalsWithTheirOwnSeparator)
{
    // The reply to KIES holds a single separator character. Terminals divide their queue with
    // three of them, yet the single one is still replaced by a space on the way in.
    indicator.answer = [](const QByteArray& line) {
        return line == "3 KIES" ? QByteArray("2|B\r\n") : "ok " + line + "\r\n";
    };
    centre.attachTerminal(3, serialDeviceLink(indicator.device()));
    gse.setcommandts("3 KIES");
    gse.setcommandts("3 TOON", true);
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.tsResponseBuffer[3].count("|||") == 2; }));
    // The command with the exclusive flag overtakes the one queued before it.
    EXPECT_THAT(indicator.lines, testing::ElementsAre("3 TOON", "3 KIES"));
    EXPECT_EQ(gse.tsgetresponse(3), "ok 3 TOON");
    EXPECT_EQ(gse.tsgetresponse(3), "2 B");
    EXPECT_TRUE(gse.tsIdle[3]);

    indicator.silent = true;
    // With two lines already received, 3 A becomes the third. 3 B has to wait until 3 A runs out
    // on the firm's clock, just as commands to an indicator do.
    gse.setcommandts("3 A");
    gse.setcommandts("3 B");
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.lines.size() == 3; }));
    settle();
    EXPECT_EQ(indicator.lines.size(), 3);
    advance(CommunicationCentre::replyTimeoutMilliseconds);
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.lines.size() == 4; }));
    EXPECT_EQ(gse.Messages[0].text, "Touchscreen 3: geen antwoord");
}

TEST_F(CommunicationCentreTest, ANetworkIndicatorKeepsItsStableStateFromItsCoils)
{
    // An indicator on the network whose stable coil, 2, is on.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [peer] {
            // Takes what has arrived as one whole request, which suits these short lines on a
            // local connection.
            const QByteArray line = peer->readAll().trimmed();
            // The data byte 02 has bit 1 set, which is coil 2, the stable coil configured below.
            // Other requests get a register reply with a byte count of zero.
            peer->write(modbus::parseReply(line)->function == 0x01 ? SimulatedIndicator::reply("05010102")
                                                                   : SimulatedIndicator::reply("050300"));
        });
    });
    // This protocol value makes stable read stable_tcp, so the test can only pass if the centre
    // sets that flag from the coil reply.
    gse.tProt[5] = 7;
    gse.Regs[5].AD_oStab = "2";
    centre.attach(5, 5, networkDeviceLink("127.0.0.1", server.serverPort()));
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.stable_tcp[5]; }));
    EXPECT_TRUE(gse.stable(5));
    EXPECT_TRUE(gse.get_coil(5, 2));
}

TEST_F(CommunicationCentreTest, TakesOnlyAWholeCoilReplyFromItsOwnBusAddress)
{
    // An indicator at bus address 1 whose replies the test scripts; a whole reply first sets coil 1.
    QByteArray coilReply = SimulatedIndicator::reply("01010101");
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            const auto request = modbus::parseReply(peer->readAll().trimmed());
            peer->write(request && request->function == 0x01 ? coilReply : SimulatedIndicator::reply("010300"));
        });
    });
    centre.attach(1, 1, networkDeviceLink("127.0.0.1", server.serverPort()));
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return coilOn(1); }));

    // Each of these, decoded, would switch coil 3 on (and the last, through its check byte F8, coils 12 to 16).
    const struct {
        const char* what;
        QByteArray reply;
    } refused[] = {
        {"another bus address", SimulatedIndicator::reply("02010104")},
        {"a wrong check", ":01010104F0\r\n"},
        {"a refusal", SimulatedIndicator::reply("018102")},
        {"a byte count past its bytes", SimulatedIndicator::reply("01010204")},
    };
    // In these replies 04 has bit 2 set, which is coil 3. The right check for 01 01 01 04 would be
    // F9, not F0; function 81 is 01 with its high bit set, the form of a refusal; and the last
    // reply announces two bytes but brings one.
    for (const auto& c : refused) {
        coilReply = c.reply;
        // Counting from here ties the message to this case and not to an earlier one.
        const int before = gse.messagecount;
        // Coils are read every other interval.
        for (int poll = 0; poll < 2 && gse.messagecount == before; ++poll) {
            // One interval may bring a register poll instead, so up to two are tried before the
            // case fails.
            advance(500);
            SimulatedIndicator::waitFor([&] { return gse.messagecount > before; }, 300);
        }
        ASSERT_GT(gse.messagecount, before) << c.what;
        EXPECT_EQ(gse.Messages[gse.messagecount - 1].text, "Aanduider 1: ongeldig antwoord op de spoelen") << c.what;
        for (int coil = 2; coil <= 16; ++coil)
            EXPECT_FALSE(coilOn(coil)) << c.what << ", coil " << coil;
        // A refused reply changes nothing: coil 1 keeps the state from the first whole reply
        // instead of being cleared.
        EXPECT_TRUE(coilOn(1)) << c.what;
    }
}

TEST_F(CommunicationCentreTest, ANetworkIndicatorThatDropsItsConnectionIsConnectedAgain)
{
    // Read by the server's handler at each poll. It changes from 01, coil 1, to 04, coil 3, when
    // the connection drops, so coil 3 can only come on through the new connection.
    QByteArray coils = "01";
    int connections = 0;
    QTcpSocket* current = nullptr;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        current = peer;
        ++connections;
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            const auto request = modbus::parseReply(peer->readAll().trimmed());
            peer->write(request && request->function == 0x01 ? SimulatedIndicator::reply("010101" + coils)
                                                             : SimulatedIndicator::reply("010300"));
        });
    });
    centre.attach(1, 1, networkDeviceLink("127.0.0.1", server.serverPort()));
    ASSERT_TRUE(centre.start());
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return coilOn(1); }));

    // The indicator drops the connection; the weighbridge says so once and follows it again once it is back.
    coils = "04";
    current->abort();
    // The number of rounds is bounded, so a link that never returns fails the checks below instead
    // of hanging. Each round gives the centre one polling interval and the sockets up to 100
    // milliseconds of real time.
    for (int round = 0; round < 20 && !coilOn(3); ++round) {
        advance(500);
        SimulatedIndicator::waitFor([&] { return coilOn(3); }, 100);
    }
    EXPECT_TRUE(coilOn(3));
    EXPECT_FALSE(coilOn(1));
    // Exactly two: the first connection and one new one, with no further attempts once it is back.
    EXPECT_EQ(connections, 2);
    int told = 0;
    for (int m = 0; m < gse.messagecount; ++m)
        told += gse.Messages[m].text.contains("verbroken") ? 1 : 0;
    EXPECT_EQ(told, 1);
}

TEST_F(CommunicationCentreTest, SaysWhichLinkDidNotOpen)
{
    centre.attach(3, 3, serialDeviceLink("/nonexistent/ttyS9"));
    // Start returns false when a link cannot be opened, and the message names the indicator and
    // the device.
    EXPECT_FALSE(centre.start());
    ASSERT_EQ(gse.messagecount, 1);
    EXPECT_THAT(gse.Messages[0].text.toStdString(),
                testing::StartsWith("Aanduider 3: /nonexistent/ttyS9 niet geopend"));
}

} // namespace
} // namespace orbelin::test
