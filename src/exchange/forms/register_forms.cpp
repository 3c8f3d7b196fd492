/*
 * Passes one registry to seven groups of forms; the order transfer and agent dossier registrations
 * are not among them.
 */
#include "exchange/forms/register_forms.h"

namespace orbelin {

void registerExchangeForms(FormRegistry& forms)
{
    registerCommandWindow(forms);
    registerRunnerForms(forms);
    registerEditorForms(forms);
    registerPriceFileForm(forms);
    registerNetPriceForms(forms);
    registerTextImportForms(forms);
    registerConversionForms(forms);
}

} // namespace orbelin
