#pragma once

#include "core/code_list.h"
#include "core/context.h"
#include "platform/db/row.h"

// The figures of a fixed-asset card (`afpx`): what may be depreciated in the card's book year and what the asset is
// still worth. The depreciation postings themselves (`bapx`, the movements) come from elsewhere; the card reads them.

namespace orbelin {

/// The card's method codes: straight-line, declining-balance, none.
namespace assetMethod {
inline const QString straightLine = QStringLiteral("L");
inline const QString declining = QStringLiteral("D");
inline const QString none = QStringLiteral("G");
} // namespace assetMethod

/// The methods that a card offers, with their captions.
CodeList Methode();

/// The depreciation percentage that a number of years gives: 100 / years straight-line, twice that declining, 0 for
/// any other method or for 0 years.
Decimal percentageFromYears(const QString& method, const Decimal& years);

/// What was depreciated before the card was entered, for the pieces still in use.
Decimal ReedsAf(const db::Row& card);

/// `af_ineb` from the investment movements, then the book value.
void recomputeEndOfYear(db::Row& card);
/// `af_boekw`: the end-of-year investment less its depreciation and what was depreciated before.
void recomputeBookValue(db::Row& card);
/// `af_afbaar`, the amount that may be depreciated in the card's book year, then the book value.
void recomputeDepreciable(Context& ctx, db::Row& card);
/// The acquisition value was entered: it is this year's increase of the investment.
void takeAcquisitionValue(Context& ctx, db::Row& card);

/// The months to depreciate in the card's book year, as the purchase date gives them.
int monthsThisYear(Context& ctx, const db::Row& card);
/// The highest period of a book year among those with a first and a last day; 0 without any.
int lastPeriodOf(Context& ctx, int bookYear);

/// The book year of the depreciations, `ms_afslbj`; 0 when it is not set.
int assetBookYear(const Context& ctx);
/// A blank card of the current book year with its defaults.
void startAssetCard(Context& ctx, db::Row& card);
/// Why a new card cannot take that number in the current book year, or empty.
QString newAssetNumberRefusal(Context& ctx, const QString& number);
/// Why a card cannot be stored as it is, or empty.
QString assetCardRefusal(const db::Row& card);
/// Inside the transaction that deletes a card: its depreciation lines go with it, unless a card of another book year
/// still bears the number and so still owns them.
void deleteAssetLines(Context& ctx, const db::Row& card);

} // namespace orbelin
