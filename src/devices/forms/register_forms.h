#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the counter devices: the card terminal's link.
void registerDeviceForms(FormRegistry& forms);

} // namespace orbelin
