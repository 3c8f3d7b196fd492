#pragma once

namespace orbelin {

class FormRegistry;

/// The return dialogs of cable reels, the registration of a reel at a customer, and the reel lists.
void registerReelReturnForms(FormRegistry& forms);

} // namespace orbelin
