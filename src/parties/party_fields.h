#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin {

/// Where customers and suppliers keep what both have: the same rules serve either through these.
struct PartyFields {
    const db::Table& table;
    const db::TextField& code;
    const db::TextField& opv;
    const db::TextField& nam;
    const db::TextField& lnd;
    const db::TextField& eeg;
    const db::TextField& nbtw;
    const db::TextField& bank;
    const db::TextField& iban;
    const db::TextField& swift;
    const db::TextField& bankname;
    /// "K" or "L": the kind of relation in the accounting.
    QString accountingKind;
    /// "klant" or "leverancier", as the messages name the party.
    QString word;
};

const PartyFields& customerFields();
const PartyFields& supplierFields();

/// Leaving the search name: an empty name takes it.
void nameFromSearchName(const PartyFields& party, db::Row& record);

/// Leaving the country: the VAT prefix becomes the country's, or empty without a country.
void prefixFromCountry(Context& ctx, const PartyFields& party, db::Row& record);

/// Why a party with bookings in this book year or the five before must stay; empty when it has none or no book year
/// is set.
QString bookingsRefusal(Context& ctx, const PartyFields& party, const QString& code);

} // namespace orbelin
