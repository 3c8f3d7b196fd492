#pragma once

#include "ui/form_timer.h"

#include <QDateTime>

namespace orbelin {
class Clock;
}

#include <memory>
#include <vector>

namespace orbelin {

/// A timer that counts on the program's Clock, so that a test that moves the clock on moves the timer too.
class ClockTimer {
public:
    ClockTimer(const Clock& clock, int milliseconds, Action tick);

    /// Starts counting anew.
    void enable();
    void disable() { m_enabled = false; }
    bool isEnabled() const { return m_enabled; }
    /// Ticks once when its time has come.
    void check();

private:
    const Clock& m_clock;
    qint64 m_milliseconds;
    Action m_tick;
    QDateTime m_due;
    bool m_enabled = false;
};

/// The timers of one window. A heartbeat looks at them a few times a second; like every timer of the program it waits
/// while an operation runs, or a modal window other than `owner` is open.
class ClockTimers {
public:
    ClockTimers(Context& ctx, const QWidget* owner);

    ClockTimer& add(int milliseconds, Action tick);
    /// Every timer whose time has come ticks once.
    void check();

private:
    Context& m_ctx;
    std::vector<std::unique_ptr<ClockTimer>> m_timers;
    KivTimer m_heartbeat;
};

} // namespace orbelin
