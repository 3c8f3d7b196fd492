#include "app/program_forms.h"

#include "core/forms/register_core_forms.h"

namespace orbelin {

void registerProgramForms(FormRegistry& forms)
{
    registerCoreForms(forms);
}

} // namespace orbelin
