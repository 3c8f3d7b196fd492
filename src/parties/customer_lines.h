#pragma once

#include "dataentry/line_settings.h"

namespace orbelin {

/// The delivery addresses of the customer that `customer` names, as every customer form edits them: written with the
/// customer's save, in its transaction, one by one and only the fields changed, so that a refused save writes none.
LineSettings deliveryAddressLines(std::function<db::Key()> customer);

/// The same for the customer's contacts. Only the contacts changed in the form are written, so that one written
/// meanwhile by another form is not lost.
LineSettings contactLines(std::function<db::Key()> customer);

} // namespace orbelin
