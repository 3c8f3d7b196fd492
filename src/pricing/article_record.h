#pragma once

#include "core/context.h"
#include "platform/db/row.h"

// The rules of an article's own record (`f_arpx`) as the article form keeps it.

namespace orbelin {

/// What a new article starts with; its price method is that of its group, or 1.
void initvalues(Context& ctx, db::Row& article);

/// The message that refuses to store the article, or nothing: with `ms_barcode` a barcode has an even length.
QString controledata(const Context& ctx, const db::Row& article);

/// Who changed the article and when; also when nothing else changed.
void stampChange(Context& ctx, db::Row& article);

/// The minimum quantities that the packing proposes: 1 to 5 packs, or 0 for a packing that is no number.
void proposeThresholds(db::Row& article);

/// Gives the other languages the unit whose Dutch name the article has; unchanged for a unit that is not known.
void translateUnit(Context& ctx, db::Row& article);

/// Why a group cannot be deleted: it still has articles. Empty when it can.
QString groupDeletionRefusal(Context& ctx, const QString& group);

/// Whether the article has reels, which keeps it a reel article.
bool hasReels(Context& ctx, const db::Row& article);

/// Whether a reel other than `reel` has this number.
bool reelNumberTaken(Context& ctx, const QString& number, const db::Row& reel);

} // namespace orbelin
