#pragma once

#include "devices/indicator_link.h"
#include "devices/modbus_ascii.h"
#include "devices/weighbridge_host.h"
#include "pseudo_terminal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orbelin::test {

/// A weighing indicator on the master side of a pseudo-terminal pair; the program opens the slave side as its serial
/// port. It answers coil and register polls from its state and other frames as the test scripts, and runs on the
/// event loop like the program.
class SimulatedIndicator {
public:
    SimulatedIndicator() : m_terminal([this](const QByteArray& bytes) { readable(bytes); }) {}

    const QString& device() const { return m_terminal.device(); }

    /// The coil bytes that a coil poll is answered with.
    QByteArray coilBytes{2, '\0'};
    /// The holding registers from 40001 on.
    QList<quint16> registers = QList<quint16>(30, 0);
    /// Answers any other line; empty gives no answer.
    std::function<QByteArray(const QByteArray& line)> answer;
    /// Says nothing at all while set.
    bool silent = false;

    /// Every line received, without its line end, in order.
    QList<QByteArray> lines;
    int coilPolls = 0;
    int registerPolls = 0;

    /// Handles events until `done` holds or the time runs out; true when it held. `done` is asked once more at the end.
    static bool waitFor(const std::function<bool()>& done, int milliseconds = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            if (done())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return done();
    }

    /// Writes bytes to the program as the indicator.
    void send(const QByteArray& bytes) { m_terminal.send(bytes); }
    void unplug() { m_terminal.unplug(); }

    static QByteArray reply(const QByteArray& bodyHex) { return modbus::frame(bodyHex); }
    /// The replies to a coil poll and to a register poll at the bus address (two hexadecimal digits), from the state.
    QByteArray coilReply(const QByteArray& address) const
    {
        return reply(address + "01" + QByteArray::number(coilBytes.size(), 16).rightJustified(2, '0').toUpper() +
                     coilBytes.toHex().toUpper());
    }
    QByteArray registerReply(const QByteArray& address) const
    {
        QByteArray data;
        for (const quint16 value : registers)
            data += QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
        return reply(address + "03" + QByteArray::number(registers.size() * 2, 16).rightJustified(2, '0').toUpper() +
                     data);
    }

private:
    void readable(const QByteArray& bytes)
    {
        m_received += bytes;
        qsizetype end;
        while ((end = m_received.indexOf('\n')) >= 0) {
            QByteArray line = m_received.left(end);
            m_received.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            lines.append(line);
            if (!silent)
                respond(line);
        }
    }

    void respond(const QByteArray& line)
    {
        const std::optional<modbus::Reply> request = modbus::parseReply(line);
        const QByteArray address = line.mid(1, 2);
        if (request && request->function == 0x01) {
            ++coilPolls;
            send(coilReply(address));
            return;
        }
        if (request && request->function == 0x03) {
            ++registerPolls;
            send(registerReply(address));
            return;
        }
        if (answer) {
            const QByteArray text = answer(line);
            if (!text.isEmpty())
                send(text);
        }
    }

    PseudoTerminal m_terminal;
    QByteArray m_received;
};

/// The texts of the weighbridge's message log, in order.
inline QStringList messageTexts(const KivGseCom& gse)
{
    QStringList texts;
    for (int m = 0; m < gse.messagecount; ++m)
        texts << gse.Messages[m].text;
    return texts;
}

/// A host whose address codes are the addresses themselves, "01" to "09", and which records what it is asked.
class TestHost : public WeighbridgeHost {
public:
    int GetAanduider(const QString& code) const override { return number(code); }
    int GetTS(QChar first) const override { return first.isDigit() ? first.digitValue() : 0; }
    int GetBadge(const QString& code) const override { return number(code); }
    QString PrintTicket(const QString&, const QString&, const QString&, QString&, Value&, QString&, const QString&,
                        const db::Row&) override
    {
        return ticket;
    }
    void set_screen_label(int number, const QString& text) override { labels.append({number, text}); }
    QString badgeBusAddress(int slave) const override
    {
        return slave >= 1 && slave <= 9 ? QString::number(slave).rightJustified(2, '0') : QString();
    }
    bool sendSerialTicket(const QString&, int, const QString& text, int copies) override
    {
        serialTickets.append({text, copies});
        return true;
    }

    QString ticket;
    QList<std::pair<int, QString>> labels;
    QList<std::pair<QString, int>> serialTickets;

private:
    static int number(const QString& code)
    {
        bool ok = false;
        const int value = code.toInt(&ok);
        return ok && code.size() == 2 ? value : 0;
    }
};

} // namespace orbelin::test
