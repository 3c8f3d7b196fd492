/*
 * Chooses the device for a port number and sends bytes to it over QSerialPort. `open` must succeed
 * before `write`, and both leave the reason of a failure in `m_error`. A failed `write` does not
 * close the port; that is left to `close` or the destructor.
 */
#include "platform/system/serial_link.h"

#include <QSerialPort>

namespace orbelin {

QString serialDevice(int number, const QString& named)
{
    if (number <= 0)
        return {};
    // The first entry with the right number and a device wins. For number 3, "3=" names no device
    // and is passed over, which leads to "/dev/ttyS2" below.
    for (const QString& entry : named.split(';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf('=');
        bool isNumber = false;
        const QString device = entry.mid(equals + 1).trimmed();
        if (equals > 0 && entry.left(equals).trimmed().toInt(&isNumber) == number && isNumber && !device.isEmpty())
            return device;
    }
    return QString("/dev/ttyS%1").arg(number - 1);
}

// Keeps QSerialPort out of the header; the destructor therefore stands in this file, where the
// type is complete.
struct SerialLink::Port {
    QSerialPort port;
};

SerialLink::SerialLink(QString device) : m_device(std::move(device)), m_port(std::make_unique<Port>()) {}

SerialLink::~SerialLink()
{
    close();
}

bool SerialLink::open()
{
    // An open port is left as it is, so calling again does no harm.
    if (isOpen())
        return true;
    QSerialPort& port = m_port->port;
    // A name that starts with "/" is taken as the device's path.
    port.setPortName(m_device);
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (m_device.isEmpty() || !port.open(QIODevice::ReadWrite)) {
        m_error = m_device.isEmpty() ? QString("Geen poort ingesteld") : port.errorString();
        return false;
    }
    // Only a successful `open` clears the text, so `errorString` tells something new only after a
    // call that returned false.
    m_error.clear();
    return true;
}

bool SerialLink::isOpen() const
{
    return m_port->port.isOpen();
}

bool SerialLink::write(const QByteArray& bytes)
{
    QSerialPort& port = m_port->port;
    if (!port.isOpen()) {
        m_error = "De poort is niet open";
        return false;
    }
    if (port.write(bytes) != bytes.size()) {
        m_error = port.errorString();
        return false;
    }
    // `write` merely fills a buffer, and one wait may empty just part of it. The 2000 ms hold for
    // each wait, not for the whole: at 10 bits a byte, 9600 baud moves about 960 bytes a second.
    while (port.bytesToWrite() > 0) {
        if (!port.waitForBytesWritten(2000)) {
            m_error = port.errorString();
            return false;
        }
    }
    return true;
}

void SerialLink::close()
{
    if (m_port->port.isOpen())
        m_port->port.close();
}

QString SerialLink::errorString() const
{
    return m_error;
}

} // namespace orbelin
