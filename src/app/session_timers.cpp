/*
 * Drives two countdowns that can end a session: one started by a close order in the message file,
 * the other by the firm's closing time. Each timer calls a check method, and each call moves its
 * countdown one step, so the state lives in the counters and not in a waiting loop. Both finish
 * with a timed question that the user can cancel. What ending the session involves is left to the
 * hooks, which may be unset, except that the closing time first runs its own procedure.
 */
#include "app/session_timers.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/session_files.h"
#include "core/sysvar.h"
#include "core/times.h"
#include "platform/values/clock.h"
#include "ui/form_registry.h"
#include "ui/window_prompt.h"

namespace orbelin {

namespace {

constexpr int messageInterval = 2000;
constexpr int shutdownInterval = 60'000;
constexpr int countDownInterval = 1000;
// 15 ticks of 2000 ms make the 30 seconds that the first notice announces.
constexpr int closeTicks = 15;
constexpr int shutdownSeconds = 30;
constexpr int closeQuestionSeconds = 5;
constexpr int shutdownQuestionSeconds = 20;
constexpr int messageSeconds = 30;

QWidget* windowOf(Context& ctx)
{
    return ctx.forms ? ctx.forms->topWindow() : nullptr;
}

Decimal minutesOf(const QString& time)
{
    // An empty time counts as zero, which shutdownIsDue() takes as no closing time.
    return time.trimmed().isEmpty() ? Decimal() : Uur2Min(time.trimmed());
}

} // namespace

SessionTimers::SessionTimers(Context& ctx, Hooks hooks) : m_ctx(ctx), m_hooks(std::move(hooks)) {}

SessionTimers::~SessionTimers() = default;

void SessionTimers::user_message_check_start()
{
    // The timer is owned by this object and its callback captures this. Starting again replaces
    // the earlier timer.
    m_messages = std::make_unique<KivTimer>(m_ctx, messageInterval, [this] { user_message_check(); });
    m_messages->enable();
}

void SessionTimers::check_shutdown_start()
{
    m_shutdown = std::make_unique<KivTimer>(m_ctx, shutdownInterval, [this] { check_shutdown(); });
    m_shutdown->enable();
}

void SessionTimers::user_message_check()
{
    KivApplicatie& appl = m_ctx.appl;
    if (!appl.user_message_event_parameter.isEmpty()) {
        // Emptied before the hook runs, so the parameter is handed over once and a new one set by
        // the hook waits for the next tick.
        const QString parameter = std::exchange(appl.user_message_event_parameter, {});
        if (m_hooks.user_message_event)
            m_hooks.user_message_event(parameter);
    }
    if (appl.userid.isEmpty() || m_hooks.messageFile.isEmpty())
        return;

    if (m_closeCounter > 0) {
        // The first tick after the order lowers 15 to 14 and announces 28 seconds. While this
        // counts down, the message file is not read.
        if (--m_closeCounter > 0) {
            m_ctx.prompt.notice(QString("Programma zal binnen %1 seconden worden afgesloten").arg(m_closeCounter * 2));
            return;
        }
        const Answer answer = showTimedOkCancel(
            windowOf(m_ctx), {.text = "programma wordt afgesloten", .kind = MessageKind::Information, .caption = "KIV"},
            closeQuestionSeconds);
        // Anything but Cancel ends the session. After Cancel the counter is 0, so the next tick
        // reads messages again and a new order can start a new countdown.
        if (answer != Answer::Cancel && m_hooks.endSession)
            m_hooks.endSession();
        return;
    }

    const std::optional<sessions::Order> order = sessions::receive(m_hooks.messageFile);
    if (!order)
        return;
    if (order->kind == sessions::Order::Kind::Close) {
        m_ctx.prompt.notice("Programma zal binnen 30 seconden worden afgesloten");
        m_closeCounter = closeTicks;
    } else {
        showMessageBox(windowOf(m_ctx), {.text = order->text, .kind = MessageKind::Information, .caption = "KIV"},
                       messageSeconds);
    }
}

bool SessionTimers::shutdownIsDue() const
{
    const QString& started = m_ctx.appl.startup_time;
    const Decimal closing = minutesOf(m_ctx.sysvar.shutdown_time);
    if (started.isEmpty() || closing <= Decimal())
        return false;
    const Decimal now = minutesOf(m_ctx.clock.now().time().toString("HH:mm"));
    // Compares times of day without a date. With closing at 18:00, a session started at 08:00 is
    // due from 18:00 to midnight; one started at 19:00 is not due, so that people can work after
    // closing.
    return minutesOf(started) <= closing && now >= closing;
}

void SessionTimers::check_shutdown()
{
    if (m_shutdownStopped || !shutdownIsDue())
        return;
    // The first due tick only sets the counter to 30 and switches from minutes to seconds; the
    // notices run from 29 down to 1.
    if (m_shutdownCounter == 0) {
        m_shutdownCounter = shutdownSeconds;
        // There is no timer when the check is called directly without check_shutdown_start().
        if (m_shutdown)
            m_shutdown->setInterval(countDownInterval);
        return;
    }
    if (--m_shutdownCounter > 0) {
        m_ctx.prompt.notice(QString("Programma zal binnen %1 seconden worden afgesloten").arg(m_shutdownCounter));
        return;
    }
    // Set before the question, so a tick during it returns at once, and Cancel stops the
    // closing-time check for the rest of this object's life.
    m_shutdownStopped = true;
    if (m_shutdown)
        m_shutdown->disable();
    const Answer answer = showTimedOkCancel(
        windowOf(m_ctx), {.text = "programma wordt afgesloten", .kind = MessageKind::Information, .caption = "KIV"},
        shutdownQuestionSeconds);
    if (answer == Answer::Cancel)
        return;
    if (m_hooks.afsluitprocedure)
        m_hooks.afsluitprocedure();
    if (m_hooks.endSession)
        m_hooks.endSession();
}

} // namespace orbelin
