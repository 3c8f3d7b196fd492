#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "platform/values/decimal.h"

#include <QDate>
#include <QHash>

// The daily hour entry: an employee's registrations of one day with the names they point to, and the steps of the
// registration dialog.

namespace orbelin {

/// What a registration of the day list points to; blank where the project, customer or module is gone.
struct HourLineNames {
    QString project;  ///< `ph_oms`
    QString module;   ///< `pr_oms`
    QString customer; ///< `kl_opv`
};

/// An employee's registrations of one day, by begin time, with the time worked in all.
struct DayHours {
    std::vector<db::Row> registrations;
    QHash<db::RowId, HourLineNames> names;
    Decimal minutes;

    /// "Totale werktijd: 08:30".
    QString totalText() const;
};

DayHours dayHours(Context& ctx, const QString& employee, QDate day);

/// A blank registration of the employee on that day with the next line code.
db::Row newRegistration(Context& ctx, const QString& employee, QDate day);

/// The project changed: the employee's present cost per hour comes in.
void takeEmployeeCost(Context& ctx, db::Row& registration);

/// The module was left: its rate per hour comes in, and for a module with travel twice the customer's distance.
void takeModuleRate(Context& ctx, db::Row& registration);

/// A clock text as it is left: hours and minutes each two digits ("8:5" is "08:05"); a blank one becomes "00:00"
/// unless `keepBlank`. Hours above 23 stand as typed.
QString clockText(const QString& typed, bool keepBlank = false);

/// Stores a registration made or changed in the dialog: a new one is inserted, a changed one written back whole.
/// False when the changed one was deleted meanwhile; it is not brought back.
bool saveRegistration(Context& ctx, db::Row& registration, bool isNew);

void removeRegistration(Context& ctx, db::RowId id);

} // namespace orbelin
