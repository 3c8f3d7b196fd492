#pragma once

#include "core/context.h"
#include "platform/db/row.h"

#include <QDate>

namespace orbelin {

/// How many currencies have this abbreviation, all three characters compared; the currency that is being edited counts
/// with the value that it has on screen, in place of the stored one.
int currenciesWithAbbreviation(Context& ctx, const QString& abbreviation, const db::Row& edited);

/// A new rate of a currency as the rate dialog gives it: the date and the units for one euro; the rate against the
/// franc is 0.
db::Row newRate(const QString& currency, const QDate& date, const Decimal& perEuro);

/// Stores the rate unless it is 0, which stands for no answer. True when it was stored.
bool storeRate(Context& ctx, db::Row rate);

/// Removes one rate of a currency.
void removeRate(Context& ctx, const db::Row& rate);

/// The rates of the currency, the newest first.
std::vector<db::Row> ratesOf(Context& ctx, const QString& currency);

} // namespace orbelin
