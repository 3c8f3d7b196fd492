/*
 * Opens the letters form for the events of an import, handing it pointers to the caller's own
 * events and lists, not copies.
 */
#include "claims/forms/exchange_letters.h"

#include "claims/exchange.h"
#include "office/form_names.h"
#include "ui/form_registry.h"

namespace orbelin::claims {

void makeLettersThroughForms(KivInformex& engine, FormRegistry& forms)
{
    engine.letters = [&forms](office::KivAutoCollection& events, office::ReceivedLists& lists) {
        forms.run(formNames::wrdDossierAuto, FormArguments::with(office::LetterEvents{&events, &lists}, {QString()}));
    };
}

} // namespace orbelin::claims
