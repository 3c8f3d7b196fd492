#pragma once

namespace orbelin {

class FormRegistry;

/// The price-request list and its preparation, the requests, and their line dialogs.
void registerPriceRequestForms(FormRegistry& forms);

} // namespace orbelin
