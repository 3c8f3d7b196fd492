/*
 * Walks the main menu pad by pad and descends into nested submenus to gather the form behind each
 * entry; entries with another kind of action add nothing.
 */
#pragma once

#include "app/main_menu.h"

#include <QStringList>

namespace orbelin {

inline void collectMenuForms(const Submenu& popup, QStringList& forms)
{
    for (const MenuBar& entry : popup.bars) {
        if (const auto* open = std::get_if<OpenForm>(&entry.action))
            forms << open->form;
        else if (const auto* const* nested = std::get_if<const Submenu*>(&entry.action))
            collectMenuForms(**nested, forms);
    }
}

/// Every form that the main menu can open, once each.
inline QStringList formsOfMainMenu()
{
    QStringList forms;
    for (const MenuPad& pad : mainMenu())
        collectMenuForms(pad.popup, forms);
    // A form reachable along several paths keeps its first place only.
    forms.removeDuplicates();
    return forms;
}

} // namespace orbelin
