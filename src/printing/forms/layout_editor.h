#pragma once

namespace orbelin {

class FormRegistry;

/// "Editeren / Aanmaken rapporten": opens the dossier's layouts in the editor, and makes user copies and new ones.
void registerLayoutEditor(FormRegistry& forms);

} // namespace orbelin
