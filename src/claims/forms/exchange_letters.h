#pragma once

namespace orbelin {
class FormRegistry;
}

namespace orbelin::claims {

class KivInformex;

/// Lets an import hand its events to the letters form `wrdDossierAuto` of the user's forms, with the engine for the
/// lists that each dossier received. The forms must outlive the engine.
void makeLettersThroughForms(KivInformex& engine, FormRegistry& forms);

} // namespace orbelin::claims
