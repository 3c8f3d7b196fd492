/*
 * Checks that KivComCtl turns a port name and a settings text into an open serial port, by an
 * exchange with a simulated device, and that it refuses bad input.
 */
#include "devices/comm_container.h"
#include "simulated_indicator.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

TEST(CommContainer, OpensThePortOfItsNumberWithItsLineSettings)
{
    SimulatedIndicator device;
    device.answer = [](const QByteArray& line) { return "got " + line + "\r\n"; };
    KivComCtl container;
    QString error;
    // The last argument maps port number 3 to the simulated device, so COM3 opens that.
    ASSERT_TRUE(container.setup("COM3", "19200,e,7,2", &error, "3=" + device.device())) << error.toStdString();
    EXPECT_EQ(container.comm->name(), device.device());
    QByteArray received;
    container.comm->onBytesArrived([&](const QByteArray& bytes) { received += bytes; });
    ASSERT_TRUE(container.comm->open()) << container.comm->errorString().toStdString();
    container.comm->write("ping\r\n");
    EXPECT_TRUE(SimulatedIndicator::waitFor([&] { return received == "got ping\r\n"; }));

    // A failed setup also drops the port of the earlier successful one: comm is null afterwards.
    EXPECT_FALSE(container.setup("COM3", "19200,x,7,2", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(container.comm, nullptr);
    EXPECT_FALSE(container.setup("printer", "9600,n,8,1", &error));
}

} // namespace
} // namespace orbelin::test
