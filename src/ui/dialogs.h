#pragma once

#include <QString>

namespace orbelin {

class Context;
class FormRegistry;

/// Asks for one line of text. The answer is trimmed, and empty when the user cancels.
QString kivInputBox(Context& ctx, const QString& caption, const QString& prompt, const QString& defaultValue = {});

/// `kivinputbox`, `kivzoom`, `kivfilename`, `kivcalendar`, `kivclipboardpaste`, `kivinfo`, `kivupdatecheck` and the
/// document lists.
void registerDialogs(FormRegistry& forms);

} // namespace orbelin
