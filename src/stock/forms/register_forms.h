#pragma once

namespace orbelin {

class FormRegistry;

/// Makes the forms of inventories, stock corrections, reels and the shared stock known to the program.
void registerStockForms(FormRegistry& forms);

} // namespace orbelin
