#include "purchasing/forms/register_forms.h"

#include "purchasing/form_names.h"
#include "purchasing/forms/price_request_forms.h"
#include "purchasing/forms/receipt_forms.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerPurchasingForms(FormRegistry& forms)
{
    registerReceiptForms(forms);
    registerPriceRequestForms(forms);
}

} // namespace orbelin
