#pragma once

#include "core/context.h"

namespace orbelin {

// What the hot keys open. Each does nothing in an installation that lacks what it opens.

/// Alt+P: the installation's own printer set-up, `printers_setup` in its common files (with any extension), started
/// as a program when it is one and shown otherwise.
void Printers_Setup(Context& ctx);
/// Ctrl+F9: the internal messages, while the message server runs.
void showMessageServer(Context& ctx);
/// F9 in the archive search: the options of the document archive.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void kivDigitaalArchiefOpties(Context& ctx);
/// The dialog that downloads a program update.
void downloadUpdate(Context& ctx);

} // namespace orbelin
