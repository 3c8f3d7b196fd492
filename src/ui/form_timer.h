#pragma once

#include "ui/hook.h"

#include <QTimer>

class QWidget;

namespace orbelin {

class Context;

/// A timer whose tick runs inside the error boundary, and never in the middle of an operation: a tick that falls there
/// is skipped. A modal window counts as an operation for every timer but its own.
class KivTimer {
public:
    /// It starts switched off. `owner` is the form that it belongs to, if any.
    KivTimer(Context& ctx, int milliseconds, Action tick, const QWidget* owner = nullptr);

    /// Starts counting anew.
    void enable() { m_timer.start(); }
    void disable() { m_timer.stop(); }
    bool isEnabled() const { return m_timer.isActive(); }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }

private:
    QTimer m_timer;
};

} // namespace orbelin
