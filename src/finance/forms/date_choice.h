#pragma once

#include <QDate>

namespace orbelin {

class Context;

/// The date that the user picks in the calendar, which opens on `date` or else on today; the empty date when the
/// calendar is cancelled.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDate Kies_Datum(Context& ctx, QDate date = {});

} // namespace orbelin
