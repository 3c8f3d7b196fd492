#include "stock/forms/register_forms.h"

#include "stock/form_names.h"
#include "stock/forms/movement_list_print.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerStockForms(FormRegistry& forms)
{
    registerMovementListPrint(forms);
}

} // namespace orbelin
