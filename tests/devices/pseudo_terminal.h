#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orbelin::test {

/// The master side of a raw pseudo-terminal pair, read on the event loop; the program opens the slave side, `device()`,
/// as its serial port.
class PseudoTerminal {
public:
    explicit PseudoTerminal(std::function<void(const QByteArray& bytes)> received) : m_received(std::move(received))
    {
        int slave = -1;
        termios raw{};
        ::cfmakeraw(&raw);
        if (::openpty(&m_master, &slave, nullptr, &raw, nullptr) != 0)
            return;
        m_device = QString::fromLocal8Bit(::ttyname(slave));
        // The slave stays open here too, so that the master keeps working while the program reopens its side.
        m_slave = slave;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readable(); });
    }
    ~PseudoTerminal()
    {
        unplug();
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const QString& device() const { return m_device; }

    /// Takes the device away, as pulling a USB adapter out does: the program's side is hung up and reads an I/O error
    /// from then on. The slave kept here holds the device's number, so that no other pseudo-terminal takes it while
    /// the program tries to open it again.
    void unplug()
    {
        m_notifier.reset();
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    void send(const QByteArray& bytes)
    {
        [[maybe_unused]] auto written = ::write(m_master, bytes.data(), bytes.size());
    }

private:
    void readable()
    {
        char buffer[512];
        ssize_t count;
        QByteArray bytes;
        while ((count = ::read(m_master, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, count);
        if (!bytes.isEmpty())
            m_received(bytes);
    }

    std::function<void(const QByteArray& bytes)> m_received;
    int m_master = -1;
    int m_slave = -1;
    QString m_device;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace orbelin::test
