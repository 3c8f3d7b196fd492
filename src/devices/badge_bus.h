#pragma once

#include "devices/badge_slaves.h"
#include "devices/device_link.h"

#include <QDateTime>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace orbelin {

struct Weighbridge;

/// A line from a slave on the badge bus: "*", its two address characters and a body.
struct BadgeReply {
    QString address;
    QString body;
};

/// Empty for a line that is no reply of a slave.
std::optional<BadgeReply> parseBadgeReply(const QByteArray& line);

/// The reference host's driver of the badge bus: one serial command bus on which the badge readers and I/O slaves of
/// `tBadge` hang. For each slave in turn it answers a pending request (the "CLR" request clears the reader's
/// display), sends the exclusive slot, then the next queued frame, and every `pollMilliseconds` of the firm's clock
/// asks for the inputs. Every frame waits for one reply, ended by a carriage return, or for a second. The reply to an
/// exclusive command goes into `tReceived`, any other into `ResponseBuffer`; the reply to an input query fills
/// `Inputs`, or, when a reader reports a badge ("B" and its code), goes to `badgePresented`. After three replies missed
/// in a row a slave is set offline; its next reply sets it online again. A reply that comes after its time-out, of the
/// kind that ran out (an input state or badge, or the answer to another frame) and not of the kind that waits, is
/// dropped. A bus whose link closed (its port unplugged) sets its slaves offline and is opened again once a second.
class BadgeBus {
public:
    static constexpr int replyTimeoutMilliseconds = 1000;
    static constexpr int tickMilliseconds = 10;
    static constexpr int pollMilliseconds = 200;
    static constexpr int missedReplies = 3;
    static constexpr int reopenMilliseconds = 1000;

    BadgeBus(Weighbridge& bridge, std::unique_ptr<DeviceLink> link);
    ~BadgeBus();
    BadgeBus(const BadgeBus&) = delete;
    BadgeBus& operator=(const BadgeBus&) = delete;

    /// Told of a badge that reader `slave` read.
    std::function<void(int slave, const QString& badge)> badgePresented;

    /// False, with the reason in the message log, when the bus did not open.
    bool start();
    void stop();
    /// One round, as the timer runs it.
    void serve();

    /// The frame that clears line 2 of a reader's display.
    QString clearFrame(int slave) const;

private:
    enum class Waiting { Nothing, Request, Command, ExclusiveCommand, Inputs };

    bool serve(int slave);
    void reopen();
    bool isLateReply(int slave, const BadgeReply& reply);
    bool send(int slave, const QString& frame, Waiting waiting);
    void arrived(const QByteArray& bytes);
    void replied(const QByteArray& line);
    qint64 since(const QDateTime& moment) const;
    bool onBus(int slave) const;

    Weighbridge& m_bridge;
    KivBadgeCom& m_badge;
    std::unique_ptr<DeviceLink> m_link;
    QTimer m_timer;
    Waiting m_waiting = Waiting::Nothing;
    int m_slave = 0;
    int m_next = 1;
    QDateTime m_sentAt;
    QByteArray m_received;
    PerAddress<QDateTime> m_polledAt;
    PerAddress<int> m_missed{};
    /// Per slave, whether an input query, or another frame, ran out of time while its reply may still come.
    PerAddress<bool> m_inputsOverdue{};
    PerAddress<bool> m_frameOverdue{};
    /// When the closed link was last opened again, and whether its loss is in the message log.
    QDateTime m_reopenedAt;
    bool m_lossTold = false;
};

} // namespace orbelin
