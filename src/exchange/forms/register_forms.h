#pragma once

namespace orbelin {

class FormRegistry;

/// The command window of support staff, the import and export runners and the definition editor with its dialogs.
void registerExchangeForms(FormRegistry& forms);
/// "Exporteren orders" and "Importeren orders".
void registerOrderTransferForms(FormRegistry& forms);
/// "Aanmaak agent dossier".
void registerAgentDatasetForms(FormRegistry& forms);

/// Each part's own forms.
void registerCommandWindow(FormRegistry& forms);
void registerRunnerForms(FormRegistry& forms);
void registerEditorForms(FormRegistry& forms);

/// "Inlezen Leveranciersbestanden".
void registerPriceFileForm(FormRegistry& forms);

/// "Aanmaken klantendiskettes ...", of one customer and of every marked customer.
void registerNetPriceForms(FormRegistry& forms);

/// `appl.import`, its five imports and `appl.setdossier`: procedures that a caller runs by name.
void registerTextImportForms(FormRegistry& forms);
/// The one-off conversions `convart`, `undelete` and `convers_100`.
void registerConversionForms(FormRegistry& forms);

} // namespace orbelin
