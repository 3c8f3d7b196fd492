#include "dataentry/identity_card.h"

#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/text_cleaning.h"
#include "schema/codes.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace klpx;

namespace {

db::Row newCustomer(Context& ctx, const CardHolder& holder)
{
    const QString name = UT(holder.LastName) + " " + UT(holder.FirstName);
    db::Row customer(table);
    customer.set(kl_nam, name).set(kl_opv, name).set(kl_rvc8, holder.NationalIdNumber.trimmed());
    customer.set(kl_str, UT(holder.StreetAndNumber)).set(kl_pnr, holder.Postcode.trimmed());
    customer.set(kl_wpl, UT(holder.city)).set(kl_lnd, codes::belgium).set(kl_eeg, "BE").set(kl_t, "N");
    customer.set(kl_datc, ctx.clock.today()).set(kl_datw, ctx.clock.today()).set(kl_klstatus, "G");
    customer.set(kl_mnt, ctx.ms.ms_munt).set(kl_prijsgroep, ctx.ms.ms_klprgroep).set(kl_cop, ctx.ms.ms_klcop);
    customer.set(kl_srt, ctx.sysvar.srtklt).set(kl_typ, ctx.sysvar.typklt);
    customer.set(kl_bvw, ctx.sysvar.bvwklt).set(kl_agt, ctx.sysvar.klant_agent);
    return customer;
}

} // namespace

QString cardReadingMessage(IdentityCardReader::Outcome outcome)
{
    switch (outcome) {
    case IdentityCardReader::Outcome::Read:
        return {};
    case IdentityCardReader::Outcome::NoReader:
        return "Geen kaartlezer gevonden";
    case IdentityCardReader::Outcome::NoCard:
        return "Geen kaart gevonden";
    case IdentityCardReader::Outcome::Unreadable:
        break;
    }
    return "Probeer opnieuw";
}

bool readIdentityCard(Context& ctx, const std::function<void(const CardHolder&)>& process)
{
    IdentityCardReader::Reading reading;
    if (ctx.cardReader) {
        ctx.prompt.notice("Bezig met zoeken id ...");
        reading = ctx.cardReader->read();
    }
    if (reading.outcome == IdentityCardReader::Outcome::Read && reading.holder.NationalIdNumber.trimmed().isEmpty())
        reading.outcome = IdentityCardReader::Outcome::Unreadable;
    if (reading.outcome != IdentityCardReader::Outcome::Read) {
        if (ctx.cardReader)
            ctx.prompt.notice({});
        ctx.prompt.tell(cardReadingMessage(reading.outcome));
        return false;
    }
    process(reading.holder);
    ctx.prompt.notice("Id ingelezen ...");
    return true;
}

QString customerOfCard(Context& ctx, const CardHolder& holder)
{
    const QString number = holder.NationalIdNumber.trimmed();
    if (number.isEmpty())
        return {};
    return ctx.db.value(db::Query(table).where(trimmed(db::Expr(kl_rvc8)) == number).select({kl_cod})).text();
}

QString createCustomerOfCard(Context& ctx, const CardHolder& holder, const QString& series)
{
    return ctx.db.transaction([&] {
        db::Row customer = newCustomer(ctx, holder);
        while (true) {
            const QString code = QString::number(NieuwNummer(ctx, series)).rightJustified(kl_cod.width, u'0');
            if (code.size() > kl_cod.width)
                throw db::Error(db::Error::Overflow, kl_cod.name);
            if (!ctx.db.isDeleted(tag::code, {code}) && ctx.db.insertIfAbsent(customer.set(kl_cod, code)))
                return code;
        }
    });
}

} // namespace orbelin
