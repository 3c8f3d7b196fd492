/*
 * Registers the article and price forms by passing one registry through a series of calls. Two
 * forms are added directly under their names; the others come from functions that each register
 * their own set.
 */
#include "pricing/forms/register_forms.h"

#include "pricing/form_names.h"
#include "pricing/forms/article_form.h"
#include "pricing/forms/article_search.h"
#include "pricing/forms/article_tools.h"
#include "pricing/forms/code_tables.h"
#include "pricing/forms/customer_prices.h"
#include "pricing/forms/groups_form.h"
#include "pricing/forms/last_prices.h"
#include "pricing/forms/price_consultation.h"
#include "pricing/forms/price_runs.h"
#include "pricing/forms/promotion_forms.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerPricingForms(FormRegistry& forms)
{
    forms.add<Artikels>(formNames::artikels);
    registerGroupForms(forms);
    registerArticleSearches(forms);
    registerCodeTableForms(forms);
    forms.add<ConPrz>(formNames::conprz);
    registerCustomerPriceForms(forms);
    registerLastPriceForms(forms);
    // Promotions take two calls: this one for the windows and their dialogs, the next for the
    // printed lists and the look-up.
    registerPromotionForms(forms);
    registerPromotionLists(forms);
    registerPriceRunForms(forms);
    registerArticleToolForms(forms);
    registerPriceMakeUpForm(forms);
}

} // namespace orbelin
