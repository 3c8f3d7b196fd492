#pragma once

#include "platform/db/query.h"

#include <QString>

namespace orbelin {

/// The log lines of one customer, by his code in full, oldest date first: every field, and the name of the line's
/// kind as the computed column `logTypeColumn`. An empty `type` takes every kind, another only that one.
db::Query customerLogLines(const QString& customer, const QString& type);

inline constexpr char logTypeColumn[] = "kl_typenaam";

} // namespace orbelin
