#pragma once

namespace orbelin {
class FormRegistry;
}

/// The two dialogs of a print form's list for Word output: its automation variables (`kivautoexp`) and the documents
/// defined for it (`kivautodocs`). Both are opened with the print form's name and the list number.
namespace orbelin::office {

void registerAutomationForms(FormRegistry& forms);

} // namespace orbelin::office
