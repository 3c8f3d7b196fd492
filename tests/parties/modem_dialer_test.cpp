/*
 * Tests dialing by modem in its parts: building the command from a phone number, finding the
 * device of a port, and sending the command over that device. The dialer tests use a
 * pseudo-terminal in place of a real modem, which the fixture sets up as port 2. Its readCommand()
 * also handles events, so the delayed command can go out while the test waits.
 */
#include "parties/modem_dialer.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "modem_stand_in.h"
#include "support/firm/firm.h"

#include <QElapsedTimer>

namespace orbelin::test {
namespace {

TEST(DialCommand, KeepsTheDigitsWithoutTheOwnZone)
{
    struct Case {
        const char* phone;
        const char* zone;
        const char* outside;
        const char* command;
    };
    for (const Case& c : {
             // The zone is cut only from the front of the digits: 056213344 loses 056, while
             // 3256213344 stays whole. The outside number goes before the W and the rest after it.
             // When no digits remain, as for 056 alone, the command is empty.
             Case{"056 21 33 44", "056", "0", "ATD0W213344;\r"},
             Case{"056/21.33.44", " 056 ", " 0 ", "ATD0W213344;\r"},
             Case{"056 21 33 44", "", "0", "ATD0W056213344;\r"},
             Case{"09 223 11 00", "056", "", "ATDW092231100;\r"},
             Case{"+32 56 21 33 44", "056", "0", "ATD0W3256213344;\r"},
             Case{"056", "056", "0", ""},
             Case{"geen", "", "0", ""},
             Case{"", "", "", ""},
         }) {
        EXPECT_EQ(dialCommand(c.phone, c.zone, c.outside), QByteArray(c.command)) << c.phone << " / " << c.zone;
    }
}

TEST(SerialDevice, NumbersPortsFromOneUnlessThePcNamesTheirDevice)
{
    EXPECT_EQ(serialDevice(1), "/dev/ttyS0");
    EXPECT_EQ(serialDevice(3, "1=/dev/ttyUSB0; 3 = /dev/ttyACM0"), "/dev/ttyACM0");
    // An entry with a blank device does not count, so port 2 falls back to ttyS1, one below its
    // number. Port 0 has no device even when the list names one.
    EXPECT_EQ(serialDevice(2, "1=/dev/ttyUSB0;x=/dev/null;2= ;"), "/dev/ttyS1");
    EXPECT_EQ(serialDevice(0, "0=/dev/ttyUSB0"), "");
}

class ModemDialerTest : public FirmTest {
protected:
    ModemDialerTest()
    {
        ctx.ms.ms_comm = 2;
        ctx.ms.ms_zone = "056";
        ctx.ms.ms_buiten = "0";
        // The member modem is constructed before this body runs, so its device path is known here.
        ctx.appl.serialports = "2=" + modem.device();
    }

    ModemStandIn modem;
};

TEST_F(ModemDialerTest, DialsOnTheSerialPortASecondAfterOpeningItAndHangsUp)
{
    ASSERT_FALSE(modem.device().isEmpty());
    ModemDialer dialer(ctx);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(dialer.dial("056 21 33 44"));
    EXPECT_TRUE(dialer.isCalling());
    EXPECT_EQ(modem.readCommand(), "ATD0W213344;\r");
    // The clock started before dial(); the 50 ms of slack allow for a timer that fires a little
    // early.
    EXPECT_GE(clock.elapsed(), ModemDialer::settleMilliseconds - 50);
    dialer.hangUp();
    EXPECT_FALSE(dialer.isCalling());

    // A key ends the modem's second early; a number without digits sends nothing.
    clock.restart();
    ASSERT_TRUE(dialer.dial("09/223.11.00"));
    dialer.hurry();
    EXPECT_EQ(modem.readCommand(), "ATD0W092231100;\r");
    EXPECT_LT(clock.elapsed(), ModemDialer::settleMilliseconds);
    dialer.hangUp();
    EXPECT_FALSE(dialer.dial("geen nummer"));
    EXPECT_FALSE(dialer.isCalling());
    EXPECT_EQ(modem.readCommand(200), "");
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(ModemDialerTest, APortThatCannotBeOpenedIsReported)
{
    ctx.appl.serialports = "2=/dev/geen-modem";
    ModemDialer dialer(ctx);
    EXPECT_FALSE(dialer.dial("056 21 33 44"));
    EXPECT_FALSE(dialer.isCalling());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_THAT(prompt.lastText().toStdString(),
                testing::StartsWith("De modem op poort 2 (/dev/geen-modem) kan niet worden geopend"));
}

} // namespace
} // namespace orbelin::test
