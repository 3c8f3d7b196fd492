#pragma once

#include "app/main_menu.h"
#include "core/context.h"

namespace orbelin {

/// The menu program `test`: the pad "submenu1" with the bars "keuze 1" and "keuze 2", which do nothing.
const std::vector<MenuPad>& testMenu();

/// The pads of the menu program of that name, whatever its letter case: "ProgMenu" (the main menu), "test", or the
/// firm's own, the script `PROG/<name>.lua` of the dossier (app/firm_code.h). That script adds its pads with
/// `MenuPad(caption)` and, under the last one, `MenuBar(caption, form, ...)`: a bar that opens the form with the
/// further arguments, as a bar of the main menu does; a caption "-" is a separator. Nothing for a name that is none of
/// these, or for a script that failed, which the user is told.
std::vector<MenuPad> menuProgram(Context& ctx, const QString& name);

} // namespace orbelin
