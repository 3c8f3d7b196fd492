#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

#include <vector>

// Cable reels chosen for order lines and warehouse-slip lines: the lists the choosers show, their one-tick rule, and
// what their OK writes. An order line holds at most one reservation on a reel, which follows the line: it is posted
// when the line is stored and taken back when the line changes or goes.

namespace orbelin {

enum class ReelChooser {
    Order,      ///< the reel an order line will be cut from
    Slip,       ///< the reel a slip line is taken from
    EmptyReels, ///< an empty reel to deliver the cable on
};

struct ReelRow {
    QString nr;
    Decimal diamet;
    Decimal reserv;
    Decimal lengte;
    bool sel = false;
};

/// One opening of a chooser on a line, for the requested quantity.
class ReelChoice {
public:
    ReelChoice(Context& ctx, ReelChooser chooser, const db::Row& line, const Decimal& quantity);

    const std::vector<ReelRow>& reels() const { return m_reels; }
    /// "Op bobijn" rather than "Op coupe".
    bool onReel = false;
    /// "Bestellen (J/N) ?", which only a reel-article line has.
    bool order = false;
    bool hasOrderBox() const { return m_hasOrderBox; }

    /// Ticks or unticks a row; a tick beside another, or on a reel that is too short, is undone. Returns the tick.
    bool tick(std::size_t row, bool ticked);

    /// OK: writes the choice into the line; the slip chooser moves the line's reservation to the new reel at once.
    void confirm(db::Row& line);

private:
    Context& m_ctx;
    ReelChooser m_chooser;
    Decimal m_quantity;
    std::vector<ReelRow> m_reels;
    bool m_hasOrderBox = false;
};

/// Posts the change of an order line's reel reservation between how it was stored and how it is stored now; either
/// may be null, for a new or a deleted line. Joins the caller's transaction, which stores the line.
void postReelReservation(Context& ctx, const db::Row* before, const db::Row* after);

} // namespace orbelin
