#pragma once

#include "core/context.h"
#include "platform/system/serial_link.h"

#include <QTimer>

namespace orbelin {

/// The text that makes a modem that takes AT commands dial a number and leave the call to the telephone: "ATD", the
/// outside-line prefix, "W" (wait for the dial tone), the number's digits in their order without the own zone prefix,
/// ";" (back to command mode) and a carriage return. Empty when no digits remain.
QByteArray dialCommand(const QString& phone, const QString& zone, const QString& outside);

/// Dials telephone numbers on the modem at the serial port of the settings (`ms_comm`, with its device from
/// `appl.serialports`), and hangs up again. The port stays open while a call is under way.
class ModemDialer {
public:
    using LinkFactory = std::function<std::unique_ptr<ByteLink>(const QString& device)>;

    /// The modem is given a second after its port opens before it gets the number.
    static constexpr int settleMilliseconds = 1000;

    explicit ModemDialer(Context& ctx, LinkFactory makeLink = {});
    ~ModemDialer();

    /// Opens the port and sends the number a second later, or at `hurry`. False, after telling the user, when the
    /// port cannot be opened; false without a word when the number holds no digits to dial.
    bool dial(const QString& phone);
    /// Sends the number at once while the modem is given its second.
    void hurry();
    /// Closes the port.
    void hangUp();
    /// The port is open for a call.
    bool isCalling() const { return m_link && m_link->isOpen(); }
    bool isWaiting() const { return m_settle.isActive(); }
    /// Called when the port closes by itself, because the number could not be sent.
    void onDropped(std::function<void()> dropped) { m_dropped = std::move(dropped); }

private:
    void send();

    Context& m_ctx;
    LinkFactory m_makeLink;
    std::unique_ptr<ByteLink> m_link;
    QByteArray m_pending;
    QTimer m_settle;
    std::function<void()> m_dropped;
};

} // namespace orbelin
