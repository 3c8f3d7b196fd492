#pragma once

#include "core/context.h"
#include "platform/db/edit_lock.h"

#include <QDate>

#include <optional>

// The calendar of the accounting and a few services around its tables.

namespace orbelin {

struct BookPeriod {
    int year = 0;
    int period = 0;
};

/// The period in which a date falls: from the date's calendar year back to three years earlier, the first book year
/// that has a period 1 and a period around the date. A book year that runs from July gets its later months so.
std::optional<BookPeriod> findBookPeriod(Context& ctx, QDate date);

/// The first day of a period for kind "B", its last day for any other; empty when the period does not exist.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QDate Get_Datum_Periode(Context& ctx, int year, int period, const QString& kind = "B");

/// Claims a journal for the current user while `claim` lives. Empty when the claim is granted, otherwise who has it.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Logging_Dagboek(Context& ctx, const QString& journal, db::EditLock& claim);

/// The VAT-return class of a purchase account: "H" goods, "D" services, "I" investments, "B" outside the return.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Bepaal_Btw_Info_Aankoop(Context& ctx, const QString& account);

/// Whether the accounting holds customer lines of the customer in the current book year or one of the five before.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool KlantInBoekhouding(Context& ctx, const QString& customer);

/// A structured payment reference of twelve digits as it is printed: ***123/4567/89012***.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString ogm_formaat(const QString& digits);

} // namespace orbelin
