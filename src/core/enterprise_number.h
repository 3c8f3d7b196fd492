#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// The published check of a Belgian enterprise number, given as its ten digits.
bool isValidEnterpriseNumber(const QString& digits);

/// Validates a VAT number, which may hold points; only Belgian ones are tested. Unless `silent`, a wrong one gives a
/// notice. With a customer code, the user is told of another customer with the same number, which is still accepted.
bool ControleBTW(Context& ctx, const QString& country, const QString& number, const QString& customer = {},
                 bool silent = false);

} // namespace orbelin
