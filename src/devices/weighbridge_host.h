#pragma once

#include "platform/db/row.h"
#include "platform/values/value.h"

#include <QString>

namespace orbelin {

/// What the weighbridge program that drives the device classes supplies to them. One object, handed in where the
/// weighbridge is made.
class WeighbridgeHost {
public:
    virtual ~WeighbridgeHost() = default;

    /// The indicator address 1 to 9 of the two address characters of an indicator command; any other value is an
    /// illegal address.
    virtual int GetAanduider(const QString& code) const = 0;
    /// The touch-screen terminal 1 to 9 of the first character of its command.
    virtual int GetTS(QChar first) const = 0;
    /// The badge slave 1 to 9 of its two bus address characters.
    virtual int GetBadge(const QString& code) const = 0;
    /// The ticket of the weighing `wg`; empty when there is none. With a number as `initialisation` it is the name of
    /// a report, `port` the PC's printer and the number its paper tray; with a text it is the ticket's own text, `port`
    /// "LPT", "COM" or "GSE" and a digit, and the text the serial line settings.
    virtual QString PrintTicket(const QString& layout, const QString& printer, const QString& ticketType, QString& port,
                                Value& initialisation, QString& paperSize, const QString& weighingAlias,
                                const db::Row& wg) = 0;
    /// Shows the text under label `number` of the main screen.
    virtual void set_screen_label(int number, const QString& text) = 0;
    /// The two-character bus address of badge slave 1 to 9 (the inverse of `GetBadge`).
    virtual QString badgeBusAddress(int slave) const = 0;
    /// The serial ticket printer: sends `ticket` `copies` times on serial port `commPort` set as `settings`
    /// ("9600,n,8,1"). False when the port could not take it.
    virtual bool sendSerialTicket(const QString& settings, int commPort, const QString& ticket, int copies) = 0;
};

/// What the indicator link hands to the weighing network between a server and its clients.
class WeighingNetwork {
public:
    virtual ~WeighingNetwork() = default;

    /// On a server: register `number` (1 for 40001) of `address` now holds `value`.
    virtual void writeregister(int address, int number, int value) = 0;
    /// On a server that publishes through tables: the coils 1 to 256 of `address`, "1" for on and "0" for off.
    virtual void publishCoils(int address, const QString& coils) = 0;
    /// On a client: hands a command for `address` to the server.
    virtual void addCommand(int address, const QString& command) = 0;
    /// On a client: the commands for `address` that the server has not yet taken.
    virtual int countCommands(int address) = 0;
    /// On a client: the published coil text of `address`; empty when there is none.
    virtual QString publishedCoils(int address) = 0;
};

} // namespace orbelin
