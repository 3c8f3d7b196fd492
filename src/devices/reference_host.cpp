/*
 * Answers the weighbridge classes from plain tables and hands tickets on. Codes are looked up by
 * position in tables that count from 1, with 0 meaning not found. Ticket text comes from the
 * `ticketMaker` callback, and serial tickets go out through the `PRT` member, which keeps its
 * fields between calls.
 */
#include "devices/reference_host.h"

namespace orbelin {

namespace {

template <class T>
int indexOf(const PerAddress<T>& codes, const T& code)
{
    // Entries that are still blank are passed over, so an empty code gives 0 and not the first
    // unset slave. When two addresses share a code, the lowest wins.
    for (int n = 1; n <= KivGseCom::addresses; ++n)
        if (codes[n] == code && codes[n] != T())
            return n;
    return 0;
}

} // namespace

int ReferenceHost::GetAanduider(const QString& code) const
{
    return indexOf(indicatorCodes, code);
}

int ReferenceHost::GetTS(QChar first) const
{
    return indexOf(terminalCharacters, first);
}

int ReferenceHost::GetBadge(const QString& code) const
{
    return indexOf(tBadge, code);
}

QString ReferenceHost::badgeBusAddress(int slave) const
{
    return slave >= 1 && slave <= KivGseCom::addresses ? tBadge[slave] : QString();
}

QString ReferenceHost::PrintTicket(const QString& layout, const QString& printer, const QString& ticketType,
                                   QString& port, Value& initialisation, QString& paperSize,
                                   const QString& weighingAlias, const db::Row& wg)
{
    // Without a callback the ticket is empty and the output arguments keep what the caller put in
    // them.
    return ticketMaker ? ticketMaker(layout, printer, ticketType, port, initialisation, paperSize, weighingAlias, wg)
                       : QString();
}

void ReferenceHost::set_screen_label(int number, const QString& text)
{
    if (number < 1 || number > 99)
        return;
    // The list grows only as far as needed: setting label 5 first leaves 0 to 4 as empty strings.
    while (screenLabels.size() <= number)
        screenLabels.append(QString());
    screenLabels[number] = text;
}

bool ReferenceHost::sendSerialTicket(const QString& settings, int commPort, const QString& ticket, int copies)
{
    PRT.Settings = settings;
    PRT.CommPort = commPort;
    PRT.TicketSerial = ticket;
    PRT.TicketSerialAant = copies;
    // After a failure the reason can be read from `PRT.errorString()`.
    return PRT.send();
}

} // namespace orbelin
