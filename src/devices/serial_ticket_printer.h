#pragma once

#include "devices/device_link.h"

#include <QString>

#include <memory>

namespace orbelin {

/// The serial ticket printer of a weighbridge: sends the ticket text as many times as asked on a numbered serial
/// port. The port stays open between tickets, so that a ticket is never cut off by closing it; it is opened anew when
/// the port or its settings change.
class SerialTicketPrinter {
public:
    /// `named` is the PC's own list of serial devices ("1=/dev/ttyUSB0").
    explicit SerialTicketPrinter(QString named = {}) : m_named(std::move(named)) {}

    /// The line settings, "9600,n,8,1".
    QString Settings = "9600,n,8,1";
    /// The serial port's number, from 1.
    int CommPort = 0;
    /// The ticket's text, sent as it stands.
    QString TicketSerial;
    /// The number of copies; less than 1 prints one.
    int TicketSerialAant = 1;

    /// Sends the ticket. False, with the reason in `errorString`, when the settings or the port are wrong or the
    /// port did not take it.
    bool send();
    QString errorString() const { return m_error; }

private:
    QString m_named;
    std::unique_ptr<DeviceLink> m_link;
    QString m_linkDevice;
    QString m_linkSettings;
    QString m_error;
};

} // namespace orbelin
