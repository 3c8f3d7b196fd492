/*
 * Converts a week of opening times between one fixed-width text and an array of seven days by four
 * times, and checks their order within a day. Reading and writing share one layout, so a change to
 * either must be matched in the other. A time counts as filled in only when it is worth more than
 * zero minutes.
 */
#include "parties/opening_hours.h"

#include "core/times.h"

namespace orbelin {

namespace {

constexpr int timeWidth = 5;

Decimal minutes(const QString& time)
{
    return Uur2Min(time.trimmed());
}

} // namespace

OpeningHours openingHoursOf(const QString& stored)
{
    OpeningHours hours;
    for (int day = 0; day < 7; ++day) {
        for (int time = 0; time < 4; ++time) {
            // Time 2 of day 1 starts at (1 * 4 + 2) * 5 = 30. Past the end of a short text mid()
            // gives an empty string, so that time stays empty.
            const QString text = stored.mid((day * 4 + time) * timeWidth, timeWidth);
            if (minutes(text) > 0)
                hours[day][time] = text;
        }
    }
    return hours;
}

QString storedOpeningHours(const OpeningHours& hours)
{
    QString stored;
    stored.reserve(7 * 4 * timeWidth);
    for (const auto& day : hours) {
        // Each time must fill exactly five characters or all later ones shift: "9:00" gets a
        // trailing blank, and longer text is cut.
        for (const QString& time : day) {
            // A box that was passed empty holds "00:00" or its colon alone, and means no time as a stored 00:00 does.
            stored += minutes(time) > 0 ? time.leftJustified(timeWidth, ' ', true) : QString(timeWidth, ' ');
        }
    }
    return stored;
}

QString openingHoursOrderComplaint(const OpeningHours& hours, int day, int time)
{
    if (day < 0 || day > 6 || time < 0 || time > 3)
        return {};
    const auto& times = hours[day];
    // Equal times pass, so a range from 09:00 to 09:00 brings no complaint.
    if ((time == 1 || time == 3) && minutes(times[time]) < minutes(times[time - 1]))
        return "Einduur is kleiner dan beginuur";
    if (time == 2 && minutes(times[2]) > 0 && minutes(times[2]) < minutes(times[1]))
        return "Beginuur is kleiner dan einduur 1st tijdsdeel";
    return {};
}

} // namespace orbelin
