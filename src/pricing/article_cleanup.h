#pragma once

#include "core/context.h"

#include <vector>

// Removing the articles of a group that nothing uses any more. Each article is held, tested for use and deleted with
// all that belongs to it inside one transaction, so that a line entered meanwhile keeps its article and a failure
// leaves it whole. A transaction takes the articles of a few milliseconds (short_transactions.h).

namespace orbelin {

/// Which statuses go: `typeart` of the form.
enum class CleanupStatuses {
    Cancelled = 1,               ///< "G" only
    CancelledOrDiscontinued = 2, ///< "G" and "U"
    Any = 3,
};

/// An article that stays, with the first reason found.
struct KeptArticle {
    QString article;  ///< `Artikel`: group and code, padded to 3 and 25
    QString reason;   ///< `Bestand`
    QString document; ///< `Document`: the first document found, or empty
};

struct CleanupResult {
    bool refused = false; ///< no group, or nothing selected; the user was told
    qint64 selected = 0;
    qint64 deleted = 0;
    std::vector<KeptArticle> kept;
};

inline constexpr char keptInStock[] = "Nog in voorraad";
inline constexpr char keptInUse[] = "In gebruik door een andere gebruiker";

/// Deletes every article of the group of those statuses that no purchase order, invoice, delivery note, order or
/// composition uses and that has no stock in either warehouse, with its supplier rows, customer prices and
/// composition; its history lines get today in `fh_artschrap`.
CleanupResult artikelsClean(Context& ctx, const QString& group, CleanupStatuses statuses);

} // namespace orbelin
