/*
 * Moves the focus of a form in a fixed order: leaveCurrent() validates and leaves, then enter()
 * takes in the target, a neighbour or a redirected control. While the hooks of the control being
 * left run, m_leaving is set and a nested moveTo() only stores m_redirected, which is taken up
 * afterwards. m_lastPlace and m_lastStatus tell where to go on from. When the current control can
 * no longer have the focus, review() lets go of it and queues settle() to find another.
 */
#include "ui/focus_controller.h"

#include "ui/form.h"
#include "ui/operation.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace orbelin {

namespace {

bool isTabStop(const Control& control)
{
    return control.options().tabStop && control.canFocus();
}

void bringToFront(const Control& control)
{
    if (Control* container = control.container()) {
        bringToFront(*container);
        container->bringToFront(control);
    }
}

} // namespace

bool FocusController::moveTo(Control& target, FocusCause cause)
{
    // The target is only noted here, so true does not yet mean that it has the focus. For a form
    // not yet on screen, settle() takes it up later.
    if (m_leaving || !m_form.isOnScreen()) {
        m_redirected = &target;
        return true;
    }
    if (&target == m_current) {
        giveKeyboard();
        return true;
    }
    if (cause == FocusCause::Program)
        target.refresh();
    if (!target.takesFocus() || !target.isEditable() || !leaveCurrent(cause))
        return false;
    if (enterRedirected())
        return m_current == &target;
    if (enter(target))
        return true;
    // The old control has already been left, so when the target refuses, the focus goes on to the
    // next tab stop after it.
    enterNeighbour(m_lastPlace, 1);
    return false;
}

bool FocusController::moveNext(FocusCause cause)
{
    return step(1, cause);
}

bool FocusController::movePrevious(FocusCause cause)
{
    return step(-1, cause);
}

bool FocusController::moveFirst(const Control* container)
{
    const auto first = std::ranges::find_if(m_order, [&](const Control* control) {
        return isTabStop(*control) && (!container || control->isInside(*container));
    });
    return first != m_order.end() && moveTo(**first);
}

bool FocusController::step(int direction, FocusCause cause)
{
    if (m_leaving)
        return true;
    if (!leaveCurrent(cause))
        return false;
    if (!enterRedirected())
        enterNeighbour(m_lastPlace, direction);
    return true;
}

bool FocusController::commit()
{
    Control* const control = m_current;
    if (!control || m_leaving)
        return true;
    // The Mouse cause makes validation run even for an untouched control, which a Program move
    // would skip. Afterwards m_current is put back without enter(), so no entry hook runs.
    if (!leaveCurrent(FocusCause::Mouse))
        return false;
    if (!enterRedirected() && control->canFocus())
        m_current = control;
    return true;
}

bool FocusController::leave(FocusCause cause)
{
    return m_leaving || leaveCurrent(cause);
}

bool FocusController::leaveCurrent(FocusCause cause)
{
    m_cause = cause;
    if (cause == FocusCause::Mouse)
        m_lastKey = {};
    if (!m_current)
        return true;

    Control& control = *m_current;
    const std::optional<Value> onEntering = control.oldValue();
    bool accepted = false;
    {
        const QScopedValueRollback leaving(m_leaving, true);
        m_redirected = nullptr;
        // The program may move on from a control that the user did not touch, even when it is still to be filled in.
        const bool untouched = cause == FocusCause::Program && onEntering == control.value();
        accepted = untouched || control.validate();
        // A hook run by validate() may have abandoned the control or closed the form; the leave
        // step is then skipped.
        if (accepted && m_current == &control && !m_form.isClosed())
            accepted = control.leave();
        if (accepted && onEntering != control.value())
            m_form.refreshform();
    }
    if (m_form.isClosed())
        return false;
    if (!accepted) {
        if (m_redirected == &control)
            m_redirected = nullptr;
        if (!enterRedirected())
            giveKeyboard();
        review();
        return false;
    }
    m_lastPlace = &control;
    m_lastStatus = m_form.status();
    m_current = nullptr;
    review();
    return true;
}

bool FocusController::enter(Control& target)
{
    bringToFront(target);
    if (!target.canFocus() || !target.options().when.run())
        return false;
    // The hook may have put the focus elsewhere itself.
    if (m_current && m_current != &target && m_current != m_lastPlace)
        return true;
    m_current = &target;
    m_lastStatus = m_form.status();
    m_lastKey = {};
    giveKeyboard();
    target.enter();
    return true;
}

bool FocusController::enterRedirected()
{
    Control* const target = std::exchange(m_redirected, nullptr);
    if (!target)
        return false;
    // After a refusal m_current is still the refusing control. Unless m_lastPlace equals it,
    // enter() would conclude that the hook had moved the focus, and stop.
    m_lastPlace = m_current ? m_current : m_lastPlace;
    target->refresh();
    return enter(*target);
}

bool FocusController::enterNeighbour(const Control* from, int direction)
{
    const auto count = std::ssize(m_order);
    auto position = std::ranges::find(m_order, from) - m_order.begin();
    // With 4 controls, index 3 goes on to (3 + 1 + 4) % 4 = 0. A `from` that is not in the list
    // gives 4: forwards that becomes -1 and the search starts at 0, backwards it starts at (4 - 1
    // + 4) % 4 = 3. `from` itself is tried last, so a lone tab stop can be entered again.
    if (position == count && direction > 0)
        position = -1;
    for (qsizetype tried = 0; tried < count && !m_current; ++tried) {
        position = (position + direction + count) % count;
        if (isTabStop(*m_order[position]) && enter(*m_order[position]))
            return true;
    }
    giveKeyboard();
    return false;
}

void FocusController::abandon()
{
    if (m_current)
        m_current->discardInput();
    m_current = nullptr;
    m_lastPlace = nullptr;
    review();
}

void FocusController::review()
{
    if (m_leaving)
        return;
    if (m_current && !m_current->canFocus()) {
        // m_lastStatus keeps its older value here, so that settle() can tell a changed form state
        // from a control that was merely disabled.
        m_lastPlace = m_current;
        m_current = nullptr;
    }
    if (std::exchange(m_settleQueued, true))
        return;
    // Runs from the event loop, and not at all once the form is destroyed. If an operation is
    // running by then, KivForm::run() settles at its end when no control is current.
    QTimer::singleShot(0, &m_form, [this] {
        m_settleQueued = false;
        if (!operationIsRunning() && m_form.forms().activeForm() == &m_form)
            runOperation(m_form.context(), m_form.name(), [this] { settle(); });
    });
}

void FocusController::settle()
{
    if (m_leaving || !m_form.isOnScreen() || m_form.isClosed())
        return;
    if (m_current && !m_current->canFocus())
        m_lastPlace = std::exchange(m_current, nullptr);
    if (!m_current) {
        m_cause = FocusCause::Program;
        // In a new state the form starts from its first control again.
        if (!enterRedirected())
            enterNeighbour(m_lastStatus == m_form.status() ? m_lastPlace : nullptr, 1);
    }
    giveKeyboard();
}

void FocusController::giveKeyboard()
{
    // Giving a widget the keyboard would bring its form to the front.
    if (m_form.forms().activeForm() != &m_form)
        return;
    const QWidget* holder = m_form.window()->focusWidget();
    if (!m_current)
        m_form.setFocus();
    else if (!holder || !m_current->widget()->isAncestorOf(holder) || holder->focusPolicy() == Qt::NoFocus)
        m_current->focusWidget()->setFocus(m_cause == FocusCause::Mouse ? Qt::OtherFocusReason : Qt::TabFocusReason);
}

} // namespace orbelin
