/*
 * Passes one FormRegistry to the registration function of each group of purchasing forms: orders,
 * receipts, proposals, lists, price requests, prints and the order enquiry. A new group becomes
 * known to the program only through a call here.
 */
#include "purchasing/forms/register_forms.h"

#include "purchasing/forms/price_request_forms.h"
#include "purchasing/forms/proposal_forms.h"
#include "purchasing/forms/purchase_list_forms.h"
#include "purchasing/forms/purchase_order_enquiry.h"
#include "purchasing/forms/purchase_order_form.h"
#include "purchasing/forms/purchasing_print_dialogs.h"
#include "purchasing/forms/receipt_forms.h"

namespace orbelin {

void registerPurchasingForms(FormRegistry& forms)
{
    registerPurchaseOrderForms(forms);
    registerReceiptForms(forms);
    registerProposalForms(forms);
    registerPurchaseListForms(forms);
    registerPriceRequestForms(forms);
    registerPurchasingPrints(forms);
    registerPurchaseOrderEnquiry(forms);
}

} // namespace orbelin
