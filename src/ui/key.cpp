/*
 * Turns a Qt key event into a KeyStroke in which Enter and Shift+Tab each have one form.
 */
#include "ui/key.h"

#include <QKeyEvent>

namespace orbelin {

KeyStroke KeyStroke::of(const QKeyEvent& event)
{
    KeyStroke key{event.key(), event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), {}};
    if (key.code == Qt::Key_Enter)
        key.code = Qt::Key_Return;
    if (key.code == Qt::Key_Backtab) {
        key.code = Qt::Key_Tab;
        key.modifiers |= Qt::ShiftModifier;
    }
    // Ctrl or Alt alone makes a command, without text; both together, as AltGr may report, can
    // still type a character.
    const bool isCommand = key.modifiers.testFlag(Qt::ControlModifier) != key.modifiers.testFlag(Qt::AltModifier);
    if (!isCommand && event.text().size() == 1 && event.text().front().isPrint())
        key.text = event.text();
    return key;
}

} // namespace orbelin
