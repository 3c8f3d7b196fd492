/*
 * Builds the Dutch name of a key sequence stroke by stroke: the modifiers in a fixed order, then
 * the key from a table or, failing that, from Qt.
 */
#include "ui/key_names.h"

#include <QStringList>

#include <utility>

namespace orbelin {

namespace {

QString nameOfKey(Qt::Key key)
{
    static const std::pair<Qt::Key, const char*> names[] = {
        {Qt::Key_Left, "Pijl links"},      {Qt::Key_Right, "Pijl rechts"},
        {Qt::Key_Up, "Pijl omhoog"},       {Qt::Key_Down, "Pijl omlaag"},
        {Qt::Key_PageUp, "Pagina omhoog"}, {Qt::Key_PageDown, "Pagina omlaag"},
        {Qt::Key_Home, "Begin"},           {Qt::Key_End, "Einde"},
        {Qt::Key_Insert, "Invoegen"},      {Qt::Key_Delete, "Verwijderen"},
        {Qt::Key_Backspace, "Backspace"},  {Qt::Key_Escape, "Esc"},
        {Qt::Key_Return, "Enter"},         {Qt::Key_Enter, "Enter"},
        {Qt::Key_Space, "Spatiebalk"},     {Qt::Key_Tab, "Tab"},
    };
    // The table is searched from the top; a key that is not in it, such as F5, falls through to
    // Qt's own name for it.
    for (const auto& [code, name] : names) {
        if (code == key)
            return name;
    }
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

} // namespace

QString dutchKeyName(const QKeySequence& keys)
{
    QStringList strokes;
    // An empty sequence has no strokes and gives an empty text; Ctrl+K followed by Shift+Left
    // gives "Ctrl+K, Shift+Pijl links".
    for (int at = 0; at < keys.count(); ++at) {
        const QKeyCombination stroke = keys[at];
        QString name;
        if (stroke.keyboardModifiers() & Qt::ControlModifier)
            name += "Ctrl+";
        if (stroke.keyboardModifiers() & Qt::AltModifier)
            name += "Alt+";
        if (stroke.keyboardModifiers() & Qt::ShiftModifier)
            name += "Shift+";
        strokes << name + nameOfKey(stroke.key());
    }
    return strokes.join(", ");
}

} // namespace orbelin
