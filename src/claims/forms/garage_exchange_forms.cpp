/*
 * Installs a result viewer that does nothing while no form of that name is registered, so an
 * import runs on without one.
 */
#include "claims/forms/garage_exchange_forms.h"

#include "claims/garage_exchange.h"
#include "ui/form_registry.h"

namespace orbelin::claims {

void showResultsThroughForms(KivInformexPontel& exchange, FormRegistry& forms)
{
    exchange.showResult = [&forms](KivInformexPontel&, const QString& file) {
        if (forms.isRegistered("informex_resultaat"))
            forms.run("informex_resultaat", FormArguments{Value(file)});
    };
}

} // namespace orbelin::claims
