#pragma once

#include "docflow/flow_support.h"

#include <optional>

// Warehouse slips: the picking lists of order lines. The warehouse confirms what it took; the slip then becomes a
// delivery note per order, or gives its lines back to their orders. Each of these is one transaction that locks the
// slip and the orders of its lines and reads them again.

namespace orbelin {

struct SlipDelivery {
    bool slipLockedByCaller = false; ///< the slip form edits this slip and holds its lock
    AfterCommit print;               ///< the delivery note, after the commit
};

/// "Maak leveringsbon": asks, then delivers the slip's confirmed quantities on delivery notes, or gives its lines back
/// when nothing was taken, and removes the slip. Returns the notes made; nullopt when nothing changed.
std::optional<QStringList> MaakLvb(Context& ctx, const QString& slip, const SlipDelivery& options = {});

/// Delivers the slip's lines on a delivery note per order, in the caller's transaction. Returns the notes.
QStringList MagBon(Context& ctx, const QString& slip);

/// The reel that a slip line's cable comes from was chosen: a cable delivered whole goes out on that same reel.
void reelChosen(db::Row& slipLine);

/// Stores the reels chosen for a slip line.
void saveReels(Context& ctx, db::Row& slipLine);

/// Before a slip is deleted: a direct delivery asks to be sure.
bool confirmSlipDelete(Context& ctx, const db::Row& slip);
/// Deleting a slip gives its lines back to their orders. Joins the caller's transaction.
void giveSlipLinesBack(Context& ctx, const QString& slip);

/// Puts the lines with a quantity to deliver now on slips, one per order, and closes the lines ticked "AN": for one
/// customer, or for all when `customer` is empty. Returns the slips, each printed once after the commit.
QStringList makeSlips(Context& ctx, const QString& customer, const AfterCommit& print = {});

/// The open lines on no slip that have a quantity to deliver now or an "AN" tick, of all clerks.
struct PendingDeliveries {
    qint64 lines = 0;
    qint64 customers = 0;
};
PendingDeliveries pendingDeliveries(Context& ctx);

/// "Annuleren": clears the pending quantities and write-off ticks of every open line that is on no slip, also those
/// that colleagues are preparing, once the user has agreed to what it clears. False when nothing was cleared.
bool clearPendingDeliveries(Context& ctx);

} // namespace orbelin
