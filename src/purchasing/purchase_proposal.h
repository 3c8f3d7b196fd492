#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

// The purchase proposal: for every article whose free stock (both warehouses plus what is on order, less what
// customers reserved) has fallen below its minimum, what to order from its main supplier, one header per supplier
// (`f_bvshpx`) and its lines (`f_bvsdpx`). Reel lines of customer orders that are to be ordered join it as they are.
// There is one proposal at a time; a build replaces it whole.

/// What a build takes; empty is every group, every supplier. Reel lines ignore it.
struct ProposalSelection {
    QString group;
    QString supplier;
};

struct ProposalBuild {
    int headers = 0;
    int lines = 0;
    int reelLines = 0; ///< of `lines`
};

/// Whether a proposal is there, which a build would replace.
bool proposalExists(Context& ctx);

/// Empties the proposal and builds it again, in one transaction. The composite shortages (`ar_ibosam`) live only
/// inside it: every article has 0 before and after. A main supplier that is not in the supplier table gets no lines,
/// and its reel lines stay to be ordered.
ProposalBuild buildPurchaseProposal(Context& ctx, const ProposalSelection& selection);

/// A quantity to order rounded up to a multiple of the packing (one that is below it becomes the packing); a packing
/// of 0, or nothing to order, leaves it as it is.
Decimal roundedToPacking(const Decimal& quantity, const Decimal& packing);

} // namespace orbelin
