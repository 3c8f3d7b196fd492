#pragma once

#include "core/context.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/values/decimal.h"
#include "pricing/composition.h"
#include "stock/movement_type.h"

#include <QDate>

#include <functional>
#include <span>
#include <vector>

namespace orbelin {

/// A quantity that enters or leaves a document line. A reversal is the same movement with the opposite quantity.
struct StockMovement {
    QString grc; ///< article group
    QString art; ///< article code
    Decimal aantal;
    MovementType vtype = MovementType::L;
    QString document;
    QString pj;  ///< project
    Decimal akp; ///< purchase price per unit
    Decimal vkp; ///< selling price per unit
    QString levcod;
    QString klcod;     ///< customer; "MAN" is a receipt without order, "PL" and a code a crew
    Decimal annul;     ///< the reservation that a delivery consumes, or the rest of a purchase line written off
    Decimal aantbes;   ///< the ordered quantity that a receipt consumes
    QString vkeh;      ///< unit; the article's when empty
    QDate datum;       ///< today when empty
    QString par_oms;   ///< free text for the log
    QString vlink;     ///< a composition whose parts move too
    bool mag2 = false; ///< for moveStock(): the second warehouse
};

/// The article of a movement stays locked by another user; the detail is its key as the question names it.
struct ArticleInUse : db::Error {
    explicit ArticleInUse(const QString& key) : Error(Busy, key) {}
};

// Figures and log row are written together, in the caller's transaction if there is one. A shared article moves
// first in the stock dossier, which commits at once and is undone again when the caller's transaction fails; see
// stock/central_stock.h. A movement never waits for
// someone's edit of the article. One whose composition is its own part throws CircularComposition and is rolled back.

/// Moves the stock of the first warehouse, the quantity on order and the reservation.
void UpdVrr(Context& ctx, const StockMovement& movement);
/// The same for the second warehouse.
void UpdVrr2(Context& ctx, const StockMovement& movement);
/// The hook that the movement of an article without composition calls in the first warehouse while `sysvar.magvoor`
/// is on, in the movement's transaction, with the article key (group and code). It does nothing of its own; the
/// program lets the firm's code in there (`Context::samUpdVrr`).
void SamUpdVrr(Context& ctx, const QString& articleKey);
/// In the warehouse that the movement names.
void moveStock(Context& ctx, const StockMovement& movement);
/// In the order of the article keys, so that two documents never wait for each other.
void moveStock(Context& ctx, std::vector<StockMovement> movements);
/// Inside a transaction: locks the stock of the movements' articles, in the order of their keys, until it ends. A
/// transaction that moves stock and draws a document number locks its articles first, so that it never holds the
/// number, which every clerk needs, while it waits for an article that another clerk is selling.
void lockArticles(Context& ctx, std::span<const StockMovement> movements);
/// The read by which lockArticles() locks, for a transaction that sends it together with reads of its own; none when
/// the movements name no article.
std::optional<db::Query> articleLock(std::span<const StockMovement> movements);

/// Runs `work`, which moves stock in a transaction of its own. When the database stays locked the user is asked whether
/// to try again; false when they give up, and then nothing was written. `art` is named when no other article is known.
[[nodiscard]] bool retryWhileInUse(Context& ctx, const QString& grc, const QString& art,
                                   const std::function<void()>& work);

} // namespace orbelin
