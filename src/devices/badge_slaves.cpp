/*
 * Keeps the queues and slots through which commands travel to the badge slaves and replies travel
 * back, and builds the frames for them. Commands enter by setcommand(), directly or from
 * commandshell(), and the bus driver takes them out with readcommand() or from the exclusive slot;
 * replies are read with getresponse(). A queue is one string in which each entry ends with "|", so
 * no entry may contain that character. Slave numbers run from 1 to 9, and the methods that take
 * one check it before using it as an index.
 */
#include "devices/badge_slaves.h"

#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "devices/weighbridge_host.h"

namespace orbelin {

namespace {

const QString separator = "|";

QString takeFirst(QString& queue)
{
    const qsizetype end = queue.indexOf(separator);
    // Text without a closing separator is no complete entry and is dropped: "A|B|" gives "A" and
    // leaves "B|", while an empty queue gives an empty text.
    if (end < 0) {
        queue.clear();
        return {};
    }
    const QString first = queue.left(end);
    queue.remove(0, end + 1);
    return first;
}

QString twoDigits(int value)
{
    // Pads but does not cut: 7 becomes "07", while 120 keeps its three digits.
    return QString::number(value).rightJustified(2, '0');
}

} // namespace

QString displayText(const QString& text)
{
    QString shown = text.left(20).leftJustified(20, ' ');
    // Each character is replaced by one blank, so the width stays 20.
    for (QChar& c : shown)
        if (c == '|' || c == '*' || c == '\r')
            c = ' ';
    return shown;
}

KivBadgeCom::KivBadgeCom(Context& ctx, WeighbridgeHost& host, KivGseCom& gse) : m_ctx(ctx), m_host(host), m_gse(gse)
{
    Init();
}

void KivBadgeCom::Init()
{
    for (int s = 1; s <= slaves; ++s) {
        tCommands[s].clear();
        tReceived[s].clear();
        ResponseBuffer[s].clear();
        CommandBuffer[s].clear();
        ParRec[s].clear();
        Requests[s] = Request{};
        Inputs[s].clear();
        Idle[s] = true;
        Exclusive[s] = false;
        OffLine[s] = false;
    }
}

void KivBadgeCom::setcommand(const QString& command, bool exclusive)
{
    // The address stands in the same place in both forms of a command, after "*" or after "$".
    const int slave = m_host.GetBadge(command.mid(1, 2));
    if (!valid(slave)) {
        const QString text = "Illegal Slave Address - SetCommand Badge : " + command;
        m_ctx.prompt.notice(text);
        m_gse.messageadd(text);
        return;
    }
    // A command for an offline slave is dropped without a message, so nothing piles up to be sent
    // when it comes back.
    if (OffLine[slave])
        return;
    // A "$" and its address only steer the command and are cut off: "$05ABC" is stored as "ABC",
    // while "*05I0" is stored whole.
    const QString stored = command.startsWith('$') ? command.mid(3) : command;
    // Noted when accepted, not when sent. The exclusive slot holds one command, so a second one
    // replaces a first that is still there, whereas the queue grows.
    LastCommand[slave] = {stored, exclusive};
    if (exclusive)
        tCommands[slave] = stored;
    else
        CommandBuffer[slave] += stored + separator;
}

QString KivBadgeCom::readcommand(int slave)
{
    return valid(slave) ? takeFirst(CommandBuffer[slave]) : QString();
}

QString KivBadgeCom::getresponse(int slave)
{
    if (!valid(slave)) {
        m_ctx.prompt.notice("Illegal Slave Address");
        return {};
    }
    // In exclusive mode an empty result means that the reply has not come yet. Emptying tReceived
    // is also the sign by which the bus driver ends that mode.
    if (Exclusive[slave]) {
        const QString reply = tReceived[slave];
        tReceived[slave].clear();
        return reply;
    }
    return takeFirst(ResponseBuffer[slave]);
}

void KivBadgeCom::clearbuffer(int slave)
{
    if (!valid(slave))
        return;
    tReceived[slave].clear();
    ResponseBuffer[slave].clear();
    tCommands[slave].clear();
    CommandBuffer[slave].clear();
}

void KivBadgeCom::retry(int slave)
{
    if (!valid(slave)) {
        m_ctx.prompt.notice("Illegal Slave Address");
        return;
    }
    // The repetition joins the end of the queue, behind commands that are already waiting.
    const Command& last = LastCommand[slave];
    if (last.text.isEmpty())
        return;
    if (last.exclusive)
        tCommands[slave] = last.text;
    else
        CommandBuffer[slave] += last.text + separator;
}

bool KivBadgeCom::setoffline(int slave)
{
    if (!valid(slave)) {
        m_ctx.prompt.notice("Ongeldige Badgeleze (SetOffline)");
        return false;
    }
    // Only what was still to be sent goes; replies already received can still be read.
    tCommands[slave].clear();
    CommandBuffer[slave].clear();
    OffLine[slave] = true;
    return true;
}

bool KivBadgeCom::setrequest(int slave, const QString& request, const QVariant& data1, const QVariant& data2)
{
    if (!valid(slave)) {
        m_ctx.prompt.notice("Ongeldige Badgelezer (SetRequest)");
        return false;
    }
    // One request at a time: the slot stays taken, even when answered, until getrequest() or
    // clearrequests() empties its code.
    if (!Requests[slave].isFree())
        return false;
    Requests[slave] = Request{request, {}, false, data1, data2};
    return true;
}

bool KivBadgeCom::getrequest(int slave, QString& answer)
{
    // False covers both no request and one still waiting, and leaves the caller's text as it was.
    if (!valid(slave) || Requests[slave].isFree() || !Requests[slave].answered)
        return false;
    answer = Requests[slave].answer;
    // Fetching the answer frees the slot, so an answer can be read once.
    clearrequests(slave);
    return true;
}

void KivBadgeCom::clearrequests(int slave)
{
    if (!valid(slave))
        return;
    Requests[slave].code.clear();
    Requests[slave].answer.clear();
    Requests[slave].answered = false;
}

bool KivBadgeCom::nocommands(int slave) const
{
    // Looks at the two queues only; the exclusive slot and its reply do not count.
    return !valid(slave) || (CommandBuffer[slave].isEmpty() && ResponseBuffer[slave].isEmpty());
}

int KivBadgeCom::countcommands(int slave) const
{
    // Each entry ends with a separator, so counting separators counts entries.
    return valid(slave) ? static_cast<int>(CommandBuffer[slave].count(separator)) : 0;
}

bool KivBadgeCom::inputactive(int slave, int input) const
{
    if (!valid(slave) || input < 1 || input > 9)
        return false;
    // Without input states nothing is active, not even a forced input, so a slave that has not
    // been read yet reports none.
    const QString states = Inputs[slave].trimmed();
    if (states.isEmpty())
        return false;
    if (InputsForceActive[slave][input])
        return true;
    // Input 1 is the next-to-last character: the last carries no input.
    const qsizetype position = states.size() - input;
    // With states "0100", input 2 gives position 2, the second character, and is active; input 4
    // gives position 0 and is refused as outside the text.
    return position >= 1 && states[position - 1] == '1';
}

QString KivBadgeCom::frame(int slave, const QString& body) const
{
    return "*" + m_host.badgeBusAddress(slave) + body + "\r";
}

QString KivBadgeCom::pulseTime() const
{
    return twoDigits(m_ctx.sysvar.timeoutpulse * 5);
}

QString KivBadgeCom::output(int slave, int number, const QString& time, bool beep) const
{
    // For a slave with address "05", number 4 and time "15" the frame is "*05O000415,B1105" and a
    // carriage return.
    return frame(slave, "O0" + QString::number(number).rightJustified(3, '0') + time + (beep ? ",B1105" : ""));
}

QString KivBadgeCom::commandshell(const QString& code, int slave, const QString& message)
{
    const KivSysvar& s = m_ctx.sysvar;
    // The output() codes go to the slaves named in the settings and ignore the `slave` argument;
    // only the codes that call frame() here use it.
    QStringList frames;
    // Returned instead of queued, because the bus driver sends its input query itself, at its own
    // interval.
    if (code == "INPT")
        return frame(slave, "I0");
    if (code == "OPRT")
        frames << output(s.badgeoutport, 4, pulseTime());
    else if (code == "OSL1")
        frames << output(s.badgeoutbarrier1, 1, pulseTime());
    else if (code == "SSL1")
        frames << output(s.badgeoutbarrier1, 2, pulseTime());
    else if (code == "OSL2")
        frames << output(s.badgeoutbarrier2, 1, pulseTime());
    else if (code == "SSL2")
        frames << output(s.badgeoutbarrier2, 2, pulseTime());
    else if (code == "LIGR")
        frames << output(s.badgeoutlightsin, 2, "00") << output(s.badgeoutlightsin, 1, "99");
    else if (code == "LIRO")
        frames << output(s.badgeoutlightsin, 1, "00") << output(s.badgeoutlightsin, 2, "99");
    else if (code == "LINT")
        frames << output(s.badgeoutlightsin, 3, "00");
    else if (code == "LUGR")
        frames << output(s.badgeoutlightsout, 2, "00") << output(s.badgeoutlightsout, 1, "99");
    else if (code == "LURO")
        frames << output(s.badgeoutlightsout, 1, "00") << output(s.badgeoutlightsout, 2, "99");
    else if (code == "TNOK")
        frames << frame(slave, "A60");
    else if (code == "TGOK")
        frames << frame(slave, "A64");
    else if (code == "ZRWG")
        frames << output(s.badgeoutzeroweight, 4, "99", false);
    else if (code == "NZWG")
        frames << output(s.badgeoutzeroweight, 4, "00", false);
    else if (code == "DERR") {
        // Without a message nothing is queued and the display keeps its text.
        if (!message.isEmpty())
            frames << frame(slave, "D1" + twoDigits(s.timeouterrbadge * 5) + "201" + displayText(message));
    } else if (code == "SLOS")
        frames << output(s.badgeoutload, 2, "99");
    else if (code == "SLAD")
        frames << output(s.badgeoutload, 3, "99");
    else if (code == "CLLU")
        frames << output(s.badgeoutload, 3, "00");
    else if (code == "IDSP")
        frames << frame(slave, "W" + displayText(s.dspfirma));
    else {
        Dsp_Message(m_ctx, "Illegal Command " + code);
        return {};
    }
    // setcommand() finds the slave again from the address in each frame. Two frames for one slave
    // are queued in the order listed, and LastCommand then holds the second.
    for (const QString& f : frames)
        setcommand(f);
    return {};
}

} // namespace orbelin
