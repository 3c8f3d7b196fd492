#pragma once

#include "core/context.h"

// The password that keeps the note of a quote: one for the dossier, kept as a salted one-way hash.

namespace orbelin {

/// Whether the entry opens the note; without a password any entry does. A wrong one gets a passing notice.
bool quotePasswordOpens(Context& ctx, const QString& entry);

/// Stores the password at once, without the blanks around it and at most 20 characters; an empty one removes it.
void setQuotePassword(Context& ctx, const QString& password);

} // namespace orbelin
