#pragma once

namespace orbelin {

class FormRegistry;

/// The editors of the claims exchange's field mapping.
void registerClaimsForms(FormRegistry& forms);

} // namespace orbelin
