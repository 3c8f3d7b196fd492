#pragma once

#include <QByteArray>

#include <optional>

namespace orbelin::modbus {

/// The check of an ASCII frame: the two's complement of the sum of its bytes.
quint8 lrc(const QByteArray& bytes);

/// The frame to write for `body`, the address, function and data as hexadecimal digits ("010100000010"): ":", the
/// body, its check and CR LF. Empty when the body is no whole number of hexadecimal byte pairs.
QByteArray frame(const QByteArray& body);

/// The body of a request, as hexadecimal digits.
QByteArray readCoils(quint8 address, quint16 first, quint16 count);
QByteArray readHoldingRegisters(quint8 address, quint16 first, quint16 count);

/// A reply as it arrived, without its line end.
struct Reply {
    quint8 address = 0;
    quint8 function = 0;
    /// The bytes after the function, without the check.
    QByteArray data;
    /// The function code has its top bit set: the device refused the request, `data` holds the reason.
    bool isException() const { return (function & 0x80) != 0; }
};

/// Reads an ASCII reply line: ":", hexadecimal byte pairs and the check, with or without CR LF. Empty when the line is
/// no frame or its check is wrong.
std::optional<Reply> parseReply(const QByteArray& line);

/// Whether `reply` answers the request `body` (hexadecimal digits, as `frame` takes them): it comes from the address
/// asked and carries the function asked, or its refusal; a write's reply also repeats the coil or register written
/// (and for a single one its value), so that the replies to two writes of one kind are told apart.
bool answers(const QByteArray& body, const Reply& reply);

/// The register values of a "read holding registers" reply's data (a byte count, then two bytes a register, high byte
/// first). Empty when the byte count is odd or not the number of bytes that follow it.
std::optional<QList<quint16>> registerValues(const QByteArray& data);
/// Whether the data of a read reply carries exactly as many bytes as its byte count says.
bool wholeByteCount(const QByteArray& data);

} // namespace orbelin::modbus
