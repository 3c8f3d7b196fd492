#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

// The parts of a composition put on the price-request list for a project or a quote: one line per stock article
// and per reference that is no article, with the quantities of a part that occurs more than once added together.

struct CompositionRequest {
    QString link;     ///< the composition
    QString lastLine; ///< the last line code given so far under the project or quote
    Decimal quantity; ///< of the composite article
};

/// For the project: adds the composition's parts and those of its sub-compositions, asked of each article's main
/// supplier, and gives the last line code given. A composition that is one of its own parts throws
/// CircularComposition, and then nothing was added.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Bestel(Context& ctx, const QString& project, const CompositionRequest& request);
/// The same for a quote.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString OffBestel(Context& ctx, const QString& quote, const CompositionRequest& request);

} // namespace orbelin
