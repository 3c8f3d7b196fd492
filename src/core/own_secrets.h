#pragma once

#include "core/context.h"
#include "platform/system/secret_box.h"

namespace orbelin {

/// Seals and opens what is one user's own, such as the mail log-in that he keeps on his PC: with a key in his own
/// settings folder, which only he reads, so that a colleague who reads the row cannot open it.
SecretBox ownSecrets(const Context& ctx);

} // namespace orbelin
