#pragma once

#include "core/context.h"

#include <QDate>

namespace orbelin {

/// The day on which a document of that date falls due under a payment term: net or from the end of the month, and
/// then on to the term's fixed day of the month. An empty date gives today, an unknown term the date itself.
QDate VVDAT(Context& ctx, const QString& term, QDate date);

} // namespace orbelin
