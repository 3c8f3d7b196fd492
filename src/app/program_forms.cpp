#include "app/program_forms.h"

#include "app/quick_menu_definition.h"
#include "claims/forms/register_forms.h"
#include "core/forms/register_core_forms.h"
#include "devices/forms/register_forms.h"
#include "docflow/forms/register_forms.h"
#include "documents/forms/register_forms.h"
#include "exchange/forms/register_forms.h"
#include "finance/forms/register_forms.h"
#include "messaging/forms/register_forms.h"
#include "office/forms/register_forms.h"
#include "parties/forms/register_party_forms.h"
#include "pricing/forms/register_forms.h"
#include "printing/forms/register_forms.h"
#include "projects/forms/register_forms.h"
#include "purchasing/forms/register_forms.h"
#include "reference/forms/register_reference_forms.h"
#include "statistics/forms/register_forms.h"
#include "stock/forms/register_forms.h"

namespace orbelin {

void registerProgramForms(FormRegistry& forms)
{
    registerCoreForms(forms);
    registerPartyForms(forms);
    registerMessagingForms(forms);
    registerPrintingForms(forms);
    registerQuickMenuDefinition(forms);
    registerPricingForms(forms);
    registerStockForms(forms);
    registerPurchasingForms(forms);
    registerReferenceForms(forms);
    registerProjectForms(forms);
    registerDocumentForms(forms);
    registerDocflowForms(forms);
    registerFinanceForms(forms);
    registerStatisticsForms(forms);
    registerOfficeForms(forms);
    registerExchangeForms(forms);
    registerClaimsForms(forms);
    registerDeviceForms(forms);
}

} // namespace orbelin
