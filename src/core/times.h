#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QDateTime>

namespace orbelin {

/// The minutes in "h:mm" or "h:mm:ss", with an optional "-". "8:3" is half past eight.
Decimal Uur2Min(const QString& time);
/// "01:30:30". Hours do not wrap at 24.
QString Min2Uur(const Decimal& minutes, bool withoutSeconds = false);

/// Minutes rounded up, or down, to a quarter of an hour.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal RNDUren(const Decimal& minutes, bool down = false);

/// The minutes until a time "hh:mm" on a day; 0 or less when that moment has come.
Decimal MinutesFromNow(const Clock& clock, QDate date, const QString& time);
/// The time "hh:mm" that many minutes later.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Bepaal_Eindtijd(const QString& start, const Decimal& minutes);

/// The time of day, "hh:mm:ss".
QString xTime(const Clock& clock);

/// The moment according to the machine that holds the folder (by default the program folder); this PC's own when the
/// folder cannot be written, and in development mode.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDateTime GetServerTime(const Context& ctx, const QString& folder = {});

} // namespace orbelin
