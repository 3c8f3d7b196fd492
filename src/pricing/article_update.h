#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QStringList>

#include <optional>

// Changing chosen fields of a range of articles and of their supplier rows at once. Each article changes with its
// supplier rows inside one transaction that reads it again under a lock and writes only the fields chosen; a stock
// figure is never written, and a run that stops half-way leaves every article whole (short_transactions.h).

namespace orbelin {

/// Which articles: one group always, and within it a text that the code contains and a range of code prefixes.
struct ArticleSelection {
    QString group;
    QString contains;   ///< as typed, in its case
    QString fromPrefix; ///< compares the first characters of the code, as many as it has
    QString toPrefix;   ///< of the same length as fromPrefix, both ends included
};

/// What changes. An empty choice leaves the field as it is; so do percentages of 0.
struct ArticleChanges {
    bool articles = true;       ///< "Wijzig artikel"
    std::optional<bool> stock;  ///< `ar_voorraad`
    std::optional<bool> reel;   ///< `ar_bobijn`
    QString type;               ///< `ar_type`: "C", "U" or "G"
    int method = 0;             ///< `ar_berek`: 1 or 2
    QString vat;                ///< `ar_btw`
    QString dutchUnit;          ///< `ar_nve`, and `lar_ake` of the supplier rows
    QString frenchUnit;         ///< `ar_fve`
    QString account;            ///< `ar_imp`
    QString mainSupplier;       ///< `ar_lev`
    bool offers = true;         ///< "Wijzig leveranciersartikel"
    Decimal increase;           ///< % added to the gross purchase price
    Decimal discount;           ///< the supplier discount, of articles priced on the gross price
    QString onlySupplier;       ///< restricts the supplier rows changed to this supplier
    bool createMissing = false; ///< gives an article without a row of that supplier a copy of its last row
};

struct ArticleUpdateResult {
    bool refused = false; ///< the selection was refused before anything was read
    qint64 articles = 0;  ///< articles visited and stored
    qint64 selected = 0;
    bool complete = true;  ///< false when the user stopped the run
    QStringList keptReels; ///< articles that keep the reel flag because they have reels, as "group code"
    qint64 createdOffers = 0;
};

/// Told when the two prefixes are not as long as each other.
inline constexpr char prefixLengthsDiffer[] =
    "Lengte van selectie artikelcode 'van begint met' moet gelijk zijn aan lengte van 'tot begint met' !!";

/// The whole run, with its progress; Escape asks whether to stop, and Yes stops after the current article.
ArticleUpdateResult updart(Context& ctx, const ArticleSelection& selection, const ArticleChanges& changes);

/// The progress text after `done` of `total` articles: "Bezig met aanpassen artikels (12.50 %) voltooid."
QString updateProgressText(qint64 done, qint64 total);

} // namespace orbelin
