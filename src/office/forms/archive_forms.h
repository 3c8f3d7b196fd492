#pragma once

// The dialogs of the document archive: its options, and the change of an index value of a stored document.

namespace orbelin {
class FormRegistry;
}

namespace orbelin::office {

void registerArchiveForms(FormRegistry& forms);

} // namespace orbelin::office
