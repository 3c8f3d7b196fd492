#pragma once

#include "ui/form_timer.h"

#include <functional>
#include <memory>

class QTime;

namespace orbelin {

/// The two clocks of a running session: every 2 seconds it looks for a message that another session left for it, and
/// every minute whether the firm's closing time has come. Both end the session by `endSession`, which first undoes
/// what is being edited.
class SessionTimers {
public:
    struct Hooks {
        /// The message file that belongs to this session.
        QString messageFile;
        /// Ends the session without asking the forms; after undoing what they are editing.
        std::function<void()> endSession;
        /// Runs before the forms close at the closing time.
        std::function<void()> afsluitprocedure = {};
        /// Takes the parameter that waits in `appl.user_message_event_parameter`, at the next tick of the message
        /// check.
        std::function<void(const QString&)> user_message_event = {};
    };

    SessionTimers(Context& ctx, Hooks hooks);
    ~SessionTimers();

    /// The message check runs only outside development mode.
    void user_message_check_start();
    void check_shutdown_start();

    // One tick, for the timers and for tests.
    void user_message_check();
    void check_shutdown();

    int closeCounter() const { return m_closeCounter; }
    int shutdownCounter() const { return m_shutdownCounter; }
    bool shutdownStopped() const { return m_shutdownStopped; }

private:
    bool shutdownIsDue() const;

    Context& m_ctx;
    Hooks m_hooks;
    std::unique_ptr<KivTimer> m_messages;
    std::unique_ptr<KivTimer> m_shutdown;
    int m_closeCounter = 0;
    int m_shutdownCounter = 0;
    bool m_shutdownStopped = false;
};

} // namespace orbelin
