#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"
#include "pricing/article_key.h"

#include <array>
#include <optional>

// What rides along with the sale of an article: recycling levies per unit, and programming.

namespace orbelin::db {
class ReadsTogether;
class Record;
} // namespace orbelin::db

namespace orbelin {

class ExchangeRateRead;

struct Surcharges {
    /// Per unit. Only the first falls back on the group's levy.
    std::array<Decimal, 3> levies;
    /// Programming units per piece, from the article or else its group; nothing when it needs no programming.
    std::optional<Decimal> programmingUnits;
};

/// What a new sales line stores, the levies in the document's currency at today's rate, read together with other
/// reads: made before they run, and asked once after. A rate read with them serves for the levies when it is today's
/// of the same currency.
class SurchargesRead {
public:
    SurchargesRead(const ArticleKey& article, const QString& currency, db::ReadsTogether& reads);

    Surcharges surcharges(Context& ctx, const ExchangeRateRead* todaysRate = nullptr) const;

private:
    QString m_currency;
    const std::vector<db::Record>* m_found;
};

/// The texts of the levy lines under a printed article line: those of the codes that gave the line its levies.
std::array<QString, 3> levyTexts(Context& ctx, const ArticleKey& article);

/// The first and second levy together, each the article's or else its group's, in the standard currency.
Decimal Get_tot_bijdrage(Context& ctx, const ArticleKey& article);

/// The price of one programming unit under a tariff code; 0 for a code that does not exist.
Decimal programmingTariff(Context& ctx, const QString& code);

} // namespace orbelin
