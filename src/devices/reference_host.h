#pragma once

#include "devices/indicator_link.h"
#include "devices/serial_ticket_printer.h"
#include "devices/weighbridge_host.h"

#include <functional>

namespace orbelin {

/// A host for the weighbridge classes that keeps their contracts and no more: the address characters of each
/// indicator, terminal and badge slave, the serial ticket printer, and the main screen's labels. The ticket layouts
/// and the cycle steps after the start are not its work: a ticket comes from `ticketMaker` when one is set.
class ReferenceHost : public WeighbridgeHost {
public:
    explicit ReferenceHost(QString serialDevices = {}) : PRT(std::move(serialDevices)) {}

    /// The two address characters of indicator n, "01" for 1 unless set otherwise.
    PerAddress<QString> indicatorCodes{"", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    /// The first character of a touch-screen command for terminal n, "1" for 1 unless set otherwise.
    PerAddress<QChar> terminalCharacters{QChar(), '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    /// Row n: the two-character bus address of badge slave n.
    PerAddress<QString> tBadge;

    SerialTicketPrinter PRT;
    std::function<QString(const QString& layout, const QString& printer, const QString& ticketType, QString& port,
                          Value& initialisation, QString& paperSize, const QString& weighingAlias, const db::Row& wg)>
        ticketMaker;
    /// The labels of the main screen as last set; index 0 is not used.
    QStringList screenLabels;

    int GetAanduider(const QString& code) const override;
    int GetTS(QChar first) const override;
    int GetBadge(const QString& code) const override;
    QString PrintTicket(const QString& layout, const QString& printer, const QString& ticketType, QString& port,
                        Value& initialisation, QString& paperSize, const QString& weighingAlias,
                        const db::Row& wg) override;
    void set_screen_label(int number, const QString& text) override;
    QString badgeBusAddress(int slave) const override;
    bool sendSerialTicket(const QString& settings, int commPort, const QString& ticket, int copies) override;
};

} // namespace orbelin
