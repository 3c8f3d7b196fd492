#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace orbelin::test {

/// A modem stand-in: a pseudo-terminal whose other end the program opens as its serial port, and whose bytes the test
/// reads here.
class ModemStandIn {
public:
    ModemStandIn()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_device = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~ModemStandIn()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    ModemStandIn(const ModemStandIn&) = delete;
    ModemStandIn& operator=(const ModemStandIn&) = delete;

    /// The path of the port's device, such as "/dev/pts/4".
    const QString& device() const { return m_device; }

    /// What has arrived until a carriage return came, or the time ran out; events are handled meanwhile, so that a
    /// timer of the program can send.
    QByteArray readCommand(int milliseconds = 3000)
    {
        QByteArray received;
        QElapsedTimer clock;
        clock.start();
        while (!received.endsWith('\r') && clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd ready{m_master, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN)) {
                char buffer[256];
                const ssize_t count = ::read(m_master, buffer, sizeof buffer);
                if (count > 0)
                    received.append(buffer, count);
            }
        }
        return received;
    }

private:
    int m_master = -1;
    QString m_device;
};

} // namespace orbelin::test
