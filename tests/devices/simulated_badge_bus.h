#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSocketNotifier>
#include <QString>

#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace orbelin::test {

/// The badge readers and I/O slaves of a command bus, on the master side of a pseudo-terminal pair. Every frame
/// ("*", address, body, carriage return) is recorded and answered by the slave it names: an input query with the
/// slave's input states, or with a badge that was presented at it since; any other frame with "OK". A slave that is
/// not on the bus, or the whole bus while silent, says nothing.
class SimulatedBadgeBus {
public:
    SimulatedBadgeBus()
    {
        int slave = -1;
        termios raw{};
        ::cfmakeraw(&raw);
        if (::openpty(&m_master, &slave, nullptr, &raw, nullptr) != 0)
            return;
        m_device = QString::fromLocal8Bit(::ttyname(slave));
        m_slave = slave;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readable(); });
    }
    ~SimulatedBadgeBus()
    {
        m_notifier.reset();
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    SimulatedBadgeBus(const SimulatedBadgeBus&) = delete;
    SimulatedBadgeBus& operator=(const SimulatedBadgeBus&) = delete;

    const QString& device() const { return m_device; }

    /// The slaves on the bus by address, with their input states.
    QMap<QByteArray, QByteArray> inputs;
    /// Says nothing while set.
    bool silent = false;
    /// Every frame received, without its carriage return.
    QList<QByteArray> frames;

    /// The next input query of the slave at `address` is answered with the badge.
    void present(const QByteArray& address, const QByteArray& badge) { m_badges[address] = badge; }

    /// The frames for the slave at `address` other than input queries.
    QList<QByteArray> commandsFor(const QByteArray& address) const
    {
        QList<QByteArray> found;
        for (const QByteArray& frame : frames)
            if (frame.mid(1, 2) == address && frame.mid(3) != "I0")
                found << frame;
        return found;
    }

private:
    void readable()
    {
        char buffer[512];
        ssize_t count;
        while ((count = ::read(m_master, buffer, sizeof buffer)) > 0)
            m_received.append(buffer, count);
        qsizetype end;
        while ((end = m_received.indexOf('\r')) >= 0) {
            const QByteArray frame = m_received.left(end);
            m_received.remove(0, end + 1);
            frames.append(frame);
            const QByteArray address = frame.mid(1, 2);
            if (silent || !frame.startsWith('*') || !inputs.contains(address))
                continue;
            QByteArray answer = "OK";
            if (frame.mid(3) == "I0")
                answer = m_badges.contains(address) ? "B" + m_badges.take(address) : "I" + inputs[address];
            const QByteArray line = "*" + address + answer + "\r";
            [[maybe_unused]] auto written = ::write(m_master, line.data(), line.size());
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_device;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_received;
    QMap<QByteArray, QByteArray> m_badges;
};

} // namespace orbelin::test
