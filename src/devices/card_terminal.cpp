/*
 * Holds the conversation with a card terminal: it polls, takes the frames that come back and
 * acknowledges cards and stored records. A timer runs serve(), which works with two deadlines,
 * m_pollAt for the next poll and m_answerBy for the reply to the last one. Received bytes pass
 * through the frame reader to decode(), which moves comstatus between 0 (initialising), 1 (on
 * line) and 3 (reading the terminal's memory), and poll() chooses its frame by that status. With
 * LogFile on, traffic is collected in logstring and appended to a file at intervals and at some
 * changes of status.
 */
#include "devices/card_terminal.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/date_texts.h"
#include "core/global_settings.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QFile>

namespace orbelin {

namespace {

constexpr char cr = '\r';

QString code(const QString& frame)
{
    // Follows "*01" and the three length digits: "NS" in "*01009NS" and its carriage return.
    return frame.mid(6, 2);
}

} // namespace

QStringList TerminalFrameReader::add(const QByteArray& bytes)
{
    QStringList frames;
    for (const char byte : bytes) {
        // A "*" starts a new frame even in the middle of another, so a broken frame is lost
        // without spoiling the next. Bytes outside a frame are skipped.
        if (byte == '*') {
            ontvangst = "*";
            InitCode = true;
        } else if (InitCode) {
            ontvangst += QChar::fromLatin1(byte);
            // Too long to be a frame: what follows is ignored up to the next "*".
            if (ontvangst.size() > longestFrame) {
                clear();
            } else if (byte == cr) {
                InitCode = false;
                frames << ontvangst;
                ontvangst.clear();
            }
        }
    }
    // An unfinished frame stays in ontvangst and is completed by a later call.
    return frames;
}

void TerminalFrameReader::clear()
{
    ontvangst.clear();
    InitCode = false;
}

bool isTerminalFrame(const QString& frame)
{
    // The three digits give the length of the whole frame, "*" and carriage return included:
    // "*01009NS" and its carriage return make 9 characters.
    return frame.size() >= 7 && frame.startsWith("*01") && frame.endsWith(QChar(cr)) &&
           frame.mid(3, 3) == QString("%1").arg(frame.size(), 3, 10, QChar('0'));
}

KivCom::KivCom(Context& context, std::unique_ptr<DeviceLink> link) : m_ctx(context), m_link(std::move(link))
{
    m_tick.setInterval(tickMilliseconds);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { serve(); });
}

KivCom::~KivCom()
{
    m_tick.stop();
    if (m_link)
        m_link->close();
}

bool KivCom::Init()
{
    // A link given to the constructor is used as it is; otherwise the port number from the
    // settings decides, and below 1 there is none.
    if (!m_link) {
        if (m_ctx.ms.ms_commbatch < 1) {
            Error = "Geen poort voor de kaartterminal ingesteld";
            changed();
            return false;
        }
        m_link = serialDeviceLink(portDevice(QString::number(m_ctx.ms.ms_commbatch), m_ctx.appl.serialports));
    }
    m_link->onBytesArrived([this](const QByteArray& bytes) { received(bytes); });
    // The link is not opened here but by the first poll, which also tries again later if that
    // fails.
    const QDateTime now = m_ctx.clock.exactNow();
    m_pollAt = now.addMSecs(pollMilliseconds);
    m_logAt = now.addMSecs(logMilliseconds);
    m_tick.start();
    return true;
}

QString KivCom::logPath() const
{
    const QString folder = m_ctx.appl.progdir.isEmpty() ? QDir::currentPath() : m_ctx.appl.progdir;
    return QDir(folder).filePath("commlog.txt");
}

QString KivCom::clockFrame(const QDateTime& moment)
{
    // dayOfWeek() counts from 1 for Monday to 7 for Sunday, so Monday 14:05:09 ends in "1140509".
    return "*01T" + moment.date().toString("yyMMdd") + QString::number(moment.date().dayOfWeek()) +
           moment.time().toString("HHmmss") + cr;
}

void KivCom::serve()
{
    const QDateTime now = m_ctx.clock.exactNow();
    if (m_logAt.isValid() && now >= m_logAt) {
        m_logAt = now.addMSecs(logMilliseconds);
        savelog();
    }
    // With both deadlines unset, as after going off line, nothing is sent until restart() or a
    // received frame sets one.
    if (m_answerBy.isValid() && now >= m_answerBy)
        timedOut();
    else if (m_pollAt.isValid() && now >= m_pollAt)
        poll();
}

void KivCom::received(const QByteArray& bytes)
{
    for (const QString& frame : reader.add(bytes)) {
        // Logged before decode(), so that the line carries the status in which the frame came in
        // and keepMemoryRecord() finds it in logstring.
        log("I", frame);
        decode(frame);
    }
}

void KivCom::send(const QString& frame)
{
    // A failed write is only reported here; in a poll, the answer deadline then runs out and
    // timedOut() handles it like a silent terminal.
    if (!m_link || !m_link->write(frame.toLatin1()))
        Error = m_link ? m_link->name() + ": " + m_link->errorString() : QString("Geen poort");
    log("O", frame);
}

void KivCom::startPollTimer()
{
    m_pollAt = m_ctx.clock.exactNow().addMSecs(pollMilliseconds);
}

void KivCom::stopTimers()
{
    m_pollAt = {};
    m_answerBy = {};
}

void KivCom::poll()
{
    // No further poll is planned until this one is answered or times out.
    m_pollAt = {};
    if (m_link && !m_link->isOpen() && !m_link->open())
        Error = m_link->name() + ": " + m_link->errorString();
    switch (comstatus) {
    case 0:
        Status = "Bezig initialiseren ...";
        colour = Colour::Yellow;
        send(QString("*01J05") + cr);
        break;
    case 1:
        colour = Colour::Green;
        // The first poll on line sets the terminal's clock; once SetTime is true the following
        // ones ask for data.
        if (SetTime) {
            send(QString("*01R") + cr);
        } else {
            send(clockFrame(m_ctx.clock.exactNow()));
            SetTime = true;
        }
        break;
    case 3:
        colour = Colour::Green;
        send(QString("*01S") + cr);
        break;
    default:
        break;
    }
    m_answerBy = m_ctx.clock.exactNow().addMSecs(answerMilliseconds);
    changed();
}

void KivCom::timedOut()
{
    m_answerBy = {};
    reader.clear();
    // An acknowledgement still awaited is given up, so the next frame is read as a new one.
    WaitACK = false;
    // With retrys at 2, two time-outs in a row lead to a new poll and the third goes off line.
    if (retrys < 1) {
        Error = "Off-Line, Communicatie verbroken ..";
        Status = "Off-Line";
        colour = Colour::Red;
        m_pollAt = {};
        changed();
        showOffline();
        return;
    }
    --retrys;
    Error = "Timed out ...";
    startPollTimer();
    changed();
}

void KivCom::decode(const QString& frame)
{
    // A frame of whatever content shows that the terminal is alive: it ends the wait and restores
    // the full number of retries.
    m_answerBy = {};
    retrys = retryCount;
    Buffer = frame;
    Error.clear();
    bool atOnce = false;
    const auto valid = [&] { return isTerminalFrame(frame); };
    if (comstatus == 0) {
        // The reply to the initialisation is judged by its eighth character alone, without the
        // length check. A shorter frame matches neither letter, so comstatus stays 0 and the
        // initialisation is sent again.
        const QChar reply = frame.size() >= 8 ? frame[7] : QChar();
        if (reply == 'J') {
            Status = "On-Line ...";
            comstatus = 1;
        } else if (reply == 'M') {
            Status = "Lezen Off-Line geheugen ...";
            comstatus = 3;
        }
    } else if (comstatus == 1 && valid()) {
        if (WaitACK) {
            if (code(frame) == "AA") {
                WaitACK = false;
                // The card counts only now: batch held its number while "*01AR" was waiting for
                // the terminal's "AA".
                Kaart = batch;
                atOnce = true;
                // No poll or time-out can come due while Action() runs; the poll after it is sent
                // below.
                stopTimers();
                changed();
                Action();
            }
        } else if (frame.size() == 9) {
            if (code(frame) == "NS") {
                comstatus = 0;
                savelog();
            }
        } else if (frame.size() == 21) {
            batch = frame.mid(7, 6);
            send(QString("*01AR") + cr);
            WaitACK = true;
        } else if (frame.size() == 10 && frame.mid(7, 2) == "AT") {
            send(QString("*01AR") + cr);
            WaitACK = true;
        }
    } else if (comstatus == 3 && valid()) {
        if (WaitACK) {
            if (code(frame) == "AA") {
                WaitACK = false;
                atOnce = true;
            }
        } else if (frame.size() == 9) {
            // After "A-" the conversation starts again with the initialisation, at once; after
            // "NR" it goes on line at the next regular poll.
            if (code(frame) == "A-") {
                comstatus = 0;
                savelog();
                atOnce = true;
            } else if (code(frame) == "NR") {
                comstatus = 1;
                savelog();
            }
        } else if (keepMemoryRecord(frame)) {
            send(QString("*01AS") + cr);
            WaitACK = true;
        }
    }
    // poll() sets the answer deadline itself. Returning here keeps a second poll from being
    // planned beside it.
    if (atOnce) {
        stopTimers();
        poll();
        return;
    }
    startPollTimer();
    changed();
}

// With LogFile on, the frame's line is already in logstring, so savelog() writes it along with the
// rest; otherwise the line is written on its own.
bool KivCom::keepMemoryRecord(const QString& frame)
{
    // The terminal drops a record once it is acknowledged, so it must be on disk first, logged or not. Unwritten, it
    // stays unacknowledged and the terminal offers it again.
    const bool kept = LogFile ? savelog() : appendToLog(logLine("I", frame));
    if (!kept)
        Error = "Off-Line record niet bewaard in " + logPath();
    return kept;
}

QString KivCom::logLine(const QString& type, const QString& frame) const
{
    const QDateTime now = m_ctx.clock.exactNow();
    // The frame brings its own carriage return, so with the "\n" each line ends in CR LF.
    return QString::number(comstatus) + " " + xDTOC(now.date(), 0) + " " + now.time().toString("HH:mm:ss") + " " +
           type + " " + frame + "\n";
}

void KivCom::log(const QString& type, const QString& frame)
{
    if (LogFile)
        logstring += logLine(type, frame);
}

bool KivCom::appendToLog(const QString& text)
{
    QFile file(logPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = text.toLatin1();
    // A short write or a failed flush counts as not saved, which keepMemoryRecord() relies on
    // before a record is acknowledged.
    return file.write(bytes) == bytes.size() && file.flush();
}

bool KivCom::savelog()
{
    if (logstring.isEmpty())
        return true;
    // On failure logstring is kept, and the next savelog() tries the same lines again.
    if (!appendToLog(logstring)) {
        Error = "Log niet bewaard in " + QDir::toNativeSeparators(logPath());
        changed();
        return false;
    }
    logstring.clear();
    return true;
}

void KivCom::Release()
{
    savelog();
    m_tick.stop();
    stopTimers();
    // The link is closed but kept, so after restart() the next poll can open it again.
    if (m_link)
        m_link->close();
}

void KivCom::restart()
{
    showMinimised();
    // comstatus is left alone: polling resumes in the status where it stopped, with all retries
    // available again.
    retrys = retryCount;
    m_answerBy = {};
    startPollTimer();
    if (!m_tick.isActive())
        m_tick.start();
    changed();
}

} // namespace orbelin
