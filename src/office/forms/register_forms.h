#pragma once

namespace orbelin {

class FormRegistry;

/// The letters of the dossiers and the dialog of a letter's definition.
void registerOfficeForms(FormRegistry& forms);

} // namespace orbelin
