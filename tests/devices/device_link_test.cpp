/*
 * Checks the text parsers and the two kinds of device link that carry bytes to and from scales and
 * other devices. The parser tests feed in good and bad text and expect an empty answer for the
 * bad. The link tests run against a simulated device or a TCP server in the same process: they
 * register a callback, open the link, write, and then run the event loop until the answer has been
 * collected. A link reports trouble through its return values and its error text, so both are
 * checked.
 */
#include "devices/device_link.h"
#include "devices/modbus_ascii.h"
#include "simulated_indicator.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

TEST(LineSettings, ReadsSpeedParityDataAndStopBits)
{
    // Stop bits are held in tenths, which lets 1.5 be a whole number: "1" gives 10, "1.5" gives 15
    // and "2" gives 20. Spaces around a part and capital letters are accepted, but the parity must
    // be a single letter, so "no" is refused.
    struct Case {
        const char* text;
        std::optional<LineSettings> settings;
    };
    for (const Case& c : {
             Case{"9600,n,8,1", LineSettings{9600, 'n', 8, 10}},
             Case{" 19200 , E , 7 , 2 ", LineSettings{19200, 'e', 7, 20}},
             Case{"1200,o,5,1.5", LineSettings{1200, 'o', 5, 15}},
             Case{"115200,m,8,1", LineSettings{115200, 'm', 8, 10}},
             Case{"9600,n,8", std::nullopt},
             Case{"9600,n,8,1,1", std::nullopt},
             Case{"fast,n,8,1", std::nullopt},
             Case{"0,n,8,1", std::nullopt},
             Case{"9600,x,8,1", std::nullopt},
             Case{"9600,no,8,1", std::nullopt},
             Case{"9600,n,9,1", std::nullopt},
             Case{"9600,n,8,3", std::nullopt},
             Case{"", std::nullopt},
         }) {
        QString error;
        EXPECT_EQ(LineSettings::parse(c.text, &error), c.settings) << c.text;
        // The error text is filled exactly when parsing fails, so a caller may test either one.
        EXPECT_EQ(error.isEmpty(), c.settings.has_value()) << c.text;
        if (c.settings) {
            // What text() writes must parse back to the same settings, otherwise stored settings
            // would change on each round trip.
            EXPECT_EQ(LineSettings::parse(c.settings->text()), c.settings) << c.text;
        }
    }
}

TEST(PortDevice, MapsPortNumbersToDevices)
{
    // A bare number names a COM port, while printer ports need their LPT prefix. Case and the
    // spaces around the equals sign do not matter, as the lpt3 entry shows.
    const QString named = "1=/dev/ttyUSB0;LPT1=/dev/usb/lp0;lpt3 = labels";
    EXPECT_EQ(portDevice("COM1", named), "/dev/ttyUSB0");
    // Ports without an entry fall back to the system's own names, which count from zero: COM2
    // becomes ttyS1 and LPT2 becomes lp1.
    EXPECT_EQ(portDevice("com2", named), "/dev/ttyS1");
    EXPECT_EQ(portDevice("4"), "/dev/ttyS3");
    EXPECT_EQ(portDevice("LPT1", named), "/dev/usb/lp0");
    EXPECT_EQ(portDevice("LPT3", named), "labels");
    EXPECT_EQ(portDevice("LPT2", named), "/dev/lp1");
    // Port numbers start at 1, so COM0 has no device. The last case shows that text after the
    // number refuses the whole name instead of ending up in a path.
    EXPECT_EQ(portDevice("COM0"), "");
    EXPECT_EQ(portDevice("GSE1"), "");
    EXPECT_EQ(portDevice("COM1/../x"), "");
}

TEST(ModbusAscii, FramesAndReadsRepliesWithTheirCheck)
{
    // The check is the two's complement of the byte sum: 01+03+00+0A+00+02 is 10 hex, which gives
    // F0. Half a byte or a character that is not hexadecimal gives an empty frame.
    EXPECT_EQ(modbus::frame("0103000A0002"), ":0103000A0002F0\r\n");
    EXPECT_EQ(modbus::frame("01030"), "");
    EXPECT_EQ(modbus::frame("01ZZ"), "");

    const auto reply = modbus::parseReply(":010302ABCD82\r\n");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->address, 1);
    EXPECT_EQ(reply->function, 3);
    // The data still begins with its byte count, here 02, and registerValues relies on that count
    // to know how many bytes to read.
    EXPECT_EQ(reply->data.toHex(), "02abcd");
    EXPECT_EQ(modbus::registerValues(reply->data), QList<quint16>{0xABCD});

    // One case each for a wrong check, no colon, too little content, an odd number of digits, a
    // non-hexadecimal digit and nothing at all. The missing line end is not what fails them, for
    // the exception reply below is accepted without one.
    for (const char* bad : {":010302ABCD83", "010302ABCD82", ":0103", ":010302ABCD8", ":01XX02ABCD82", ""})
        EXPECT_FALSE(modbus::parseReply(bad)) << bad;
    EXPECT_TRUE(modbus::parseReply(":818102FC")->isException());
    // A register takes two bytes, so an odd count is refused, and so is a count of 4 with only two
    // bytes behind it.
    EXPECT_FALSE(modbus::registerValues(QByteArray::fromHex("03AABBCC")));
    EXPECT_FALSE(modbus::registerValues(QByteArray::fromHex("04AABB")));
    // Bytes past the count are no registers of this reply.
    EXPECT_FALSE(modbus::registerValues(QByteArray::fromHex("02AABBCCDD")));

    // A read is answered by the same address and function, or by that function with its high bit
    // set, as 81 answers 01. A single write must come back whole; a multiple write (10) must
    // return the same start and quantity.
    const struct {
        const char* request;
        const char* reply;
        bool answers;
    } pairs[] = {
        {"010100000100", "01010105", true},
        {"010100000100", "02010105", false},
        {"010100000100", "0103020001", false},
        {"010100000100", "018102", true},
        {"0106000A0001", "0106000A0001", true},
        {"0106000A0001", "0106000B0001", false},
        {"0106000A0001", "0106000A", false},
        {"0110000A0002040001", "0110000A0002", true},
        {"0110000A0002040001", "0110000A0003", false},
    };
    for (const auto& pair : pairs) {
        // The replies are listed without their check, so frame() adds it before they can be
        // parsed.
        const auto reply = modbus::parseReply(modbus::frame(pair.reply));
        ASSERT_TRUE(reply) << pair.reply;
        EXPECT_EQ(modbus::answers(pair.request, *reply), pair.answers) << pair.request << " " << pair.reply;
    }
}

TEST(DeviceLinks, ASerialLinkWritesAndHandsOverWhatArrives)
{
    SimulatedIndicator device;
    device.answer = [](const QByteArray& line) { return "got " + line + "\r\n"; };
    const auto link = serialDeviceLink(device.device(), {19200, 'e', 7, 20});
    QByteArray received;
    link->onBytesArrived([&](const QByteArray& bytes) { received += bytes; });
    // A write before open() is refused and not kept for later: the exact comparison below would
    // fail if "early" were still sent.
    EXPECT_FALSE(link->write("early\r\n"));
    ASSERT_TRUE(link->open()) << link->errorString().toStdString();
    ASSERT_TRUE(link->write("hello\r\n"));
    EXPECT_TRUE(SimulatedIndicator::waitFor([&] { return received == "got hello\r\n"; }));
    link->close();
    EXPECT_FALSE(link->isOpen());

    const auto missing = serialDeviceLink("");
    EXPECT_FALSE(missing->open());
    EXPECT_EQ(missing->errorString(), "Geen poort ingesteld");
}

TEST(DeviceLinks, ASerialLinkWhoseDeviceIsUnpluggedCloses)
{
    SimulatedIndicator device;
    const auto link = serialDeviceLink(device.device());
    ASSERT_TRUE(link->open()) << link->errorString().toStdString();
    device.unplug();
    // Nobody calls close() here. The link has to notice the loss by itself while events run, and
    // its error text must still be readable afterwards.
    ASSERT_TRUE(SimulatedIndicator::waitFor([&] { return !link->isOpen(); }));
    EXPECT_FALSE(link->errorString().isEmpty());
    EXPECT_FALSE(link->write("lost\r\n"));
    EXPECT_FALSE(link->open());
}

TEST(DeviceLinks, ANetworkLinkTalksToAnIndicatorOverTcp)
{
    QTcpServer server;
    // Without a port number the system picks a free one, which is why the link asks the server for
    // it.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket* peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] { peer->write("echo " + peer->readAll()); });
    });
    const auto link = networkDeviceLink("127.0.0.1", server.serverPort());
    QByteArray received;
    link->onBytesArrived([&](const QByteArray& bytes) { received += bytes; });
    ASSERT_TRUE(link->open());
    // Bytes written while connecting wait for the connection.
    ASSERT_TRUE(link->write("W\r\n"));
    // The server lives in this thread too, so the connection is taken and the echo sent only while
    // events are processed during this wait.
    EXPECT_TRUE(SimulatedIndicator::waitFor([&] { return received == "echo W\r\n"; }));
    EXPECT_EQ(link->name(), QString("127.0.0.1:%1").arg(server.serverPort()));
    link->close();
    EXPECT_FALSE(link->isOpen());
}

} // namespace
} // namespace orbelin::test
