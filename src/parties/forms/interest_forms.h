#pragma once

#include "ui/form.h"

namespace orbelin {

/// The button "Interesses" that edits a party's interest flags in the dialog `intresses`. The result is written also
/// when the dialog is cancelled: then the flags as they were, or none set for flags never given.
Button& interestsButton(KivForm& form, std::function<QString()> flags, std::function<void(const QString&)> store);

/// `intresses`, the dialog that ticks the interests of one party, and `intressesupd`, which sets and clears interests
/// of every customer.
void registerInterestForms(FormRegistry& forms);

} // namespace orbelin
