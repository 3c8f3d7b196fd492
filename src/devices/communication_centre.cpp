/*
 * Drives the indicators, their printers and the touch screens from one short timer and from the
 * links' callbacks. `serve` sends when nothing waits on a link, the arrival methods cut the
 * incoming bytes into lines, and `replied` ends the wait and files the line in the tables of
 * `m_gse`, which the weighing program shares. A link carries at most one request at a time, ended
 * by its reply, by a time-out or by reopening. Links are attached before `start`, since one still
 * closed at the first round is logged as lost.
 */
#include "devices/communication_centre.h"

#include "core/context.h"
#include "core/sysvar.h"
#include "devices/modbus_ascii.h"
#include "devices/weighbridge.h"
#include "platform/values/clock.h"

namespace orbelin {

namespace {

/// A line longer than this without its line end is noise on the line, not a reply.
constexpr qsizetype longestReply = 4096;
/// How many frames that ran out of time are remembered, so that their late replies are known.
constexpr qsizetype overdueKept = 8;

} // namespace

// The timer is only set up here; it runs between `start` and `stop`.
CommunicationCentre::CommunicationCentre(Weighbridge& bridge) : m_bridge(bridge), m_gse(bridge.GSE)
{
    m_timer.setInterval(tickMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { serve(); });
}

CommunicationCentre::~CommunicationCentre()
{
    // Closes the links while the tables that their callbacks use still exist; the members are
    // destroyed only after this body.
    stop();
}

void CommunicationCentre::attach(int address, quint8 busAddress, std::unique_ptr<DeviceLink> link,
                                 std::unique_ptr<DeviceLink> printer)
{
    // An address outside 1 to `KivGseCom::addresses`, or a null link, is ignored without a
    // message. A null printer is allowed: its tickets are then answered with "Geen printerpoort".
    if (address < 1 || address > KivGseCom::addresses || !link)
        return;
    auto indicator = std::make_unique<Indicator>();
    indicator->busAddress = busAddress;
    indicator->link = std::move(link);
    indicator->printer = std::move(printer);
    // The callback holds the address, not the indicator, and looks the indicator up at each
    // arrival. Attaching to the same address again destroys the earlier indicator with its links.
    indicator->link->onBytesArrived([this, address](const QByteArray& bytes) { arrived(address, bytes); });
    m_indicators[address] = std::move(indicator);
}

void CommunicationCentre::attachTerminal(int terminal, std::unique_ptr<DeviceLink> link)
{
    if (terminal < 1 || terminal > KivGseCom::addresses || !link)
        return;
    auto station = std::make_unique<Terminal>();
    station->link = std::move(link);
    station->link->onBytesArrived([this, terminal](const QByteArray& bytes) { terminalArrived(terminal, bytes); });
    m_terminals[terminal] = std::move(station);
}

bool CommunicationCentre::start()
{
    bool opened = true;
    for (int t = 1; t <= KivGseCom::addresses; ++t) {
        if (m_terminals[t] && !m_terminals[t]->link->open()) {
            // The failure is logged here, so the first retry in `reopenDue` must not report the
            // same link as lost again.
            m_terminals[t]->reopening.lossTold = true;
            m_gse.messageadd(QString("Touchscreen %1: %2 niet geopend: %3")
                                 .arg(t)
                                 .arg(m_terminals[t]->link->name(), m_terminals[t]->link->errorString()));
            opened = false;
        }
    }
    for (int a = 1; a <= KivGseCom::addresses; ++a) {
        Indicator* indicator = m_indicators[a].get();
        if (!indicator)
            continue;
        for (DeviceLink* link : {indicator->link.get(), indicator->printer.get()}) {
            if (link && !link->open()) {
                // Only the indicator's own link counts as a told loss. The printer comes second in
                // this loop, so the old value is kept with "or"; a closed printer port is tried
                // again by `printTicket`, not by `reopen`.
                indicator->reopening.lossTold = indicator->reopening.lossTold || link == indicator->link.get();
                m_gse.messageadd(
                    QString("Aanduider %1: %2 niet geopend: %3").arg(a).arg(link->name(), link->errorString()));
                opened = false;
            }
        }
    }
    // Serving starts even when a link failed to open, because `serve` is what opens the closed
    // ones again.
    m_timer.start();
    return opened;
}

void CommunicationCentre::stop()
{
    m_timer.stop();
    for (auto& station : m_terminals)
        if (station)
            station->link->close();
    for (auto& indicator : m_indicators) {
        if (!indicator)
            continue;
        indicator->link->close();
        if (indicator->printer)
            indicator->printer->close();
    }
}

qint64 CommunicationCentre::since(const QDateTime& moment) const
{
    // Qt gives 0 for an invalid moment, so callers whose moment may be unset test `isValid` first;
    // otherwise a first poll or a first retry would never fall due.
    return moment.msecsTo(m_bridge.ctx.clock.exactNow());
}

void CommunicationCentre::serve()
{
    for (int a = 1; a <= KivGseCom::addresses; ++a) {
        if (!m_indicators[a])
            continue;
        if (m_indicators[a]->link->isOpen()) {
            serve(a, *m_indicators[a]);
        } else {
            reopen(a, *m_indicators[a]);
            // The printer has a port of its own, so that a ticket waits for no indicator.
            if (ticketAsked(a))
                printTicket(a, *m_indicators[a]);
        }
    }
    for (int t = 1; t <= KivGseCom::addresses; ++t) {
        if (!m_terminals[t])
            continue;
        if (m_terminals[t]->link->isOpen())
            serveTerminal(t, *m_terminals[t]);
        else
            reopenTerminal(t, *m_terminals[t]);
    }
}

// With an interval of 1000, a try at 0 ms refuses further tries up to 999 ms and allows one at
// 1000. `lossTold` is cleared by a reply, not by a successful opening, so a link that keeps
// opening and dropping without an answer is logged once.
bool CommunicationCentre::reopenDue(Reopening& reopening, const DeviceLink& link, int interval, const QString& what)
{
    if (reopening.reopenedAt.isValid() && since(reopening.reopenedAt) < interval)
        return false;
    // The moment is kept before the link is opened, so that a failed try also waits a full
    // interval.
    reopening.reopenedAt = m_bridge.ctx.clock.exactNow();
    if (!reopening.lossTold) {
        reopening.lossTold = true;
        m_gse.messageadd(QString("%1: verbinding met %2 verbroken").arg(what, link.name()));
    }
    return true;
}

void CommunicationCentre::reopen(int address, Indicator& indicator)
{
    // A link that closed (an indicator on the network that dropped its connection, a serial port whose device was
    // unplugged) is opened again once a polling interval, so that the weights do not stand still at their last value
    // without a word.
    if (!reopenDue(indicator.reopening, *indicator.link, m_gse.polling(address), QString("Aanduider %1").arg(address)))
        return;
    // Requests sent over the old connection are given up: a leftover wait would block the reopened
    // link until its time-out, and half a line would be joined to the first new reply.
    indicator.waiting = Waiting::Nothing;
    indicator.overdue.clear();
    indicator.received.clear();
    m_gse.Idle[address] = true;
    // The result is not needed: the next tick looks at `isOpen`, and a failed opening is tried
    // again after the interval.
    indicator.link->open();
}

void CommunicationCentre::reopenTerminal(int terminal, Terminal& station)
{
    if (!reopenDue(station.reopening, *station.link, terminalReopenMilliseconds,
                   QString("Touchscreen %1").arg(terminal)))
        return;
    station.waiting = false;
    station.received.clear();
    m_gse.tsIdle[terminal] = true;
    station.link->open();
}

void CommunicationCentre::serveTerminal(int terminal, Terminal& station)
{
    if (station.waiting) {
        if (since(station.sentAt) < replyTimeoutMilliseconds)
            return;
        m_gse.messageadd(QString("Touchscreen %1: geen antwoord").arg(terminal));
        station.waiting = false;
        station.received.clear();
        m_gse.tsIdle[terminal] = true;
    }
    QString command = m_gse.tCommandsTS[terminal];
    // The single slot goes before the queue, and is emptied as it is read so that the next round
    // does not send the same command again.
    m_gse.tCommandsTS[terminal].clear();
    if (command.isEmpty())
        command = m_gse.readcommandts(terminal);
    if (command.isEmpty() || m_gse.tsOffLine[terminal])
        return;
    station.received.clear();
    if (!station.link->write(command.toLatin1() + "\r\n")) {
        m_gse.messageadd(QString("Touchscreen %1: %2").arg(terminal).arg(station.link->errorString()));
        return;
    }
    station.waiting = true;
    station.sentAt = m_bridge.ctx.clock.exactNow();
    m_gse.tsIdle[terminal] = false;
}

// Bytes may come in any portions: "OK", then CR, then LF still make one line "OK". Only the first
// non-empty line after a command counts as its reply; a line that comes while nothing waits is
// dropped.
void CommunicationCentre::terminalArrived(int terminal, const QByteArray& bytes)
{
    Terminal& station = *m_terminals[terminal];
    station.received += bytes;
    qsizetype end;
    while ((end = station.received.indexOf('\n')) >= 0) {
        QByteArray line = station.received.left(end);
        station.received.remove(0, end + 1);
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || !station.waiting)
            continue;
        station.waiting = false;
        station.reopening.lossTold = false;
        m_gse.tsIdle[terminal] = true;
        // A "|" inside a reply could end its entry early.
        QString text = QString::fromLatin1(line);
        text.replace('|', ' ');
        // Each reply is one entry closed by "|||", so a reply "a|b" is added as "a b|||".
        m_gse.tsResponseBuffer[terminal] += text + "|||";
    }
    // The loop has taken every complete line out, so what is left here is one unfinished line.
    if (station.received.size() > longestReply)
        station.received.clear();
}

void CommunicationCentre::serve(int address, Indicator& indicator)
{
    // Until the reply or the time-out, nothing more goes out to this indicator, tickets included,
    // so that a reply line can be matched to its request.
    if (indicator.waiting != Waiting::Nothing) {
        if (since(indicator.sentAt) < replyTimeoutMilliseconds)
            return;
        m_gse.messageadd(QString("Aanduider %1: geen antwoord").arg(address));
        // Its reply may still come, while the next request waits.
        if (!indicator.request.isEmpty() && !indicator.overdue.contains(indicator.request)) {
            // A text command has an empty `request` and is not remembered, since its late reply
            // could not be recognised. A body stands in the list once, and a ninth one pushes out
            // the oldest.
            indicator.overdue.append(indicator.request);
            if (indicator.overdue.size() > overdueKept)
                indicator.overdue.removeFirst();
        }
        indicator.waiting = Waiting::Nothing;
        indicator.received.clear();
        m_gse.Idle[address] = true;
    }
    // Tickets are tested before `OffLine`, since they go to the printer port: an indicator that is
    // off line still gets its tickets printed.
    if (ticketAsked(address)) {
        printTicket(address, indicator);
        return;
    }
    if (m_gse.OffLine[address])
        return;

    // The exclusive slot goes first. While the address works exclusively only its exclusive commands go out, one at a
    // time: the next waits until the weighing program has fetched the reply to the last, and the queue waits until no
    // exclusive command is left. Polling goes on meanwhile.
    const bool replyUnread = m_gse.Exclusive[address] && !m_gse.tReceived[address].isEmpty();
    if (!replyUnread) {
        if (!m_gse.tCommands[address].isEmpty()) {
            const QString command = m_gse.tCommands[address];
            m_gse.tCommands[address].clear();
            // A command in the slot starts exclusive work by itself. It lasts until
            // `readcommandexclusive` returns nothing below, and in that same round the ordinary
            // queue may go on.
            m_gse.Exclusive[address] = true;
            if (send(address, indicator, command, Waiting::ExclusiveCommand))
                return;
        }
        if (m_gse.Exclusive[address]) {
            const QString command = m_gse.readcommandexclusive(address);
            if (!command.isEmpty() && send(address, indicator, command, Waiting::ExclusiveCommand))
                return;
            if (command.isEmpty())
                m_gse.Exclusive[address] = false;
        }
        if (!m_gse.Exclusive[address] && m_gse.countcommands(address) > 0 &&
            send(address, indicator, m_gse.readcommand(address), Waiting::Command))
            return;
    }
    // Reached when no command went out, also while an exclusive reply is still unread. With a
    // polling interval of 500, coils go out at 0 ms, registers at 500 and coils again at 1000.
    if (indicator.polledAt.isValid() && since(indicator.polledAt) < m_gse.polling(address))
        return;
    // Coils and registers are polled in turn, so that each is read every other interval.
    const bool registers = indicator.registersNext;
    indicator.registersNext = !registers;
    indicator.polledAt = m_bridge.ctx.clock.exactNow();
    const QByteArray body = registers ? modbus::readHoldingRegisters(indicator.busAddress, 0, KivGseCom::registers)
                                      : modbus::readCoils(indicator.busAddress, 0, KivGseCom::deviceCoils);
    // The ":" is put in front because `send` takes the first character off as the start character
    // before it builds the frame.
    send(address, indicator, ':' + QString::fromLatin1(body), registers ? Waiting::Registers : Waiting::Coils);
}

// Takes the mode character off, then chooses the form: "&$T" goes out as "T" with CR LF, and
// "#:0105..." as a frame around "0105...". Text that is empty after the mode character is logged
// and refused. The wait begins only after a successful write, so a refused or failed command
// leaves the address free at once.
bool CommunicationCentre::send(int address, Indicator& indicator, const QString& command, Waiting waiting)
{
    QString text = command;
    if (!text.isEmpty() && QString("#&@").contains(text[0]))
        text.remove(0, 1);
    QByteArray bytes;
    QByteArray request;
    if (text.startsWith('$')) {
        bytes = text.mid(1).toLatin1() + "\r\n";
    } else if (!text.isEmpty()) {
        request = text.mid(1).toLatin1();
        bytes = modbus::frame(request);
    }
    if (bytes.isEmpty()) {
        m_gse.messageadd(QString("Aanduider %1: ongeldig commando %2").arg(address).arg(command));
        return false;
    }
    // Remains of an earlier line must go before the new request, or they would become the start of
    // its reply.
    indicator.received.clear();
    if (!indicator.link->write(bytes)) {
        m_gse.messageadd(QString("Aanduider %1: %2").arg(address).arg(indicator.link->errorString()));
        return false;
    }
    indicator.waiting = waiting;
    indicator.request = request;
    indicator.sentAt = m_bridge.ctx.clock.exactNow();
    m_gse.Idle[address] = false;
    return true;
}

// Cuts lines as `terminalArrived` does, but hands on each non-empty line even when nothing waits,
// so that `replied` can log the unexpected ones.
void CommunicationCentre::arrived(int address, const QByteArray& bytes)
{
    Indicator& indicator = *m_indicators[address];
    indicator.received += bytes;
    qsizetype end;
    while ((end = indicator.received.indexOf('\n')) >= 0) {
        QByteArray line = indicator.received.left(end);
        indicator.received.remove(0, end + 1);
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            replied(address, indicator, line);
    }
    if (indicator.received.size() > longestReply)
        indicator.received.clear();
}

// Also takes the matching request off the overdue list, whatever the outcome. Example: the coils
// request timed out and the registers request waits; a coils reply then matches only the overdue
// one and is late. If the same coils request had been sent again, the reply would count as its
// answer.
bool CommunicationCentre::isLateReply(Indicator& indicator, const modbus::Reply& reply)
{
    const auto overdue = std::find_if(indicator.overdue.begin(), indicator.overdue.end(),
                                      [&](const QByteArray& request) { return modbus::answers(request, reply); });
    if (overdue == indicator.overdue.end())
        return false;
    indicator.overdue.erase(overdue);
    // A reply that answers the frame that waits as well is taken as its own.
    return indicator.waiting == Waiting::Nothing || indicator.request.isEmpty() ||
           !modbus::answers(indicator.request, reply);
}

void CommunicationCentre::replied(int address, Indicator& indicator, const QByteArray& line)
{
    std::optional<modbus::Reply> reply = modbus::parseReply(line);
    const Waiting waiting = indicator.waiting;
    const bool late = reply && isLateReply(indicator, *reply);
    // A late reply returns before the wait is ended, so the request under way keeps waiting for
    // its own answer.
    if (waiting == Waiting::Nothing || late) {
        m_gse.messageadd(QString("Aanduider %1: onverwacht antwoord").arg(address));
        return;
    }
    // The wait ends here for an invalid reply too; the switch below works on the copy in
    // `waiting`.
    indicator.waiting = Waiting::Nothing;
    indicator.reopening.lossTold = false;
    m_gse.Idle[address] = true;
    // A reply from another bus address, or one whose byte count does not match its bytes, would put the check
    // characters or another indicator's state into this address's coils and registers.
    if (reply && (reply->address != indicator.busAddress || !modbus::wholeByteCount(reply->data)))
        reply.reset();
    switch (waiting) {
    case Waiting::Coils:
        // With `ad_volgdisplay` set, the line goes to `decodecoils` even when it is no valid coils
        // reply.
        if (m_gse.Regs[address].ad_volgdisplay || (reply && reply->function == 0x01)) {
            m_gse.decodecoils(address, QString::fromLatin1(line));
            if (m_gse.tProt[address] == 7)
                m_gse.stable_tcp[address] = m_gse.get_coil(address, coilNumber(m_gse.Regs[address].AD_oStab));
            // A coils reply holds no weight, so only the stability is brought up to date and the
            // last weight stays.
            keepWeight(address, std::nullopt);
        } else {
            m_gse.messageadd(QString("Aanduider %1: ongeldig antwoord op de spoelen").arg(address));
        }
        break;
    case Waiting::Registers: {
        const auto values = reply && reply->function == 0x03 ? modbus::registerValues(reply->data) : std::nullopt;
        if (!values) {
            m_gse.messageadd(QString("Aanduider %1: ongeldig antwoord op de registers").arg(address));
            break;
        }
        // `Register` counts from 1 and `values` from 0, so the first value lands in
        // `Register[address][1]`, which is 40001. The minimum keeps a longer reply from writing
        // past the registers asked for.
        for (int k = 0; k < std::min<int>(values->size(), KivGseCom::registers); ++k)
            m_gse.Register[address][k + 1] = values->at(k);
        if (values->size() >= weightRegister + 1) {
            // The words FFFF and FF9C (hexadecimal) join to FFFFFF9C, which as a signed number is
            // -100. A reply with fewer than two registers leaves the weight as it was.
            const quint32 raw =
                quint32(m_gse.Register[address][weightRegister]) << 16 | m_gse.Register[address][weightRegister + 1];
            keepWeight(address, Decimal(static_cast<qint32>(raw)));
        }
        break;
    }
    case Waiting::Command:
    case Waiting::ExclusiveCommand: {
        // A separator inside a reply would split it into two entries of the queue.
        QString text = QString::fromLatin1(line);
        text.replace('|', ' ');
        // An exclusive reply replaces the single slot, which is why `serve` holds the next
        // exclusive command until that slot is empty; replies to queued commands are appended
        // instead. Both are passed on as text, without a check of the frame.
        if (waiting == Waiting::ExclusiveCommand)
            m_gse.tReceived[address] = text;
        else
            m_gse.ResponseBuffer[address] += text + '|';
        break;
    }
    case Waiting::Nothing:
        break;
    }
}

void CommunicationCentre::keepWeight(int address, std::optional<Decimal> weight)
{
    CurrentWeight& current = m_gse.Weight[address];
    const int stableCoil = coilNumber(m_gse.Regs[address].AD_oStab);
    // Under protocol 7 the flag that `replied` kept from the last coils reply decides; otherwise
    // the coil is read here, and a coil number of 0 or less means never stable.
    const bool stable =
        m_gse.tProt[address] == 7 ? m_gse.stable_tcp[address] : stableCoil > 0 && m_gse.get_coil(address, stableCoil);
    const QString status = stable ? "S" : "U";
    // Compared before the new values are stored. Going from 1200 "U" to 1200 "S" is a change; a
    // second 1200 "S" is not.
    const bool changed = (weight && *weight != current.weight) || status != current.status;
    if (weight)
        current.weight = *weight;
    current.status = status;
    Indicator& indicator = *m_indicators[address];
    // `published` lets the first reading go out even when it equals the starting values, so that
    // the network hears of each indicator at least once.
    if (m_bridge.ctx.sysvar.__weegnetwerk_type == 2 && (changed || !indicator.published)) {
        indicator.published = true;
        m_bridge.Network.writestatus(address, stable ? "kg-" : "U-", current.weight);
    }
}

// A request stays open until `printTicket` sets `answered`, on success and on failure alike, so a
// failed ticket is not tried again each tick.
bool CommunicationCentre::ticketAsked(int address) const
{
    return m_gse.Requests[address].code == "PRT" && !m_gse.Requests[address].answered;
}

void CommunicationCentre::printTicket(int address, Indicator& indicator)
{
    RequestSlot& slot = m_gse.Requests[address];
    const QByteArray ticket = slot.data[0].toString().toLatin1();
    // A missing, zero or unreadable number of copies prints one.
    const int copies = std::max(1, slot.data[1].toInt());
    // A printer port that closed (its device unplugged and put back) is opened again for the ticket.
    bool printed = indicator.printer && (indicator.printer->isOpen() || indicator.printer->open());
    // Stops at the first copy that fails; the ticket then counts as not printed, even if earlier
    // copies went out.
    for (int copy = 0; printed && copy < copies; ++copy)
        printed = indicator.printer->write(ticket);
    if (printed) {
        slot.answer = "OK";
    } else {
        slot.answer = indicator.printer ? indicator.printer->errorString() : QString("Geen printerpoort");
        m_gse.messageadd(QString("Aanduider %1: ticket niet afgedrukt: %2").arg(address).arg(slot.answer));
    }
    slot.answered = true;
    // Set whether or not the ticket was printed; the outcome stands in `slot.answer`.
    m_bridge.TicketOK = true;
}

} // namespace orbelin
