#pragma once

#include "ui/form_status.h"
#include "ui/key.h"

#include <vector>

namespace orbelin {

class Control;
class KivForm;

/// What moves the focus.
enum class FocusCause { Keyboard, Mouse, Program };

/// Decides which control of a form has the focus, and alone runs the steps of entering, validating and leaving. Qt's
/// own focus merely follows it, so a box or another window that takes the keyboard for a while fires nothing.
class FocusController {
public:
    explicit FocusController(KivForm& form) : m_form(form) {}

    Control* current() const { return m_current; }
    /// Of the move that is going on, or else of the last one.
    FocusCause cause() const { return m_cause; }
    /// The last key pressed since the current control was entered; no key after a mouse click.
    const KeyStroke& lastKey() const { return m_lastKey; }

    /// Validates and leaves the current control and enters `target`; false when the focus was held. Called from a hook
    /// of the control being left, it names where the move is to end.
    bool moveTo(Control& target, FocusCause cause = FocusCause::Program);
    /// To the next or previous tab stop, which is chosen after the hooks have run.
    bool moveNext(FocusCause cause = FocusCause::Keyboard);
    bool movePrevious(FocusCause cause = FocusCause::Keyboard);
    /// To the first tab stop of the form, or of one of its containers.
    bool moveFirst(const Control* container = nullptr);
    /// Validates the current control and runs its leave step, while the focus stays; false on a refusal.
    bool commit();
    /// The same, and no control has the focus afterwards.
    bool leave(FocusCause cause);
    /// Takes the focus away without running any hook, and forgets what was typed.
    void abandon();

    /// Moves on from a control that can no longer have the focus, and hands the keyboard to the current one.
    void settle();
    /// Lets go of a control that can no longer have the focus, and settles once the running operation has ended.
    void review();
    void giveKeyboard();
    void noteKey(const KeyStroke& key) { m_lastKey = key; }
    /// Called by the builder, in reading order.
    void append(Control& control) { m_order.push_back(&control); }
    const std::vector<Control*>& order() const { return m_order; }

private:
    bool step(int direction, FocusCause cause);
    bool leaveCurrent(FocusCause cause);
    bool enter(Control& target);
    bool enterNeighbour(const Control* from, int direction);
    bool enterRedirected();

    KivForm& m_form;
    std::vector<Control*> m_order;
    Control* m_current = nullptr;
    Control* m_redirected = nullptr;
    /// Where the focus was when it was let go; it goes on from there.
    const Control* m_lastPlace = nullptr;
    FormStatus m_lastStatus = FormStatus::Plain;
    FocusCause m_cause = FocusCause::Program;
    KeyStroke m_lastKey;
    bool m_leaving = false;
    bool m_settleQueued = false;
};

} // namespace orbelin
