/*
 * Decides at each timeout whether the action runs through runOperation or the tick is lost.
 */
#include "ui/form_timer.h"

#include "ui/modal.h"
#include "ui/operation.h"

#include <QWidget>

namespace orbelin {

KivTimer::KivTimer(Context& ctx, int milliseconds, Action tick, const QWidget* owner)
{
    m_timer.setInterval(milliseconds);
    m_timer.callOnTimeout([&ctx, owner, tick = std::move(tick)] {
        // A null owner never equals an open modal window, so any modal then blocks.
        const bool interrupted = topModal() != nullptr && topModal() != owner;
        if (!operationIsRunning() && !interrupted)
            runOperation(ctx, "timer", tick);
    });
}

} // namespace orbelin
