#include "core/forms/register_core_forms.h"

#include "core/forms/login.h"
#include "core/forms/session_list.h"
#include "core/forms/update_meta.h"

namespace orbelin {

void registerCoreForms(FormRegistry& forms)
{
    registerLoginForms(forms);
    registerSessionForms(forms);
    registerUpdateMeta(forms);
}

} // namespace orbelin
