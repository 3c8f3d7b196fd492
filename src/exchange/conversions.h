#pragma once

#include "core/context.h"

#include <QDate>
#include <QString>

// One-off conversions of a dossier's data, for a migration or a repair. Each runs as one transaction, so that a
// failure leaves the dossier as it was.

namespace orbelin::exchange {

struct ConversionResult {
    /// Empty when the conversion ran.
    QString message;
    qint64 changed = 0; ///< rows changed or brought back
    bool ok() const { return message.isEmpty(); }
};

/// `convart`: the supplier rows of the articles priced as net price plus markup take the discount of the same row in
/// the older version's table file `f_larpx` in `oldFolder`, and their net price follows it.
ConversionResult convertSupplierDiscounts(Context& ctx, const QString& oldFolder);

/// The first day of the delivery notes that `undelete` brings back.
inline const QDate undeleteFrom{2000, 4, 1};

/// `undelete`: brings back the delivery notes that were deleted since the last pack, dated from `undeleteFrom` on,
/// with their sections and lines, except those of customers invoiced half-monthly. A note whose number is in use
/// again stays deleted.
ConversionResult undeleteDeliveryNotes(Context& ctx);

/// Whether a unit is kept per 100: it begins with the number 100 ("100ST", "100"), not with a larger one ("1000ST").
bool isPer100Unit(const QString& unit);

/// `convers_100`: the articles whose unit is per 100 take the unit per piece and prices a hundred times smaller,
/// with their supplier rows, customer prices, promotions and price history; so do the units and the document lines
/// kept per 100. It runs once: a second run is refused.
ConversionResult convertPricesPer100(Context& ctx);

} // namespace orbelin::exchange
