/*
 * Tests how a week of opening hours is read from its stored string, written back and checked for
 * order. The string has 140 characters: seven days from Monday, each with four times of five
 * characters. Time t of day d therefore starts at 20 * d + 5 * t.
 */
#include "parties/opening_hours.h"

#include <gtest/gtest.h>

namespace orbelin::test {

namespace {

/// Monday 08:00-12:30 and 13:30-18:00, Saturday 09:00-12:00 and nothing after.
QString storedWeek()
{
    QString week(140, ' ');
    week.replace(0, 20, "08:0012:3013:3018:00");
    week.replace(100, 20, "09:0012:0000:00     ");
    return week;
}

} // namespace

TEST(OpeningHours, TimesWorthNothingAreEmptyAndGoBackAsBlanks)
{
    const OpeningHours week = openingHoursOf(storedWeek());
    EXPECT_EQ(week[0][0], "08:00");
    EXPECT_EQ(week[0][3], "18:00");
    EXPECT_EQ(week[5][1], "12:00");
    EXPECT_EQ(week[5][2], "") << "a stored 00:00 is an empty box";
    EXPECT_EQ(week[6][0], "");

    QString saved = storedWeek();
    // Saturday's 00:00 stands at 20 * 5 + 5 * 2 = 110 and goes back as blanks, so reading and
    // writing does not return the same string.
    saved.replace(110, 5, "     ");
    EXPECT_EQ(storedOpeningHours(week), saved);

    const OpeningHours none = openingHoursOf("");
    for (const auto& day : none)
        for (const QString& time : day)
            EXPECT_EQ(time, "");
    EXPECT_EQ(storedOpeningHours(none), QString(140, ' '));

    OpeningHours typed = none;
    typed[2][0] = "  :  "; // an emptied box of the mask
    typed[2][1] = "7:30";
    typed[2][2] = "00:00"; // a box that was passed empty
    // Day 2 starts at 40. The four characters of 7:30 are filled up with a blank behind them, so
    // the next time keeps its place.
    EXPECT_EQ(storedOpeningHours(typed).mid(40, 15), "     7:30      ");
}

TEST(OpeningHours, EachTimeComesAfterTheOneBeforeItOnItsOwnDay)
{
    struct Case {
        int day, time;
        QString value;
        QString complaint;
    };
    const QString closesTooEarly = "Einduur is kleiner dan beginuur";
    const QString opensTooEarly = "Beginuur is kleiner dan einduur 1st tijdsdeel";
    // Times 0 and 2 are openings, 1 and 3 closings, each kind with its own complaint. A time may
    // equal the one before it, as 08:00 does, but not be earlier.
    const Case cases[]{
        {0, 1, "00:00", closesTooEarly},
        {0, 1, "", closesTooEarly},
        {0, 1, "07:59", closesTooEarly},
        {0, 1, "08:00", ""},
        {0, 2, "12:00", opensTooEarly},
        {0, 2, "", ""}, // an empty second opening is never checked
        {0, 2, "12:30", ""},
        {0, 3, "13:00", closesTooEarly},
        {0, 0, "23:00", ""}, // the first opening is never checked
        {5, 1, "08:30", closesTooEarly},
        {5, 1, "12:00", ""},
        {6, 1, "01:00", ""}, // another day's times do not count
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.day << '/' << test.time << ' ' << test.value.toStdString());
        // A fresh week for each case keeps a replaced time from reaching the next one.
        OpeningHours week{};
        week[0] = {"08:00", "12:30", "13:30", "18:00"};
        week[5] = {"09:00", "12:00", "", ""};
        week[test.day][test.time] = test.value;
        EXPECT_EQ(openingHoursOrderComplaint(week, test.day, test.time), test.complaint);
    }
    // Days run from 0 to 6; a day past them brings no complaint.
    EXPECT_EQ(openingHoursOrderComplaint({}, 7, 1), "");
}

} // namespace orbelin::test
