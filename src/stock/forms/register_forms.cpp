#include "stock/forms/register_forms.h"

#include "stock/form_names.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerStockForms(FormRegistry& forms)
{
    (void)forms;
}

} // namespace orbelin
