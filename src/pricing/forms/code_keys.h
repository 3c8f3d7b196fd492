#pragma once

#include "dataentry/forms/data_form.h"

// The boxes of the codes that an article and its group both carry, in capitals.

namespace orbelin {

/// A levy: a contribution that comes on top of the price.
KeyInput& levyKey(KivDataForm& form, const db::TextField& field);

/// The unit in which programming is counted.
KeyInput& programmingUnitKey(KivDataForm& form, const db::TextField& field);

} // namespace orbelin
