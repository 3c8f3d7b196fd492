#pragma once

#include "core/context.h"

#include <functional>

// Long runs over many articles commit several articles at a time: each article's changes are in the transaction
// whole, so a run that stops or is killed leaves every article as it was or as it became, and a transaction ends
// after a few milliseconds, so that another user waits no longer than that on a row that it holds.

namespace orbelin {

struct ShortTransactions {
    /// Called as each transaction starts, also when it starts again after a deadlock: forget what the last try kept.
    std::function<void()> begin;
    /// Does item `index` inside the transaction; false ends the transaction after it and stops the run.
    std::function<bool(qint64 index)> work;
    /// After each commit, with the items that it held.
    std::function<void(qint64 from, qint64 to)> committed;
};

/// Works through items 0 to `count` - 1 in their order.
void inShortTransactions(Context& ctx, qint64 count, const ShortTransactions& steps);

} // namespace orbelin
