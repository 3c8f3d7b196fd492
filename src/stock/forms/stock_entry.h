#pragma once

namespace orbelin {

class FormRegistry;

/// `voorraad_aanpassen`.
void registerStockEntry(FormRegistry& forms);

} // namespace orbelin
