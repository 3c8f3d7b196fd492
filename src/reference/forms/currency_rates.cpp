/*
 * Fills a grid from the rates table and changes that table beside it: a change is stored first,
 * then the grid is queried again and the form refreshed, because the grid itself takes no new or
 * deleted lines.
 */
#include "reference/forms/currency_rates.h"

#include "core/prompt.h"
#include "reference/currencies.h"
#include "reference/form_names.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"

namespace orbelin {

KivDataDetail& currencyRateList(KivForm& form, std::function<db::Key()> currency)
{
    // The row id as second sort key gives rates of the same date a fixed order.
    KivDataDetail& rates = form.make<KivDataDetail>(
        LineSettings{.basefile = koersen::table,
                     .hoofd = {koersen::ks_munt},
                     .masterfield = std::move(currency),
                     .order = {db::descending(koersen::ks_dat), db::OrderKey(db::rowId(koersen::table))},
                     .allownew = false,
                     .allowinsert = false,
                     .allowdelete = false,
                     .allowup = false,
                     .allowdown = false},
        GridColumns{{"Datum", koersen::ks_dat}, {"Koers tov Eur", koersen::ks_coef2}});
    rates.named("Koersen").withoutButtons().offToolbar();
    return rates;
}

void addCurrencyRate(KivForm& form, KivDataDetail& rates, const db::Row& currency)
{
    // The order counts: the dialog reads the code as parameter 1 and the abbreviation as parameter
    // 2.
    const FormResult answer = form.forms().run(formNames::koers, {currency[mntpx::mt_cod], currency[mntpx::mt_munt]});
    if (const db::Row* rate = answer.get<db::Row>())
        storeRate(form.context(), *rate);
    rates.engine().requery(true);
    form.refreshform();
}

void deleteCurrencyRate(KivForm& form, KivDataDetail& rates)
{
    Context& ctx = form.context();
    // An empty list ends here, before the question, since there is no rate to delete.
    if (rates.engine().isEmpty() || !ctx.prompt.ask("Wenst u zeker deze koers te schrappen?"))
        return;
    removeRate(ctx, rates.line());
    rates.engine().requery(true);
    form.refreshform();
}

} // namespace orbelin
