#pragma once

namespace orbelin {

class FormRegistry;

/// `klanten` and `leveran`, the customer and supplier forms, with their look-ups `serklt` and `serlev` and the
/// interest dialogs.
void registerPartyForms(FormRegistry& forms);

} // namespace orbelin
