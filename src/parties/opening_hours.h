#pragma once

#include <QString>

#include <array>

namespace orbelin {

/// A customer's week: for each day from Monday, the opening and closing time of the first range and of the second,
/// each "HH:MM" or empty.
using OpeningHours = std::array<std::array<QString, 4>, 7>;

/// The times held in `kl_openingsuren`, 5 characters each, day by day; a time worth no minutes ("00:00", blanks) is
/// empty.
OpeningHours openingHoursOf(const QString& stored);

/// The 140 characters that `kl_openingsuren` holds for them; a time worth no minutes is 5 blanks.
QString storedOpeningHours(const OpeningHours& hours);

/// Whether time `time` (0 to 3) of day `day` (0 to 6) comes after the one before it: a closing time not before its
/// opening, a second opening not before the first closing. The complaint, or empty.
QString openingHoursOrderComplaint(const OpeningHours& hours, int day, int time);

} // namespace orbelin
