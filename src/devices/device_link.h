#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orbelin {

/// How a serial line is set, written as "9600,n,8,1": speed, parity (n, e, o, m or s), data bits (5 to 8) and stop
/// bits (1, 1.5 or 2).
struct LineSettings {
    int baud = 9600;
    char parity = 'n';
    int dataBits = 8;
    /// 10 for one stop bit, 15 for one and a half, 20 for two.
    int stopBitsTimesTen = 10;

    /// Empty, with `error` saying why, when the text is no line setting; blanks around the parts are allowed.
    static std::optional<LineSettings> parse(const QString& text, QString* error = nullptr);
    QString text() const;
    bool operator==(const LineSettings&) const = default;
};

/// The device of a port number as the firm's PCs number them: "COM<n>" and a bare number are serial port n, which
/// `named` may map ("1=/dev/ttyUSB0;LPT1=/dev/usb/lp0;LPT2=labels"); "LPT<n>" is the device or print queue that
/// `named` gives it, or else "/dev/lp<n-1>". Empty when the text names no port.
QString portDevice(const QString& port, const QString& named = {});

/// The one way in which the device classes talk to equipment: opened, written to, told of the bytes that arrive, and
/// closed. Writing never waits; the bytes that arrive are handed over from the event loop.
class DeviceLink {
public:
    using Receiver = std::function<void(const QByteArray& bytes)>;

    virtual ~DeviceLink() = default;

    /// False when the device cannot be opened; `errorString` then says why.
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    /// Hands the bytes to the device; false when the link is not open or refused them.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
    virtual QString errorString() const = 0;
    /// The device, as the user is told of it.
    virtual QString name() const = 0;

    /// Who is told of the bytes that arrive; the last one set.
    void onBytesArrived(Receiver receiver) { m_receiver = std::move(receiver); }

protected:
    void arrived(const QByteArray& bytes)
    {
        if (m_receiver && !bytes.isEmpty())
            m_receiver(bytes);
    }

private:
    Receiver m_receiver;
};

/// A serial port (or a pseudo-terminal) with its line settings.
std::unique_ptr<DeviceLink> serialDeviceLink(const QString& device, const LineSettings& settings = {});

/// An indicator on the network, reached over TCP at `host` and `port`. A host with such indicators attaches them so;
/// nothing in the program calls it now, since the developers' driver attaches serial ones only.
std::unique_ptr<DeviceLink> networkDeviceLink(const QString& host, quint16 port);

} // namespace orbelin
