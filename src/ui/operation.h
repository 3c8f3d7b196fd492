#pragma once

#include "ui/hook.h"

#include <QString>

namespace orbelin {

class Context;

/// The one error boundary. Whatever Qt calls (a key, a click, a timer, a menu entry, a model) does its work in here, so
/// that no exception crosses the event loop. A failure ends the operation, which rolls its transaction back, and is
/// logged and shown, and the firm's own code of that moment runs (`Context::cancel`); the result is then false. `where`
/// names the form or command in the log.
bool runOperation(Context& ctx, const QString& where, const Action& operation);

/// Timers wait while this holds. A modal window starts with a clean slate.
bool operationIsRunning();

/// While one lives, the operations that were running do not count as such.
class SuspendedOperations {
public:
    SuspendedOperations();
    SuspendedOperations(const SuspendedOperations&) = delete;
    SuspendedOperations& operator=(const SuspendedOperations&) = delete;
    ~SuspendedOperations();

private:
    int m_depth;
};

} // namespace orbelin
