/*
 * Runs several timers on one heartbeat, which checks them every 200 ms against the program's
 * clock. A timer counts only once it has been enabled. It ticks at the first beat on or after its
 * due time, then starts its next interval.
 */
#include "messaging/forms/clock_timers.h"

#include "core/context.h"
#include "platform/values/clock.h"

namespace orbelin {

namespace {
constexpr int heartbeatMilliseconds = 200;
}

ClockTimer::ClockTimer(const Clock& clock, int milliseconds, Action tick)
    : m_clock(clock), m_milliseconds(milliseconds), m_tick(std::move(tick))
{
}

void ClockTimer::enable()
{
    m_due = m_clock.now().addMSecs(m_milliseconds);
    m_enabled = true;
}

void ClockTimer::check()
{
    if (!m_enabled || m_clock.now() < m_due)
        return;
    // The next tick counts from this one, so that ticks never pile up when the clock jumps.
    m_due = m_clock.now().addMSecs(m_milliseconds);
    // Called after the new due time is set, so a tick that disables or re-enables its own timer
    // has the last word.
    m_tick();
}

ClockTimers::ClockTimers(Context& ctx, const QWidget* owner)
    : m_ctx(ctx), m_heartbeat(
                      ctx, heartbeatMilliseconds, [this] { check(); }, owner)
{
    m_heartbeat.enable();
}

ClockTimer& ClockTimers::add(int milliseconds, Action tick)
{
    // Each timer has its own allocation, so the returned reference stays valid when the list
    // grows.
    return *m_timers.emplace_back(std::make_unique<ClockTimer>(m_ctx.clock, milliseconds, std::move(tick)));
}

void ClockTimers::check()
{
    for (const std::unique_ptr<ClockTimer>& timer : m_timers)
        timer->check();
}

} // namespace orbelin
