/*
 * Hands one registry to the register function of each group of core forms in turn. A new group
 * needs both its header and its call in this list, because a form is opened by the name its group
 * adds to the registry.
 */
#include "core/forms/register_core_forms.h"

#include "core/forms/form_rights.h"
#include "core/forms/login.h"
#include "core/forms/program_dialogs.h"
#include "core/forms/repair.h"
#include "core/forms/repeated_keys.h"
#include "core/forms/session_list.h"
#include "core/forms/system_settings.h"
#include "core/forms/translation_forms.h"
#include "core/forms/update_meta.h"
#include "core/forms/users.h"

namespace orbelin {

void registerCoreForms(FormRegistry& forms)
{
    registerLoginForms(forms);
    registerSessionForms(forms);
    registerSettingsForms(forms);
    registerOptionsForm(forms);
    registerUpdateMeta(forms);
    registerUserForms(forms);
    registerFormRights(forms);
    registerRepairForms(forms);
    registerRepeatedKeysForm(forms);
    registerTranslationForms(forms);
    registerProgramDialogs(forms);
}

} // namespace orbelin
