/*
 * Checks the reference host by itself and as the host of a weighbridge that polls a simulated
 * indicator over a pseudo-terminal. In the polled tests a communication centre sends the polls,
 * the replies fill the coils and weights in `GSE`, and the host makes them available or publishes
 * them in the database. The clock is fixed, so a test moves it on by the polling interval to make
 * the next poll due and then waits until the event loop has brought the effect.
 */
#include "devices/communication_centre.h"
#include "devices/reference_host.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "schema/weeg.h"
#include "schema/weegserver.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

TEST(ReferenceHost, MapsAddressCharactersBothWays)
{
    ReferenceHost host;
    // A code set here takes the place of the default one, so "02" no longer finds indicator 2
    // while "01" still finds 1. The result 0 means not found.
    host.indicatorCodes[2] = "A2";
    host.terminalCharacters[4] = 'T';
    host.tBadge[3] = "B3";
    EXPECT_EQ(host.GetAanduider("01"), 1);
    EXPECT_EQ(host.GetAanduider("A2"), 2);
    EXPECT_EQ(host.GetAanduider("02"), 0);
    EXPECT_EQ(host.GetAanduider(""), 0);
    EXPECT_EQ(host.GetTS('T'), 4);
    EXPECT_EQ(host.GetTS('4'), 0);
    EXPECT_EQ(host.GetBadge("B3"), 3);
    EXPECT_EQ(host.GetBadge(""), 0);
    QString port = "COM1";
    Value initialisation = QString("1");
    QString paper = "A4";
    EXPECT_EQ(host.PrintTicket("weegticket", "P", "1", port, initialisation, paper, "weeg", db::Row(weeg::table)), "");
    host.set_screen_label(2, "Weegbrug 1");
    host.set_screen_label(500, "no such label");
    EXPECT_EQ(host.screenLabels.value(2), "Weegbrug 1");
}

TEST(ReferenceHost, SendsSerialTicketsOnTheNumberedPort)
{
    SimulatedIndicator printer;
    // Connects port number 2 to the simulated device; tickets name the number, not the path.
    ReferenceHost host("2=" + printer.device());
    ASSERT_TRUE(host.sendSerialTicket("9600,n,8,1", 2, "Ticket 5\r\nNetto: 980 kg\r\n", 2))
        << host.PRT.errorString().toStdString();
    // Two copies of a ticket with two lines make four lines.
    EXPECT_TRUE(SimulatedIndicator::waitFor([&] { return printer.lines.size() == 4; }));
    EXPECT_THAT(printer.lines, testing::ElementsAre("Ticket 5", "Netto: 980 kg", "Ticket 5", "Netto: 980 kg"));

    // Settings and port number are both checked, and the reason is left in `PRT.errorString()`.
    EXPECT_FALSE(host.sendSerialTicket("9600,q,8,1", 2, "x", 1));
    EXPECT_EQ(host.PRT.errorString(), "Ongeldige pariteit \"q\"");
    EXPECT_FALSE(host.sendSerialTicket("9600,n,8,1", 0, "x", 1));
    EXPECT_EQ(host.PRT.errorString(), "Ongeldige poort COM0");

    // A printer that is unplugged takes no more tickets, and the port kept open between tickets does not say it did.
    printer.unplug();
    // Sends again until a ticket is refused, because the loss of the device need not show on the
    // first attempt.
    EXPECT_TRUE(
        SimulatedIndicator::waitFor([&] { return !host.sendSerialTicket("9600,n,8,1", 2, "Ticket 6\r\n", 1); }));
    EXPECT_THAT(host.PRT.errorString().toStdString(), testing::StartsWith(printer.device().toStdString() + ": "));
}

class ReferenceHostTest : public EmptyFirmTest {};

// A simulated indicator on a pseudo-terminal, polled through the reference host's address mapping.
TEST_F(ReferenceHostTest, ACoilReplyAndAnInternalCoilReachTheWeighbridge)
{
    ctx.clock.fix(QDateTime(QDate(2026, 3, 2), QTime(7, 30)));
    SimulatedIndicator indicator;
    // Coils are packed with the lowest bit first: 0x05 sets coils 1 and 3, and the top bit of 0x80
    // sets coil 16.
    indicator.coilBytes = QByteArray::fromHex("0580");
    ReferenceHost host;
    Weighbridge bridge(ctx, host);
    CommunicationCentre centre(bridge);
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    ASSERT_TRUE(centre.start());
    KivGseCom& gse = bridge.GSE;
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.Coils[1][16]; }));
    EXPECT_TRUE(gse.get_coil(1, 1));
    EXPECT_FALSE(gse.get_coil(1, 2));
    EXPECT_TRUE(gse.get_coil(1, 3));

    // An empty bridge: push button 1 starts an incoming cycle at barrier 1.
    ctx.sysvar.controlenul = true;
    // The flag, the direction, the barrier and the number that this leaves in Cyclussen[1] are
    // checked one by one below.
    gse.cyclus(1, "PB1");
    EXPECT_EQ(gse.Cyclussen[1][1], true);
    EXPECT_EQ(gse.Cyclussen[1][2], "I");
    EXPECT_EQ(gse.Cyclussen[1][3], "1");
    EXPECT_EQ(gse.Cyclussen[1][5], 1);
    // Barrier 2 stands on coil 3, which the indicator reports on: it is open, and nothing starts.
    gse.Cyclussen[1].fill(false);
    ctx.sysvar.controlebarsclosed = true;
    gse.Regs[1].AD_iStBar1 = "2";
    gse.Regs[1].AD_iStBar2 = "3";
    gse.cyclus(1, "PB1");
    EXPECT_EQ(gse.Cyclussen[1][1], false);

    // The internal coil is switched at once, but get_coil() does not show it until the coils have
    // been polled again.
    ASSERT_TRUE(gse.setcommand("*01+258"));
    EXPECT_FALSE(gse.get_coil(1, 258));
    // The register poll comes first, then the coils again.
    for (int poll = 0; poll < 2; ++poll) {
        ctx.clock.fix(ctx.clock.now().addMSecs(gse.polling(1)));
        // Taken before the event loop runs again, so the wait ends only on a new poll. Both kinds
        // are added up because their order alternates.
        const int polls = indicator.coilPolls + indicator.registerPolls;
        ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.coilPolls + indicator.registerPolls > polls; }));
    }
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return gse.get_coil(1, 258); }));
    // The internal coil joins those the indicator reports and does not displace them.
    EXPECT_TRUE(gse.get_coil(1, 16));
}

// On a weighing server the host keeps the indicator's weight and publishes it whenever it or its stability changes.
TEST_F(ReferenceHostTest, AWeighingServerPublishesWhatItsIndicatorWeighs)
{
    ctx.clock.fix(QDateTime(QDate(2026, 3, 2), QTime(7, 30)));
    ctx.sysvar.__weegnetwerk_type = 2;
    SimulatedIndicator indicator;
    indicator.coilBytes = QByteArray::fromHex("0100");
    // The weight is one number of 32 bits over two registers, high word first: 0 and 1520 give
    // 1520.
    indicator.registers[0] = 0;
    indicator.registers[1] = 1520;
    ReferenceHost host;
    Weighbridge bridge(ctx, host);
    KivGseCom& gse = bridge.GSE;
    // Names coil 1 as the one that tells a stable weight; `coilBytes` has it switched on.
    gse.Regs[1].AD_oStab = "1";
    CommunicationCentre centre(bridge);
    centre.attach(1, 1, serialDeviceLink(indicator.device()));
    ASSERT_TRUE(centre.start());
    // Reads back the row for address 1, so the tests see what other programs on the database would
    // see.
    const auto published = [&] {
        return std::pair(ctx.db.lookup(weegserver::tag::adres, {1}, weegserver::ws_gewicht),
                         ctx.db.lookup(weegserver::tag::adres, {1}, weegserver::ws_status));
    };
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return published().second == "kg-"; }));
    EXPECT_EQ(published().first, 0) << "the coils come first";
    // Makes the register poll due, which brings the first real weight.
    ctx.clock.fix(ctx.clock.now().addMSecs(gse.polling(1)));
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return published().first == 1520; }));
    EXPECT_EQ(gse.Weight[1].weight, 1520);
    EXPECT_EQ(gse.Weight[1].status, "S");

    // A negative weight, not yet stable.
    indicator.registers[0] = 0xFFFF;
    indicator.registers[1] = 0xFFEC;
    indicator.coilBytes = QByteArray::fromHex("0000");
    for (int poll = 0; poll < 2; ++poll) {
        ctx.clock.fix(ctx.clock.now().addMSecs(gse.polling(1)));
        const int polls = indicator.coilPolls + indicator.registerPolls;
        ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return indicator.coilPolls + indicator.registerPolls > polls; }));
    }
    // Weight and stability arrive in different polls, so the wait is for both together and not for
    // the first change.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return published() == std::pair(Decimal(-20), QString("U-")); }));
}

} // namespace
} // namespace orbelin::test
