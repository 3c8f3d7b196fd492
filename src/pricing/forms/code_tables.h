#pragma once

namespace orbelin {

class FormRegistry;

/// The small code tables of pricing, each with its data form and look-up: levies, programming units and tariffs,
/// copper and preflex groups, and increase codes.
void registerCodeTableForms(FormRegistry& forms);

} // namespace orbelin
