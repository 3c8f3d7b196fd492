#pragma once

#include "core/context.h"

#include <QString>

#include <vector>

namespace orbelin {

/// The rights of one user group on one form.
struct GroupRights {
    QString group;
    bool open = false;
    bool edit = false;
    bool remove = false;
    bool add = false;
};

/// For every group, in the order of its code: its stored rights on the form, or else the group's defaults.
std::vector<GroupRights> rightsOnForm(Context& ctx, const QString& form);
/// Stores a row of rights for every group, also for those that kept their defaults.
void storeRights(Context& ctx, const QString& form, const std::vector<GroupRights>& rights);

} // namespace orbelin
