#include "app/program_forms.h"

#include "app/quick_menu_definition.h"
#include "core/forms/register_core_forms.h"
#include "parties/forms/register_party_forms.h"

namespace orbelin {

void registerProgramForms(FormRegistry& forms)
{
    registerCoreForms(forms);
    registerPartyForms(forms);
    registerQuickMenuDefinition(forms);
}

} // namespace orbelin
