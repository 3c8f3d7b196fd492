#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Wherever a price rule takes a customer, a single character stands for a price category instead.
inline bool isCustomerCode(const QString& customer)
{
    return customer.size() > 1;
}

/// The customer's own price category, else that of his country, else the default.
QString GetKlantPrijsgroep(Context& ctx, const QString& customer);

/// The position, 0 to 8, of a category in the numbered fields. Anything but "1" to "9" counts as the default category,
/// and an invalid default as "1".
int categoryIndex(const Context& ctx, const QString& category);

} // namespace orbelin
