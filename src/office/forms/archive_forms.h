#pragma once

// The dialogs of the document archive: its options, and the change of an index value of a stored document.

namespace orbelin {
class FormRegistry;
}

namespace orbelin::office {

void registerArchiveForms(FormRegistry& forms);
/// The check list of the archive and its numbering lists.
void registerArchiveLists(FormRegistry& forms);

} // namespace orbelin::office
