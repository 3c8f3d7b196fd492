#pragma once

namespace orbelin {

class FormRegistry;

/// `inventaris`, its add dialog `invart` and its print `inventaris_print`.
void registerInventoryForms(FormRegistry& forms);

} // namespace orbelin
