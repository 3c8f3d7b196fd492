#pragma once

#include "core/context.h"
#include "platform/db/row.h"

#include <QStringList>

namespace orbelin {

/// What a tool that changes the interests of many customers did.
struct InterestRun {
    int changed = 0;
    /// "000123 JANSSENS": customers that another user had open, and that were left as they were.
    QStringList skipped;
};

/// Sets, for every customer, the interests marked in `on` and then clears those marked in `off`, each customer under
/// its edit lock.
InterestRun IntressesUpd(Context& ctx, const QString& on, const QString& off);

/// A customer as the editor of one interest lists it.
struct InterestCandidate {
    QString code;
    QString name;
    QString municipality;
    QString flags;
    /// Moved to the other list by the user.
    bool update = false;
};

struct InterestLists {
    std::vector<InterestCandidate> selected;
    std::vector<InterestCandidate> notSelected;
};

/// The customers of that agent and status (either may be empty), by name, split by whether they have the interest.
InterestLists selectForInterest(Context& ctx, int category, const QString& agent, const QString& status);

/// Writes the interest of the moved customers as the list they ended in says: only that position changes, under
/// the customer's edit lock, so that what others changed meanwhile stays.
InterestRun saveInterest(Context& ctx, int category, const InterestLists& lists);

/// "Klanten in gebruik, niet aangepast: ...", or empty.
QString skippedMessage(const InterestRun& run);

} // namespace orbelin
