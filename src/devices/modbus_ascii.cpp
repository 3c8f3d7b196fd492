/*
 * Builds and checks Modbus ASCII lines, with request bodies kept as hexadecimal text until they
 * are framed. A body from `readCoils` or `readHoldingRegisters` goes through `frame`, which adds
 * the check. The line that comes back goes through `parseReply`, and `answers` then matches it to
 * the same unframed body. `registerValues` and `wholeByteCount` look inside the data of a reply
 * already parsed. Nothing here keeps state or touches a port.
 */
#include "devices/modbus_ascii.h"

#include <QList>

namespace orbelin::modbus {

quint8 lrc(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (const char byte : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    // The negation wraps within eight bits: 01 01 00 00 00 10 adds up to 0x12, so the check is
    // 0xEE.
    return static_cast<quint8>(-sum);
}

namespace {

// True for an empty array, so callers test the length themselves.
bool isHex(const QByteArray& digits)
{
    for (const char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

QByteArray hex(quint32 value, int digits)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

} // namespace

QByteArray frame(const QByteArray& body)
{
    // `fromHex` skips characters that are no digits, so a bad body would otherwise be framed with
    // a check over other bytes.
    if (body.isEmpty() || body.size() % 2 != 0 || !isHex(body))
        return {};
    return ':' + body.toUpper() + hex(lrc(QByteArray::fromHex(body)), 2) + "\r\n";
}

QByteArray readCoils(quint8 address, quint16 first, quint16 count)
{
    return hex(address, 2) + "01" + hex(first, 4) + hex(count, 4);
}

QByteArray readHoldingRegisters(quint8 address, quint16 first, quint16 count)
{
    return hex(address, 2) + "03" + hex(first, 4) + hex(count, 4);
}

std::optional<Reply> parseReply(const QByteArray& line)
{
    QByteArray text = line;
    while (text.endsWith('\r') || text.endsWith('\n'))
        text.chop(1);
    // Start, address, function and check at the least.
    if (!text.startsWith(':') || text.size() < 7 || (text.size() - 1) % 2 != 0 || !isHex(text.mid(1)))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(text.mid(1));
    if (lrc(bytes.left(bytes.size() - 1)) != static_cast<quint8>(bytes.back()))
        return std::nullopt;
    Reply reply;
    reply.address = static_cast<quint8>(bytes[0]);
    reply.function = static_cast<quint8>(bytes[1]);
    // Three bytes are not data: the address, the function and the check at the end.
    reply.data = bytes.mid(2, bytes.size() - 3);
    return reply;
}

bool answers(const QByteArray& body, const Reply& reply)
{
    // Takes the bare body, not the frame: a leading colon or the check is not expected here.
    const QByteArray request = QByteArray::fromHex(body);
    if (request.size() < 2 || reply.address != static_cast<quint8>(request[0]) ||
        (reply.function & 0x7F) != static_cast<quint8>(request[1]))
        return false;
    if (reply.isException())
        return true;
    switch (reply.function) {
    case 0x05: // one coil
    case 0x06: // one register
    case 0x0F: // coils
    case 0x10: // registers
        // The four bytes are the address and the value or count, which these replies echo.
        return reply.data.left(4) == request.mid(2, 4);
    default:
        return true;
    }
}

std::optional<QList<quint16>> registerValues(const QByteArray& data)
{
    if (data.isEmpty())
        return std::nullopt;
    // With data 04 00 0A 01 02 the count is 4 and the values are 10 and 258. A count of 0 with
    // nothing after it gives an empty list, not a failure.
    const int count = static_cast<quint8>(data[0]);
    if (count % 2 != 0 || count != data.size() - 1)
        return std::nullopt;
    QList<quint16> values;
    for (int i = 0; i < count; i += 2)
        values.append(static_cast<quint16>(static_cast<quint8>(data[1 + i]) << 8 | static_cast<quint8>(data[2 + i])));
    return values;
}

bool wholeByteCount(const QByteArray& data)
{
    return !data.isEmpty() && static_cast<quint8>(data[0]) == data.size() - 1;
}

} // namespace orbelin::modbus
