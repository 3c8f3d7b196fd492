/*
 * Drives the badge bus from a timer: a serve() round waits for the outstanding reply, deals with
 * its time-out, or lets one slave send one frame. The link hands its bytes to arrived(), which
 * cuts them into lines for replied(), and that puts each expected reply where m_waiting says it
 * belongs. m_waiting, m_slave and m_sentAt describe the one frame under way, so send() may only be
 * called while nothing waits. The queues, slots and flags per slave live in the weighbridge's
 * KivBadgeCom and are shared with the code that queues commands and reads replies.
 */
#include "devices/badge_bus.h"

#include "core/context.h"
#include "devices/weighbridge.h"
#include "platform/values/clock.h"

namespace orbelin {

namespace {

constexpr qsizetype longestReply = 4096;

/// Whether a reply is what an input query is answered with: the input states or a badge.
bool answersInputQuery(const BadgeReply& reply)
{
    return reply.body.startsWith('I') || reply.body.startsWith('B');
}

} // namespace

std::optional<BadgeReply> parseBadgeReply(const QByteArray& line)
{
    // The body may be empty: "*05" passes, and "*05I0110" gives address "05" and body "I0110".
    if (line.size() < 3 || line[0] != '*')
        return std::nullopt;
    // A separator inside a reply could split the reply queue.
    QString body = QString::fromLatin1(line.mid(3));
    body.replace('|', ' ');
    return BadgeReply{QString::fromLatin1(line.mid(1, 2)), body};
}

BadgeBus::BadgeBus(Weighbridge& bridge, std::unique_ptr<DeviceLink> link)
    : m_bridge(bridge), m_badge(bridge.Badge), m_link(std::move(link))
{
    m_timer.setInterval(tickMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { serve(); });
    if (m_link)
        m_link->onBytesArrived([this](const QByteArray& bytes) { arrived(bytes); });
}

BadgeBus::~BadgeBus()
{
    stop();
}

bool BadgeBus::start()
{
    if (!m_link)
        return false;
    // When this first open fails the timer is not started, so the link is not reopened until
    // start() is called again.
    if (!m_link->open()) {
        m_bridge.GSE.messageadd("Badgebus: " + m_link->name() + " niet geopend: " + m_link->errorString());
        return false;
    }
    m_timer.start();
    return true;
}

void BadgeBus::stop()
{
    m_timer.stop();
    if (m_link)
        m_link->close();
}

qint64 BadgeBus::since(const QDateTime& moment) const
{
    // Time is read from the context's clock instead of counted in ticks, so late timer ticks do
    // not add up to a longer wait.
    return moment.msecsTo(m_bridge.ctx.clock.exactNow());
}

bool BadgeBus::onBus(int slave) const
{
    return !m_bridge.host.badgeBusAddress(slave).isEmpty();
}

QString BadgeBus::clearFrame(int slave) const
{
    return "*" + m_bridge.host.badgeBusAddress(slave) + "D100201" + QString(20, ' ') + "\r";
}

void BadgeBus::serve()
{
    if (!m_link)
        return;
    if (!m_link->isOpen()) {
        reopen();
        return;
    }
    if (m_waiting != Waiting::Nothing) {
        if (since(m_sentAt) < replyTimeoutMilliseconds)
            return;
        // The overdue flag for this kind of frame lets isLateReply() recognise the answer if it
        // still comes.
        m_bridge.GSE.messageadd(QString("Badge %1: geen antwoord").arg(m_slave));
        (m_waiting == Waiting::Inputs ? m_inputsOverdue : m_frameOverdue)[m_slave] = true;
        // replied() resets the count, so only misses in a row add up: the third one sets the slave
        // offline, which also drops its queued commands.
        if (++m_missed[m_slave] >= missedReplies && !m_badge.OffLine[m_slave]) {
            m_badge.setoffline(m_slave);
            m_bridge.GSE.messageadd(QString("Badge %1: off-line").arg(m_slave));
        }
        m_badge.Idle[m_slave] = true;
        m_waiting = Waiting::Nothing;
        m_received.clear();
    }
    // One frame on the bus at a time; the slaves take turns.
    for (int n = 0; n < KivBadgeCom::slaves; ++n) {
        // Slaves are numbered from 1, hence the shift around the modulo: with m_next 8 the order
        // is 8, 9, 1, 2 and so on.
        const int slave = (m_next + n - 1) % KivBadgeCom::slaves + 1;
        if (onBus(slave) && serve(slave)) {
            m_next = slave % KivBadgeCom::slaves + 1;
            return;
        }
    }
}

void BadgeBus::reopen()
{
    // The bus went away (its port unplugged): no slave on it answers, so they are off line until it is back and each
    // answers again.
    if (m_reopenedAt.isValid() && since(m_reopenedAt) < reopenMilliseconds)
        return;
    // Noted before the attempt, so that an open that fails is also tried just once per
    // reopenMilliseconds.
    m_reopenedAt = m_bridge.ctx.clock.exactNow();
    if (!m_lossTold) {
        m_lossTold = true;
        m_bridge.GSE.messageadd("Badgebus: verbinding met " + m_link->name() + " verbroken");
        for (int slave = 1; slave <= KivBadgeCom::slaves; ++slave) {
            if (onBus(slave) && !m_badge.OffLine[slave]) {
                m_badge.setoffline(slave);
                m_bridge.GSE.messageadd(QString("Badge %1: off-line").arg(slave));
            }
        }
    }
    // The frame under way is given up without counting as a missed reply.
    if (m_waiting != Waiting::Nothing)
        m_badge.Idle[m_slave] = true;
    m_waiting = Waiting::Nothing;
    m_received.clear();
    // Replies still owed went down with the link, so a reply after the reopening must not be taken
    // for a late one.
    m_inputsOverdue.fill(false);
    m_frameOverdue.fill(false);
    // The result is not needed here: the next round looks at isOpen() again.
    m_link->open();
}

bool BadgeBus::serve(int slave)
{
    KivBadgeCom::Request& request = m_badge.Requests[slave];
    // A "CLR" request stays pending until replied() answers it, so after a time-out it is sent
    // again on the slave's next turn. Queued commands are taken out before sending and are not
    // repeated here.
    if (!request.isFree() && !request.answered) {
        if (request.code == "CLR")
            return send(slave, clearFrame(slave), Waiting::Request);
        // An unknown code is answered at once with an empty text, so that whoever waits for the
        // request gets it back.
        request.answer.clear();
        request.answered = true;
        m_bridge.GSE.messageadd(QString("Badge %1: onbekende vraag %2").arg(slave).arg(request.code));
    }
    // An offline slave gets no commands, but the input query below still goes out to it; the reply
    // to that is what brings it back on line.
    if (!m_badge.OffLine[slave]) {
        if (!m_badge.tCommands[slave].isEmpty()) {
            const QString command = m_badge.tCommands[slave];
            m_badge.tCommands[slave].clear();
            m_badge.Exclusive[slave] = true;
            return send(slave, command, Waiting::ExclusiveCommand);
        }
        // The exclusive mode ends once the weighing program has read its reply.
        if (m_badge.Exclusive[slave] && m_badge.tReceived[slave].isEmpty())
            m_badge.Exclusive[slave] = false;
        if (m_badge.countcommands(slave) > 0)
            return send(slave, m_badge.readcommand(slave), Waiting::Command);
    }
    if (m_polledAt[slave].isValid() && since(m_polledAt[slave]) < pollMilliseconds)
        return false;
    // Noted before sending, so a failed write also waits for the next poll interval.
    m_polledAt[slave] = m_bridge.ctx.clock.exactNow();
    return send(slave, m_badge.commandshell("INPT", slave), Waiting::Inputs);
}

bool BadgeBus::send(int slave, const QString& frame, Waiting waiting)
{
    QByteArray bytes = frame.toLatin1();
    if (!bytes.endsWith('\r'))
        bytes += '\r';
    // Bytes left over from an unfinished line would otherwise end up in front of the coming reply.
    m_received.clear();
    if (!m_link->write(bytes)) {
        m_bridge.GSE.messageadd(QString("Badge %1: %2").arg(slave).arg(m_link->errorString()));
        return false;
    }
    // Set only after a successful write; after a failure nothing waits and serve() can try the
    // next slave in the same round.
    m_waiting = waiting;
    m_slave = slave;
    m_sentAt = m_bridge.ctx.clock.exactNow();
    m_badge.Idle[slave] = false;
    return true;
}

void BadgeBus::arrived(const QByteArray& bytes)
{
    m_received += bytes;
    qsizetype end;
    // Bytes may come in pieces: one call can finish several lines, and what follows the last
    // carriage return stays for the next call.
    while ((end = m_received.indexOf('\r')) >= 0) {
        QByteArray line = m_received.left(end);
        m_received.remove(0, end + 1);
        while (line.startsWith('\n'))
            line.remove(0, 1);
        if (!line.isEmpty())
            replied(line);
    }
    // Without this limit, a stream that has no carriage return would let the buffer grow without
    // end.
    if (m_received.size() > longestReply)
        m_received.clear();
}

bool BadgeBus::isLateReply(int slave, const BadgeReply& reply)
{
    // The number comes from an address on the wire and is used as an array index below.
    if (slave < 1 || slave > KivBadgeCom::slaves)
        return false;
    const bool inputs = answersInputQuery(reply);
    bool& overdue = (inputs ? m_inputsOverdue : m_frameOverdue)[slave];
    if (!overdue)
        return false;
    // One overdue flag accounts for one reply. If slave 3's input query timed out and a command to
    // it now waits, an "I" reply is late and is kept out of ResponseBuffer; the command's own
    // reply still gets through.
    overdue = false;
    // A reply of the kind that waits is taken as its own.
    return m_waiting == Waiting::Nothing || slave != m_slave || inputs != (m_waiting == Waiting::Inputs);
}

void BadgeBus::replied(const QByteArray& line)
{
    const std::optional<BadgeReply> reply = parseBadgeReply(line);
    const bool late = reply && isLateReply(m_bridge.host.GetBadge(reply->address), *reply);
    if (m_waiting == Waiting::Nothing || !reply || late || reply->address != m_bridge.host.badgeBusAddress(m_slave)) {
        m_bridge.GSE.messageadd("Badgebus: onverwacht antwoord " + QString::fromLatin1(line));
        return;
    }
    const int slave = m_slave;
    const Waiting waiting = m_waiting;
    // The bus is released before the reply is handed on, with slave and kind copied first, so
    // badgePresented runs with no frame under way.
    m_waiting = Waiting::Nothing;
    m_badge.Idle[slave] = true;
    m_missed[slave] = 0;
    // Only a reply proves that the bus works again; a reopened but silent link does not cause the
    // loss to be told twice.
    m_lossTold = false;
    if (m_badge.OffLine[slave]) {
        m_badge.OffLine[slave] = false;
        m_bridge.GSE.messageadd(QString("Badge %1: on-line").arg(slave));
    }
    switch (waiting) {
    case Waiting::Request:
        m_badge.Requests[slave].answer = reply->body;
        m_badge.Requests[slave].answered = true;
        break;
    case Waiting::ExclusiveCommand:
        m_badge.tReceived[slave] = reply->body;
        break;
    case Waiting::Command:
        // parseBadgeReply() has blanked separators in the body, so each reply is exactly one entry
        // of the queue, even an empty one.
        m_badge.ResponseBuffer[slave] += reply->body + '|';
        break;
    case Waiting::Inputs:
        if (reply->body.startsWith('B')) {
            if (badgePresented)
                badgePresented(slave, reply->body.mid(1).trimmed());
        } else if (reply->body.startsWith('I')) {
            m_badge.Inputs[slave] = reply->body.mid(1);
        }
        break;
    case Waiting::Nothing:
        break;
    }
}

} // namespace orbelin
