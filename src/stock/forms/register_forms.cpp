/*
 * Passes the one registry to the registration function of each group of stock forms in turn, so
 * that a caller needs a single call for them all.
 */
#include "stock/forms/register_forms.h"

#include "stock/forms/inventory_forms.h"
#include "stock/forms/movement_list_print.h"
#include "stock/forms/reel_forms.h"
#include "stock/forms/stock_dialogs.h"
#include "stock/forms/stock_entry.h"
#include "stock/forms/stock_lists.h"

namespace orbelin {

void registerStockForms(FormRegistry& forms)
{
    registerInventoryForms(forms);
    registerMovementListPrint(forms);
    registerStockDialogs(forms);
    registerStockEntry(forms);
    registerStockLists(forms);
    registerReelReturnForms(forms);
}

} // namespace orbelin
