#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

// Typing the stock of an article straight into the article file, outside the document flow. Every change of a stock
// figure leaves a correction row ("W", "K") in the movement log, so that the stock stays its start plus its log. A
// correction does not pass through the shared stock.

/// The figures of an article that the stock entry corrects under its lock.
enum class StockFigure {
    FirstWarehouse,  ///< `ar_vor`
    SecondWarehouse, ///< `ar_vor2`
    Minimum,         ///< `ar_min`, which logs nothing
};

struct StockCorrection {
    QString grc;
    QString art;
    StockFigure figure = StockFigure::FirstWarehouse;
    Decimal typed;
    /// Carried into the log row, up to 20 characters.
    QString info;
};

struct CorrectionOutcome {
    enum Result {
        Written,
        InUse, ///< another user is editing the article: nothing was written
        Gone,  ///< the article is no longer there
    };
    Result result = Gone;
    /// What the log row says: the typed figure less the stored one at that moment.
    Decimal logged;
};

/// Under the article's edit lock, tried without waiting, and in one transaction: stores the typed figure and logs
/// the difference with the figure stored at that moment, so that a movement booked meanwhile by someone else is
/// neither lost nor logged twice.
CorrectionOutcome correctStock(Context& ctx, const StockCorrection& correction);

/// The location in the first warehouse; no lock and no log. False when the article is gone.
bool setWarehouseLocation(Context& ctx, const QString& grc, const QString& art, const QString& location);

} // namespace orbelin
