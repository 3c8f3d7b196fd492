#include "parties/forms/register_party_forms.h"

#include "parties/forms/customer_form.h"
#include "parties/forms/interest_forms.h"
#include "parties/forms/party_lookups.h"
#include "parties/forms/supplier_form.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "ui/form_registry.h"
#include "ui/lookup/filter_form.h"

namespace orbelin {

void registerPartyForms(FormRegistry& forms)
{
    forms.add<Klanten>("klanten");
    registerInterestForms(forms);
    forms.add<KivZoekKlant>("serklt");
    forms.add<KivFilter>("filtklant", FilterRows{{"Opvraag", upper(klpx::kl_opv)},
                                                 {"Naam", upper(klpx::kl_nam)},
                                                 {"Gemeente", upper(klpx::kl_wpl)},
                                                 {"Postnr", klpx::kl_pnr},
                                                 {"Agent", klpx::kl_agt, true}});
    forms.add<Leveran>("leveran");
    forms.add<KivZoekLeverancier>("serlev");
    forms.add<KivFilter>("filtlev", FilterRows{{"Opvraag", upper(lvpx::lv_opv)},
                                               {"Naam", upper(lvpx::lv_nam)},
                                               {"Gemeente", upper(lvpx::lv_wpl)},
                                               {"Postnr", lvpx::lv_pnr}});
}

} // namespace orbelin
