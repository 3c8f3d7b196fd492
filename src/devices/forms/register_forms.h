#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the counter devices: the card terminal's link and the label printer's test.
void registerDeviceForms(FormRegistry& forms);

} // namespace orbelin
