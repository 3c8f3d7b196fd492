#pragma once

#include "devices/device_link.h"

#include <QDateTime>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace orbelin {

class Context;

/// Gathers the card terminal's frames from the characters as they arrive: a "*" starts a frame, a carriage return
/// ends it, and characters before the first "*" are dropped. A frame that runs on past the longest length that its
/// three digits can give is noise, and is dropped too.
class TerminalFrameReader {
public:
    static constexpr qsizetype longestFrame = 999;

    /// The frames that the characters completed, each from its "*" up to its carriage return.
    QStringList add(const QByteArray& bytes);
    void clear();

    QString ontvangst;
    bool InitCode = false;
};

/// Whether a frame is one of the terminal at "01": "*01", its length in three digits (the "*" and the carriage return
/// counted), and the carriage return.
bool isTerminalFrame(const QString& frame);

/// The link with one badge or time-registration card terminal on a serial port: it brings the terminal on line, sets
/// its clock, polls it every two seconds, acknowledges each card record, empties the terminal's off-line memory and
/// logs the frames. Frames run from "*" to a carriage return, to and from terminal address "01". Each card record that
/// the terminal confirms goes to `Action`, which a derived form fills.
///
/// The three timers run on the firm's clock: a short tick compares their moments with it, so that a test moves time on
/// instead of waiting.
class KivCom {
public:
    static constexpr int pollMilliseconds = 2000;
    static constexpr int answerMilliseconds = 2000;
    static constexpr int logMilliseconds = 600000;
    static constexpr int tickMilliseconds = 10;
    static constexpr int retryCount = 5;

    enum class Colour { None, Yellow, Green, Red };

    /// Without a link, `Init` opens the serial port `MS_CommBatch`.
    explicit KivCom(Context& ctx, std::unique_ptr<DeviceLink> link = {});
    virtual ~KivCom();
    KivCom(const KivCom&) = delete;
    KivCom& operator=(const KivCom&) = delete;

    /// 0 initialising, 1 on line, 3 reading the off-line memory.
    int comstatus = 0;
    /// The frame being received, from its "*" (`ontvangst`), and whether a "*" was seen (`InitCode`).
    TerminalFrameReader reader;
    /// An acknowledgement went out; the terminal's confirmation is awaited.
    bool WaitACK = false;
    /// The terminal's clock is set; it stays so for the life of the link.
    bool SetTime = false;
    /// The badge number of the last card record.
    QString batch;
    int retrys = retryCount;
    /// Log lines not yet in the log file.
    QString logstring;
    /// Frames are logged while set; the class itself never sets it.
    bool LogFile = false;

    // What the form shows.
    QString Status = "Niet geïnitialiseerd";
    QString Buffer;
    QString Kaart;
    QString Error;
    Colour colour = Colour::None;

    /// Takes the port and starts the poll and log timers. False, with the reason in `Error`, when no port is set.
    bool Init();
    /// Handles one complete frame, its carriage return included.
    void decode(const QString& frame);
    /// Adds a line for a frame received ("I") or sent ("O") to `logstring`, when `LogFile` is set.
    void log(const QString& type, const QString& frame);
    /// Appends `logstring` to "commlog.txt" in the dossier's folder and empties it. False, with the reason in
    /// `Error`, when the file was not written; the lines then stay for the next write.
    bool savelog();
    /// Writes the log and closes the port.
    void Release();
    /// "Herstart Communicatie": retries anew after a time-out or off line, in the same link state.
    void restart();

    /// The characters as the port delivers them.
    void received(const QByteArray& bytes);
    /// One round of the timers, as the tick runs it.
    void serve();
    /// The poll: sends the frame of the link state and waits for the answer.
    void poll();
    /// No frame came within two seconds of a poll.
    void timedOut();

    bool polling() const { return m_pollAt.isValid(); }
    bool awaitingAnswer() const { return m_answerBy.isValid(); }
    /// The log file, "commlog.txt" in the dossier's folder.
    QString logPath() const;
    /// The clock frame for that moment: date YYMMDD, weekday 1 (Monday) to 7, time hhmmss.
    static QString clockFrame(const QDateTime& moment);

protected:
    /// A card record that the terminal confirmed: `batch` holds its badge number.
    virtual void Action() {}
    /// The labels or colour changed.
    virtual void changed() {}
    /// The form goes back to its minimised state.
    virtual void showMinimised() {}
    /// The link went off line: the form comes to the front.
    virtual void showOffline() {}

    Context& m_ctx;

private:
    void send(const QString& frame);
    void startPollTimer();
    void stopTimers();
    bool keepMemoryRecord(const QString& frame);
    QString logLine(const QString& type, const QString& frame) const;
    bool appendToLog(const QString& text);

    std::unique_ptr<DeviceLink> m_link;
    QTimer m_tick;
    QDateTime m_pollAt;
    QDateTime m_answerBy;
    QDateTime m_logAt;
};

} // namespace orbelin
