#pragma once

namespace orbelin {

class FormRegistry;

/// `prtminst` and `inventaris_vgl_print`.
void registerStockLists(FormRegistry& forms);

} // namespace orbelin
