#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace orbelin {

/// The value per article group of the last two inventories: the last one valued with its set W, the one before it
/// with its set B; lines whose quantity is 0 are left out. With one inventory both values come from it; with none
/// there are no rows and no dates.
struct InventoryComparison {
    struct Group {
        QString groep;
        QString groepsOms; ///< empty when the group does not exist
        Decimal waarde1;   ///< in the last inventory
        Decimal waarde2;   ///< in the one before it
    };
    QDate datum1;
    QDate datum2;
    std::vector<Group> groups; ///< by group code
};

InventoryComparison compareInventories(Context& ctx);

} // namespace orbelin
