/*
 * Asks for a rate: `initvar` takes the currency from the parameters and proposes today's date, and
 * OK builds the rate row from what was entered.
 */
#include "reference/forms/rate_dialog.h"

#include "platform/values/clock.h"
#include "reference/currencies.h"
#include "schema/mntpx.h"
#include "ui/controls.h"

namespace orbelin {

KivKoers::KivKoers(Context& ctx) : KivForm(ctx, {.caption = "Ingave Koers", .modal = true})
{
    Label& perEuro = label(QString());
    // A function rather than fixed text, because the abbreviation is still empty while the
    // constructor runs.
    perEuro.captionFrom([this] { return "(1 EUR = ... " + m_abbreviation + ")"; });
    setContent(Column{
        Fields{{"Muntcode", display(Binding(m_abbreviation).like(mntpx::mt_munt))},
               {"Datum", date(m_date)},
               {"Euro koers", text(m_rate).mask("99999.999999"), perEuro}},
        okCancel([this] { accept(m_rate.toString(), newRate(m_currency, m_date, m_rate)); }),
    });
}

bool KivKoers::initvar()
{
    m_currency = parameters().text(1);
    m_abbreviation = parameters().text(2);
    m_date = ctx.clock.today();
    return true;
}

} // namespace orbelin
