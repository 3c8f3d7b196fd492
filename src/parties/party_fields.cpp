/*
 * Lets one set of rules serve customers and suppliers, by handing each rule a PartyFields that
 * names the columns to use. The two sets are built once and shared. The rules on names and
 * prefixes change only the row in memory; storing it is left to the caller.
 */
#include "parties/party_fields.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lvpx.h"

namespace orbelin {

const PartyFields& customerFields()
{
    using namespace klpx;
    // The values are matched to the members by position. Neighbouring text fields have the same
    // type, so a swapped pair would compile and read the wrong column.
    static const PartyFields fields{table,   kl_cod,  kl_opv,   kl_nam,      kl_lnd, kl_eeg, kl_nbtw,
                                    kl_bank, kl_iban, kl_swift, kl_bankgeg1, "K",    "klant"};
    return fields;
}

const PartyFields& supplierFields()
{
    using namespace lvpx;
    static const PartyFields fields{table,   lv_cod,  lv_opv,   lv_nam,      lv_lnd, lv_eeg,       lv_nbtw,
                                    lv_bank, lv_iban, lv_swift, lv_bankgeg1, "L",    "leverancier"};
    return fields;
}

void nameFromSearchName(const PartyFields& party, db::Row& record)
{
    // A name of blanks alone counts as empty too.
    if (record[party.nam].trimmed().isEmpty())
        record.set(party.nam, record[party.opv]);
}

void prefixFromCountry(Context& ctx, const PartyFields& party, db::Row& record)
{
    const QString country = record[party.lnd];
    record.set(party.eeg, country.isEmpty() ? QString() : ctx.db.lookup(ldpx::tag::ldcod, {country}, ldpx::ld_btw));
}

QString bookingsRefusal(Context& ctx, const PartyFields& party, const QString& code)
{
    using namespace hipx;
    bool numeric = false;
    const int bookYear = ctx.ms.ms_lbj.trimmed().toInt(&numeric);
    // Without a numeric book year there is nothing to count back from, and the result is the same
    // as for a party without bookings.
    if (!numeric)
        return {};
    // The kind is part of the match, so a supplier's bookings under the same code do not hold back
    // a customer.
    const auto hasBookings = [&](int year) {
        return ctx.db.exists(
            db::Query(table).where(hi_bkj == Decimal(year) && hi_cde == party.accountingKind && hi_drk == code));
    };
    const QString start = "Deze " + party.word + " heeft ";
    if (hasBookings(bookYear))
        return start + "afgelopen jaar nog boekingen verricht!";
    // For book year 2024 this tries 2023 down to 2019 and stops at the first year with bookings.
    for (int back = 1; back <= 5; ++back) {
        if (hasBookings(bookYear - back))
            return start + "de afgelopen 5 jaar nog boekingen verricht!";
    }
    return {};
}

} // namespace orbelin
