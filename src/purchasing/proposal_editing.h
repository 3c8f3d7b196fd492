#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

// What the buyer does with a built purchase proposal: change and add lines, drop a line or a whole supplier, and
// turn one supplier's proposal into a purchase order.

/// The value of a supplier's proposal: each line's quantity at its price per unit less its discount.
Decimal proposalValue(Context& ctx, const QString& supplier);

/// The price and discount that the supplier's price record of the article proposes; 0 and 0 without one.
struct ProposedPrice {
    Decimal prijs;
    Decimal kort;
};
ProposedPrice proposedPrice(Context& ctx, const QString& supplier, const QString& grc, const QString& art);

/// Whether the supplier's proposal already holds a line of the article.
bool inProposal(Context& ctx, const QString& supplier, const QString& grc, const QString& art);

/// Adds a line to the supplier's proposal as its highest line number plus 20 (20 for its first), drawn inside the
/// insert so that two users never get one number. Returns the number.
QString addProposalLine(Context& ctx, const QString& supplier, db::Row line);

/// Drops the supplier's header with all its lines.
void deleteProposalSupplier(Context& ctx, const QString& supplier);

/// Drops one line of a supplier's proposal, and gives the number of the line before it, where the buyer goes on;
/// empty when it was the first.
QString deleteProposalLine(Context& ctx, const db::Row& line);

/// The article of a proposal line, blank when it no longer exists: its stock figures stand beside the line.
db::Row proposalLineArticle(Context& ctx, const db::Row& line);

/// The language in which the supplier names units: "N", "F", "E", "D", or empty.
QString supplierLanguage(Context& ctx, const QString& supplier);

enum class ProposalOrderOutcome {
    Ordered,
    SupplierMissing, ///< no longer in the supplier table: its proposal is dropped, no number is used
    NothingLeft,     ///< someone else ordered or dropped it meanwhile
};

struct ProposalOrder {
    ProposalOrderOutcome outcome = ProposalOrderOutcome::NothingLeft;
    QString number; ///< of the purchase order
    int lines = 0;
};

/// Makes a purchase order of the supplier's proposal, in one transaction that claims the proposal, writes the order
/// and its lines with their movements on order ("B"), and drops the proposal with its lines; a second user who
/// orders the same supplier at the same time finds nothing left. Lines of quantity 0 are left out.
ProposalOrder orderProposal(Context& ctx, const QString& supplier);

} // namespace orbelin
