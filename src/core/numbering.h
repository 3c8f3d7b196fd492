#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QString>

#include <functional>

namespace orbelin {

namespace db {
class Row;
struct Tag;
} // namespace db

// The counters in `nrpx`, one for each numbering code ("FAK", "KLT"). Each call is atomic and joins the caller's
// transaction: the number is then consumed only when the document commits, and other users wait for it until then.

/// The next number of the code, from 1 on. Freed numbers come first.
qint64 NieuwNummer(Context& ctx, const QString& code);
/// Gives back the number just drawn. When another has been drawn since, the series keeps a gap.
void NieuwReturn(Context& ctx, const QString& code, qint64 number);
/// Makes the series go on after a number that the user typed, also a lower one.
void RegisterKey(Context& ctx, const QString& code, qint64 number);
/// Frees a number, which the next draw hands out.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void DeleteKey(Context& ctx, const QString& code, qint64 number);
/// Drops the counter with its freed numbers and its settings.
void ResetNummer(Context& ctx, const QString& code);

/// Draws until a number, with zeros before it up to `width`, is not in use. Width 0 leaves the digits as they are.
QString drawUnusedNumber(Context& ctx, const QString& code, int width,
                         const std::function<bool(const QString&)>& inUse);

/// The code's master row, with its last number and document settings. A new code gets one that stands at 0.
db::Row counterRow(Context& ctx, const QString& code);

/// Puts the code's last number where the user set it.
void setLastNumber(Context& ctx, const QString& code, const Decimal& last);

/// The next line code under a key: "000020", "000040". The tag ends in the line code and `key` is its other steps,
/// joined. Insert the line in the same transaction.
QString newDetail(Context& ctx, const db::Tag& tag, const QString& key);

} // namespace orbelin
