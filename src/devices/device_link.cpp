/*
 * Turns port names and line settings from text into usable values, and carries bytes to and from
 * equipment over a serial port or a TCP socket. LineSettings::parse() checks a setting once, and
 * the serial link later applies it to its port each time it opens. Both links pass incoming bytes
 * to the base class's arrived(), which hands them to the receiver. Each link keeps its own last
 * error text, because closing a Qt device clears the device's own.
 */
#include "devices/device_link.h"

#include "platform/system/serial_link.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>

#include <poll.h>

namespace orbelin {

// Checks the parts from left to right and stops at the first bad one, so `error` names a single
// problem; on success `error` is left untouched. For example, " 9600, N,8,1.5" gives 9600, 'n', 8
// and 15.
std::optional<LineSettings> LineSettings::parse(const QString& text, QString* error)
{
    auto refuse = [&](const QString& why) -> std::optional<LineSettings> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QStringList parts = text.split(',');
    // Empty parts are kept by the split, so "9600,n,8,1," counts five parts and is refused.
    if (parts.size() != 4)
        return refuse(
            QString("Ongeldige lijninstelling \"%1\": verwacht snelheid,pariteit,databits,stopbits").arg(text));
    LineSettings settings;
    bool ok = false;
    settings.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || settings.baud < 50 || settings.baud > 4000000)
        return refuse(QString("Ongeldige snelheid \"%1\"").arg(parts[0].trimmed()));
    const QString parity = parts[1].trimmed().toLower();
    // The length test is needed beside contains(), which looks for a substring and would accept an
    // empty text or "ne".
    if (parity.size() != 1 || !QString("neoms").contains(parity))
        return refuse(QString("Ongeldige pariteit \"%1\"").arg(parts[1].trimmed()));
    settings.parity = parity[0].toLatin1();
    settings.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || settings.dataBits < 5 || settings.dataBits > 8)
        return refuse(QString("Ongeldig aantal databits \"%1\"").arg(parts[2].trimmed()));
    const QString stop = parts[3].trimmed();
    // Compared as text, so "1.0" is refused although it equals 1.
    if (stop == "1")
        settings.stopBitsTimesTen = 10;
    else if (stop == "1.5")
        settings.stopBitsTimesTen = 15;
    else if (stop == "2")
        settings.stopBitsTimesTen = 20;
    else
        return refuse(QString("Ongeldig aantal stopbits \"%1\"").arg(stop));
    return settings;
}

QString LineSettings::text() const
{
    // One and a half needs its own text, since 15 / 10 is 1 in whole numbers. The result can be
    // read back by parse().
    const QString stop = stopBitsTimesTen == 15 ? "1.5" : QString::number(stopBitsTimesTen / 10);
    return QString("%1,%2,%3,%4").arg(baud).arg(QChar(parity)).arg(dataBits).arg(stop);
}

QString portDevice(const QString& port, const QString& named)
{
    // Allows blanks between prefix and number and at most three digits: "com 3" matches, "COM1234"
    // does not.
    static const QRegularExpression form("^(COM|LPT)?\\s*(\\d{1,3})$", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(port.trimmed());
    if (!match.hasMatch())
        return {};
    const int number = match.captured(2).toInt();
    if (number <= 0)
        return {};
    // A bare number leaves the prefix empty, which differs from "LPT" and so takes the serial
    // route too.
    if (match.captured(1).compare("LPT", Qt::CaseInsensitive) != 0)
        return serialDevice(number, named);
    const QString key = QString("LPT%1").arg(number);
    for (const QString& entry : named.split(';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf('=');
        const QString device = entry.mid(equals + 1).trimmed();
        // The first entry with this key and a non-empty device wins. An entry without '=' has
        // index -1 and is passed over, as is "LPT1=", so the default below can still apply.
        if (equals > 0 && entry.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0 && !device.isEmpty())
            return device;
    }
    // Printer devices count from zero: LPT1 becomes /dev/lp0.
    return QString("/dev/lp%1").arg(number - 1);
}

namespace {

class SerialDeviceLink : public DeviceLink {
public:
    SerialDeviceLink(QString device, LineSettings settings) : m_device(std::move(device)), m_settings(settings)
    {
        QObject::connect(&m_port, &QSerialPort::readyRead, [this] { arrived(m_port.readAll()); });
        // A port whose device went away (a USB adapter pulled out) stays open on its own and takes every write into
        // nothing; closed, it reads as a lost link and is opened again. Handled on the event loop, once the port has
        // done with reporting its error.
        QObject::connect(
            &m_port, &QSerialPort::errorOccurred, &m_port,
            [this](QSerialPort::SerialPortError error) {
                // The report arrives late through the queue, so it counts only if the port is
                // still open and still holds the same error. One that was overtaken by a close or
                // a newer error is dropped.
                if (m_port.isOpen() && m_port.error() == error && lineGone(error)) {
                    // Copied before close(), which resets the port's error text.
                    m_error = m_port.errorString();
                    m_port.close();
                }
            },
            Qt::QueuedConnection);
    }
    ~SerialDeviceLink() override { close(); }

    bool open() override
    {
        if (m_port.isOpen())
            return true;
        if (m_device.isEmpty()) {
            m_error = "Geen poort ingesteld";
            return false;
        }
        m_port.setPortName(m_device);
        // Set before opening, so that the port opens with them at once.
        apply();
        if (!m_port.open(QIODevice::ReadWrite)) {
            m_error = m_port.errorString();
            m_port.close();
            return false;
        }
        m_error.clear();
        return true;
    }
    bool isOpen() const override { return m_port.isOpen(); }
    bool write(const QByteArray& bytes) override
    {
        if (!m_port.isOpen()) {
            m_error = "De poort is niet open";
            return false;
        }
        // The port buffers what it is given, so a full count means the bytes were accepted, not
        // that the device has received them.
        if (m_port.write(bytes) != bytes.size()) {
            m_error = m_port.errorString();
            return false;
        }
        return true;
    }
    void close() override
    {
        // Closing a port that is not open would make QSerialPort raise a NotOpenError.
        if (m_port.isOpen())
            m_port.close();
    }
    QString errorString() const override { return m_error; }
    QString name() const override { return m_device; }

private:
    /// Whether the error says that the device is gone: the port reports its resource lost, or a read or write failed
    /// on a line that was hung up, which is how a device that left reads.
    bool lineGone(QSerialPort::SerialPortError error) const
    {
        if (error == QSerialPort::ResourceError)
            return true;
        if (error != QSerialPort::ReadError && error != QSerialPort::WriteError)
            return false;
        // A timeout of 0 makes poll() return at once, so the event loop is not held up. Hang-up,
        // error and invalid-handle flags are reported without being asked for; a failed read on a
        // line without them leaves the port open.
        pollfd line{static_cast<int>(m_port.handle()), POLLIN, 0};
        return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    void apply()
    {
        QSerialPort::Parity parity = QSerialPort::NoParity;
        switch (m_settings.parity) {
        case 'e':
            parity = QSerialPort::EvenParity;
            break;
        case 'o':
            parity = QSerialPort::OddParity;
            break;
        case 'm':
            parity = QSerialPort::MarkParity;
            break;
        case 's':
            parity = QSerialPort::SpaceParity;
            break;
        // 'n' ends here and keeps NoParity.
        default:
            break;
        }
        const QSerialPort::StopBits stop = m_settings.stopBitsTimesTen == 20   ? QSerialPort::TwoStop
                                           : m_settings.stopBitsTimesTen == 15 ? QSerialPort::OneAndHalfStop
                                                                               : QSerialPort::OneStop;
        m_port.setBaudRate(m_settings.baud);
        // The cast holds because the enumerators of DataBits have the number of bits as their
        // value, and parse() admits only 5 to 8.
        m_port.setDataBits(static_cast<QSerialPort::DataBits>(m_settings.dataBits));
        m_port.setParity(parity);
        m_port.setStopBits(stop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    }

    QString m_device;
    LineSettings m_settings;
    QSerialPort m_port;
    QString m_error;
};

class NetworkDeviceLink : public DeviceLink {
public:
    NetworkDeviceLink(QString host, quint16 port) : m_host(std::move(host)), m_port(port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { arrived(m_socket.readAll()); });
    }
    ~NetworkDeviceLink() override { close(); }

    bool open() override
    {
        // A connection still being made counts as open, so calling open() again meanwhile does not
        // start a second one.
        if (isOpen())
            return true;
        // Connecting runs on the event loop; bytes written meanwhile wait in the socket until it is connected.
        m_socket.connectToHost(m_host, m_port);
        // Catches only a failure known at once. True therefore means that connecting has begun; a
        // host that refuses later shows up through isOpen() and errorString().
        if (m_socket.state() == QAbstractSocket::UnconnectedState) {
            m_error = m_socket.errorString();
            return false;
        }
        m_error.clear();
        return true;
    }
    bool isOpen() const override
    {
        return m_socket.state() == QAbstractSocket::ConnectedState ||
               m_socket.state() == QAbstractSocket::ConnectingState ||
               m_socket.state() == QAbstractSocket::HostLookupState;
    }
    bool write(const QByteArray& bytes) override
    {
        if (!isOpen()) {
            m_error = m_socket.errorString().isEmpty() ? QString("De verbinding is niet open") : m_socket.errorString();
            return false;
        }
        return m_socket.write(bytes) == bytes.size();
    }
    // abort() drops the connection immediately and discards bytes still waiting to be sent.
    void close() override { m_socket.abort(); }
    // m_error is empty after a successful open(), so a connection that fails afterwards is
    // explained by the socket's own text.
    QString errorString() const override { return m_error.isEmpty() ? m_socket.errorString() : m_error; }
    QString name() const override { return QString("%1:%2").arg(m_host).arg(m_port); }

private:
    QString m_host;
    quint16 m_port;
    QTcpSocket m_socket;
    QString m_error;
};

} // namespace

// The link is returned closed; the port is not touched until open() is called.
std::unique_ptr<DeviceLink> serialDeviceLink(const QString& device, const LineSettings& settings)
{
    return std::make_unique<SerialDeviceLink>(device, settings);
}

std::unique_ptr<DeviceLink> networkDeviceLink(const QString& host, quint16 port)
{
    return std::make_unique<NetworkDeviceLink>(host, port);
}

} // namespace orbelin
