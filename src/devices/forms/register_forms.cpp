/*
 * Ties the name of each device form to a way of making it from a `Context` alone, so that the
 * registry can create the window when that name is asked for.
 */
#include "devices/forms/register_forms.h"

#include "devices/form_names.h"
#include "devices/forms/card_terminal_form.h"
#include "devices/forms/label_printer_form.h"
#include "devices/forms/signature_pad.h"
#include "devices/forms/tablet_chooser.h"
#include "devices/forms/touch_screen_forms.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerDeviceForms(FormRegistry& forms)
{
    forms.add(formNames::kivcom, [](Context& ctx) { return std::make_unique<KivComDriverForm>(ctx); });
    forms.add<KivTouchScreen>(formNames::kivtouchscreen);
    forms.add<KivKeyboardForm>(formNames::kivkeyboardform);
    // Made without a link, so the form builds its own from the port and line arguments.
    forms.add(formNames::printbar, [](Context& ctx) { return std::make_unique<KivPrintBarForm>(ctx); });
    forms.add<KivTouchScreenIpad>(formNames::kivtouchscreenipad);
    forms.add<KivSignPadForm>(formNames::kivsignpad);
}

} // namespace orbelin
