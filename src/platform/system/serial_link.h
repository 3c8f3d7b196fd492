#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace orbelin {

/// A connection to a device that takes bytes, such as a modem: opened, written to and closed again.
class ByteLink {
public:
    virtual ~ByteLink() = default;

    /// False when the device cannot be opened; `errorString` then says why.
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    /// Writes the bytes and waits until the device has taken them; false when it did not.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
    virtual QString errorString() const = 0;
    /// The device, as the user is told of it.
    virtual QString name() const = 0;
};

/// The device of the serial port that the settings number as the firm's PCs do, from 1: the one that `named` gives for
/// that number ("1=/dev/ttyUSB0;3=/dev/ttyACM0"), or else the standard port, "/dev/ttyS0" for 1. Empty for 0 or less,
/// and never empty for another number.
QString serialDevice(int number, const QString& named = {});

/// A serial port at 9600 baud, 8 data bits, no parity, one stop bit, as modems take commands.
class SerialLink : public ByteLink {
public:
    explicit SerialLink(QString device);
    ~SerialLink() override;

    bool open() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    void close() override;
    QString errorString() const override;
    QString name() const override { return m_device; }

private:
    struct Port;

    QString m_device;
    std::unique_ptr<Port> m_port;
    QString m_error;
};

} // namespace orbelin
