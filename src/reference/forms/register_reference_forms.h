#pragma once

namespace orbelin {

class FormRegistry;

/// The windows of the reference tables: base parameters, chart of accounts, the small code tables and their
/// look-ups, the customer and supplier filters, personnel and the postcode search.
void registerReferenceForms(FormRegistry& forms);

} // namespace orbelin
