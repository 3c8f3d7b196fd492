#include "purchasing/forms/register_forms.h"

#include "purchasing/form_names.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerPurchasingForms(FormRegistry& forms)
{
    (void)forms;
}

} // namespace orbelin
