/*
 * Ties form names to the form classes opened under them. Some classes are added here directly; the
 * other groups come from register functions that receive the same registry.
 */
#include "parties/forms/register_party_forms.h"

#include "parties/form_names.h"
#include "parties/forms/compact_customer_form.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/customer_list_prints.h"
#include "parties/forms/customer_renumbering_form.h"
#include "parties/forms/email_forms.h"
#include "parties/forms/interest_forms.h"
#include "parties/forms/party_lookups.h"
#include "parties/forms/party_prints.h"
#include "parties/forms/phone_search_form.h"
#include "parties/forms/supplier_form.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerPartyForms(FormRegistry& forms)
{
    forms.add<Klanten>(formNames::klanten);
    // The interest dialogs, renumbering, e-mail forms and prints register themselves, so a new
    // form in one of those groups belongs in its own function and needs no line here.
    registerInterestForms(forms);
    forms.add<KivZoekKlant>(formNames::serklt);
    forms.add<Leveran>(formNames::leveran);
    forms.add<KivZoekLeverancier>(formNames::serlev);
    registerCustomerRenumbering(forms);
    forms.add<KivSearchTel>(formNames::zoektel);
    forms.add<KivKlant>(formNames::kivklant);
    registerEmailForms(forms);
    registerCustomerListPrints(forms);
    registerPartyPrints(forms);
}

} // namespace orbelin
