/*
 * Filters the events of the whole application and turns those on form widgets into calls on the
 * form. `eventFilter` climbs from the receiving widget to its form, leaves closed forms and
 * session keys alone, and then chooses a handler by event type. A handler that returns true keeps
 * the event from the widget; false lets Qt deliver it as usual. The last click is remembered
 * between calls, to recognise it when Qt offers it again to a parent.
 */
#include "ui/form_events.h"

#include "core/context.h"
#include "ui/form.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/modal.h"

#include <QApplication>
#include <QMouseEvent>

namespace orbelin {

namespace {

KivForm* formOf(QWidget* widget)
{
    // The climb ends at the first window, so a widget in a separate window, such as a popup list,
    // does not lead to the form that window belongs to.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (auto* form = dynamic_cast<KivForm*>(widget))
            return form;
    }
    return nullptr;
}

/// The innermost control that the widget is part of.
Control* controlOf(KivForm& form, const QWidget* widget)
{
    // The widget must lie inside the form, as `formOf` has established; otherwise the climb would
    // run past the topmost parent.
    for (; widget != &form; widget = widget->parentWidget()) {
        for (const auto& control : form.controls()) {
            if (control->widget() == widget)
                return control.get();
        }
    }
    return nullptr;
}

/// An event goes no further when `handle` takes it or fails.
bool takes(KivForm& form, const Condition& handle)
{
    // Stays true when an error cuts `handle` short, because the assignment is then never reached.
    bool taken = true;
    form.run([&] { taken = handle(); });
    return taken || form.isClosed();
}

} // namespace

void FormEvents::install()
{
    static QPointer<FormEvents> instance;
    if (!instance)
        instance = new FormEvents(qApp);
    // Qt asks the filter installed last first, and installing one again moves it to the front, so
    // a repeated call restores its precedence.
    qApp->installEventFilter(instance);
}

bool FormEvents::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool isClick = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool concerns = isClick || type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
                          type == QEvent::ContextMenu || type == QEvent::FocusIn || type == QEvent::Wheel;
    if (!concerns || !receiver->isWidgetType())
        return false;
    auto& widget = static_cast<QWidget&>(*receiver);
    KivForm* form = formOf(&widget);
    if (!form || form->isClosed())
        return false;
    // A key that the session's window keeps for the session is the window's, also in a dialog or a modal form.
    if (const FormHost* host = form->context().forms ? form->context().forms->host() : nullptr;
        host && host->sessionKeyOf(receiver, *event))
        return false;

    if (type == QEvent::KeyPress)
        return keyPress(*form, widget, static_cast<QKeyEvent&>(*event));
    if (type == QEvent::ShortcutOverride) {
        // An access key of the window comes to it as a key press, ahead of the menu bar's: the form dispatches it.
        const bool isAccessKey = !form->accessKeyFor(KeyStroke::of(static_cast<QKeyEvent&>(*event))).isNull();
        if (isAccessKey)
            event->accept();
        return isAccessKey;
    }
    if (type == QEvent::Wheel) // Scrolling past a list or the tabs must not change them.
        return qobject_cast<QComboBox*>(&widget) || qobject_cast<QTabBar*>(&widget);
    if (type == QEvent::FocusIn) {
        form->focus().review();
        return false;
    }
    // Only context menus and mouse presses get this far. Both are input events, which the cast in
    // `isFirstDelivery` relies on.
    if (!isFirstDelivery(widget, *event))
        return false;
    if (type == QEvent::ContextMenu)
        return contextMenu(*form, widget);
    const auto& click = static_cast<QMouseEvent&>(*event);
    if (click.button() != Qt::LeftButton)
        return false;
    // A double click counts as a press first, so the focus moves as for a single click; the
    // double-click action follows only if the press was not taken.
    return leftPress(*form, widget, click) || (type == QEvent::MouseButtonDblClick && doubleClick(*form, widget));
}

bool FormEvents::isFirstDelivery(QWidget& widget, const QEvent& event)
{
    const quint64 time = static_cast<const QInputEvent&>(event).timestamp();
    // The same click comes back with the same type and time for the parent of the widget that had
    // it last. The record below climbs along, so a whole chain of parents is recognised step by
    // step. A time of 0 cannot tell two clicks apart and counts as equal.
    const bool passedOn = m_lastClicked && m_lastClicked->parentWidget() == &widget && m_lastType == event.type() &&
                          (m_lastTime == time || time == 0);
    m_lastClicked = &widget;
    m_lastType = event.type();
    m_lastTime = time;
    return !passedOn;
}

bool FormEvents::keyPress(KivForm& form, QWidget& widget, const QKeyEvent& event)
{
    const QWidget* holder = form.window()->focusWidget();
    // A key that the focus widget ignores goes on to its parents. The form was already offered it
    // at the focus widget, and must not handle it twice.
    const bool passedOn = holder && holder != &widget && widget.isAncestorOf(holder);
    if (passedOn)
        return false;
    return takes(form, [&] { return form.pressKey(KeyStroke::of(event)); });
}

bool FormEvents::leftPress(KivForm& form, QWidget& widget, const QMouseEvent& event)
{
    form.forgetAccessTurn();
    return takes(form, [&] {
        form.forms().formActivated(form);
        Control* control = controlOf(form, &widget);
        if (control && control->mousePress(widget, event.position().toPoint()))
            return true;
        // Here no move to another control is asked for, and the click goes on to the widget.
        if (!control || !control->canFocus() || !control->options().causesValidation) {
            form.focus().giveKeyboard();
            return false;
        }
        const int shownBefore = modalsRun();
        const bool arrived = form.focus().moveTo(*control, FocusCause::Mouse);
        // After a box the button is up again, and the widget would wait for its release in vain.
        return !arrived || modalsRun() != shownBefore;
    });
}

bool FormEvents::doubleClick(KivForm& form, QWidget& widget)
{
    Control* control = controlOf(form, &widget);
    // Quick clicks on a tool button arrive partly as double clicks; the button must get those
    // itself.
    if (!control || qobject_cast<QToolButton*>(&widget))
        return false;
    // The action set on the control goes first; if it returns false, the control's own is skipped
    // and the event stops here.
    return takes(form, [&] { return !control->options().doubleClick.run() || control->doubleClick(); });
}

bool FormEvents::contextMenu(KivForm& form, QWidget& widget)
{
    return takes(form, [&] {
        Control* control = controlOf(form, &widget);
        return control ? control->rightClick() : form.rightClick();
    });
}

bool isUserInput(QEvent::Type type)
{
    // Releases are listed with the presses, so that a click or key is held back as a whole.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace orbelin
