#pragma once

#include "devices/device_link.h"
#include "devices/indicator_link.h"
#include "devices/modbus_ascii.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace orbelin {

struct Weighbridge;

/// The reference communication centre of a weighbridge: for each indicator it serves the exclusive slot before the
/// queue, writes the commands as frames, polls the coils and the holding registers every `polling` milliseconds of
/// the firm's clock and puts what comes back where the weighing program reads it; it serves the touch-screen
/// terminals' queues alike. It answers the ticket request
/// "PRT" on the indicator's printer port. Everything runs on the event loop; nothing waits.
///
/// A command that starts with a frame's start character, such as ":0105...", is written as a Modbus ASCII frame with
/// its check and CR LF; a mode character "#", "&" or "@" in front of it only says how the command was queued. A "$"
/// command is written as the text after the "$", with CR LF. Every command waits for one reply line, or for the time
/// out. A frame that comes after its time-out, and answers a request that ran out rather than the one that waits, is
/// dropped, so that the next command does not take it for its own.
///
/// The weight of an indicator is the signed 32-bit value of its registers 40001 and 40002 (high word first), and it is
/// stable while its stable coil is on. The centre keeps both in `Weight`, and on a weighing server publishes them
/// through the weighing network whenever one of them changes.
class CommunicationCentre {
public:
    static constexpr int replyTimeoutMilliseconds = 1000;
    /// The first of the two registers that hold the weight: 1 for 40001.
    static constexpr int weightRegister = 1;
    static constexpr int tickMilliseconds = 10;
    /// How often a touch-screen terminal's link that closed is opened again.
    static constexpr int terminalReopenMilliseconds = 1000;

    explicit CommunicationCentre(Weighbridge& bridge);
    ~CommunicationCentre();
    CommunicationCentre(const CommunicationCentre&) = delete;
    CommunicationCentre& operator=(const CommunicationCentre&) = delete;

    /// The indicator of `address` answers on `link` under its bus address `busAddress`; its tickets go to `printer`
    /// when it has a printer port.
    void attach(int address, quint8 busAddress, std::unique_ptr<DeviceLink> link,
                std::unique_ptr<DeviceLink> printer = nullptr);

    /// Touch-screen terminal `terminal` answers on `link`: each command goes out as its text with CR LF, and the reply
    /// line comes back into `tsResponseBuffer`. A host with touch screens attaches them so; nothing in the program
    /// calls it now, since the developers' driver attaches indicators only.
    void attachTerminal(int terminal, std::unique_ptr<DeviceLink> link);

    /// Opens the links and starts serving. False, with the reason in the message log, when a link did not open; the
    /// others are served all the same.
    bool start();
    void stop();

    /// One round over the indicators, as the timer runs it.
    void serve();

private:
    enum class Waiting { Nothing, Command, ExclusiveCommand, Coils, Registers };
    /// When a link that closed was last opened again, and whether its loss is in the message log.
    struct Reopening {
        QDateTime reopenedAt;
        bool lossTold = false;
    };
    struct Indicator {
        quint8 busAddress = 0;
        std::unique_ptr<DeviceLink> link;
        std::unique_ptr<DeviceLink> printer;
        Waiting waiting = Waiting::Nothing;
        /// The body of the frame that waits; empty for a text command.
        QByteArray request;
        /// The bodies of the last frames that ran out of time, whose replies may still come.
        QList<QByteArray> overdue;
        QDateTime sentAt;
        QDateTime polledAt;
        bool registersNext = false;
        QByteArray received;
        bool published = false;
        Reopening reopening;
    };

    struct Terminal {
        std::unique_ptr<DeviceLink> link;
        bool waiting = false;
        QDateTime sentAt;
        QByteArray received;
        Reopening reopening;
    };

    void serve(int address, Indicator& indicator);
    void reopen(int address, Indicator& indicator);
    void reopenTerminal(int terminal, Terminal& station);
    /// Whether a closed link is due to be opened again, `interval` milliseconds after the last try; the first time
    /// since the link last answered, its loss is logged as `what` (an indicator, a touch screen).
    bool reopenDue(Reopening& reopening, const DeviceLink& link, int interval, const QString& what);
    void serveTerminal(int terminal, Terminal& station);
    bool isLateReply(Indicator& indicator, const modbus::Reply& reply);
    void terminalArrived(int terminal, const QByteArray& bytes);
    bool send(int address, Indicator& indicator, const QString& command, Waiting waiting);
    void arrived(int address, const QByteArray& bytes);
    void replied(int address, Indicator& indicator, const QByteArray& line);
    bool ticketAsked(int address) const;
    void printTicket(int address, Indicator& indicator);
    void keepWeight(int address, std::optional<Decimal> weight);
    qint64 since(const QDateTime& moment) const;

    Weighbridge& m_bridge;
    KivGseCom& m_gse;
    PerAddress<std::unique_ptr<Indicator>> m_indicators;
    PerAddress<std::unique_ptr<Terminal>> m_terminals;
    QTimer m_timer;
};

} // namespace orbelin
