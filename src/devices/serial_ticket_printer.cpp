/*
 * Sends a ticket over a serial link that is kept from one call to the next. Each `send` parses the
 * settings, resolves the port number to a device, reuses or replaces the link, and then writes the
 * copies.
 */
#include "devices/serial_ticket_printer.h"

namespace orbelin {

bool SerialTicketPrinter::send()
{
    QString why;
    const std::optional<LineSettings> settings = LineSettings::parse(Settings, &why);
    if (!settings) {
        m_error = why;
        return false;
    }
    const QString device = portDevice(QString::number(CommPort), m_named);
    if (device.isEmpty()) {
        m_error = QString("Ongeldige poort COM%1").arg(CommPort);
        return false;
    }
    // The link is kept only while both device and settings text match those it was made with, so
    // both are stored beside it.
    if (!m_link || device != m_linkDevice || settings->text() != m_linkSettings) {
        m_link = serialDeviceLink(device, *settings);
        m_linkDevice = device;
        m_linkSettings = settings->text();
    }
    if (!m_link->open()) {
        m_error = QString("%1: %2").arg(device, m_link->errorString());
        return false;
    }
    // Tickets are written in the printers' code page, which holds the accented letters of Latin-1.
    const QByteArray bytes = TicketSerial.toLatin1();
    // A failed write ends the loop, and copies written before it are not taken back.
    for (int copy = 0; copy < std::max(1, TicketSerialAant); ++copy) {
        if (!m_link->write(bytes)) {
            m_error = QString("%1: %2").arg(device, m_link->errorString());
            return false;
        }
    }
    m_error.clear();
    return true;
}

} // namespace orbelin
