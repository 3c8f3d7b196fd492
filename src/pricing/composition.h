#pragma once

#include "core/context.h"
#include "platform/db/row.h"

#include <QStringList>

#include <stdexcept>

// A composition is the rows of `f_sarpx` that share a link code. A part may link to a composition of its own.

namespace orbelin {

/// A composition that is one of its own parts. Whatever throws this has written nothing.
struct CircularComposition : std::runtime_error {
    explicit CircularComposition(const QString& link);
};

/// The compositions that a walk is inside of. Pass `path.into(link)` down: it throws when the walk goes round.
class CompositionPath {
public:
    [[nodiscard]] CompositionPath into(const QString& link) const;

private:
    QStringList m_links;
};

/// By line number; none for the empty link.
std::vector<db::Row> compositionParts(Context& ctx, const QString& link);

/// Copies a composition with its sub-compositions and returns the new link code. With a target currency the prices are
/// converted into it at today's rate, from the source currency or else from each part's own.
QString LinkCopy(Context& ctx, const QString& link, const QString& targetCurrency = {},
                 const QString& sourceCurrency = {});

/// Deletes a composition with its sub-compositions.
void LinkDel(Context& ctx, const QString& link);

/// The selling price of a price composition of the older kind (`f_lnpx`), to 2 decimals.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal LinkVkp(Context& ctx, const QString& link);

} // namespace orbelin
