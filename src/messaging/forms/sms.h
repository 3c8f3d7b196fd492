#pragma once

#include "ui/button.h"
#include "ui/form_timer.h"

/// The pieces of the SMS that a form can place: a button that opens the SMS form and the poll of the gateway's status
/// files.
namespace orbelin {

/// "Sms": a button whose click passes `controle_instellingen` before it does anything. One of the named classes that
/// the program offers; no window places it now.
class KivButtonSms : public Button {
public:
    /// `open` runs when the check passes; the base does nothing else.
    explicit KivButtonSms(KivForm& form, Action open = {});

    /// False stops the click.
    virtual bool controle_instellingen() { return true; }

private:
    Action m_open;
};

/// Polls the status files every `sysvar.sms_interval` milliseconds, as read when it is made; 0 polls never. It stops
/// while it polls, so that no second poll starts while one of its messages waits for the user.
/// One of the named classes that the program offers; nothing in the program makes it now.
class KivTimerSms {
public:
    explicit KivTimerSms(Context& ctx, const QWidget* owner = nullptr);

    bool isEnabled() const { return m_timer.isEnabled(); }
    /// One poll.
    void tick();

private:
    Context& m_ctx;
    KivTimer m_timer;
};

} // namespace orbelin
