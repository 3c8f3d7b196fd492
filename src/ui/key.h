#pragma once

#include <QString>

class QKeyEvent;

namespace orbelin {

/// A key stroke. The numeric keypad gives the same keys as the main block: its Enter is Qt::Key_Return.
struct KeyStroke {
    int code = 0;
    Qt::KeyboardModifiers modifiers;
    /// The printable character that the stroke types, if any.
    QString text;

    static KeyStroke of(const QKeyEvent& event);

    bool is(int key, Qt::KeyboardModifiers held = Qt::NoModifier) const { return code == key && modifiers == held; }
    bool isCtrl(int key) const { return is(key, Qt::ControlModifier); }
    bool isEnter() const { return is(Qt::Key_Return); }
    bool isTab() const { return is(Qt::Key_Tab); }
    /// Whatever the keyboard layout needs held down for that character.
    bool types(QChar character) const { return text == character; }
};

} // namespace orbelin
