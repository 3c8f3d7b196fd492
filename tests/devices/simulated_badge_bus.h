#pragma once

#include "pseudo_terminal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace orbelin::test {

/// The badge readers and I/O slaves of a command bus, on the master side of a pseudo-terminal pair. Every frame
/// ("*", address, body, carriage return) is recorded and answered by the slave it names: an input query with the
/// slave's input states, or with a badge that was presented at it since; any other frame with "OK". A slave that is
/// not on the bus, or the whole bus while silent, says nothing.
class SimulatedBadgeBus {
public:
    SimulatedBadgeBus() : m_terminal([this](const QByteArray& bytes) { readable(bytes); }) {}

    const QString& device() const { return m_terminal.device(); }

    /// The slaves on the bus by address, with their input states.
    QMap<QByteArray, QByteArray> inputs;
    /// Says nothing while set.
    bool silent = false;
    /// Every frame received, without its carriage return.
    QList<QByteArray> frames;

    /// The next input query of the slave at `address` is answered with the badge.
    void present(const QByteArray& address, const QByteArray& badge) { m_badges[address] = badge; }

    /// Writes a line to the program as a slave would.
    void send(const QByteArray& bytes) { m_terminal.send(bytes); }
    void unplug() { m_terminal.unplug(); }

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
    void readable(const QByteArray& bytes)
    {
        m_received += bytes;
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
            m_terminal.send("*" + address + answer + "\r");
        }
    }

    PseudoTerminal m_terminal;
    QByteArray m_received;
    QMap<QByteArray, QByteArray> m_badges;
};

} // namespace orbelin::test
