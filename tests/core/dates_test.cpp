/*
 * Checks how dates, periods and times become text or numbers and are read back. The plain tests
 * pass fixed dates and, where a function needs the present, a clock that stands at 15 June 2026,
 * 10:30:30. The CalendarTest cases go through the firm's context, which holds the first statistics
 * week, the payment terms and the folder that gives the server's time.
 */
#include "core/date_texts.h"
#include "core/periods.h"
#include "core/times.h"
#include "schema/bwpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

const Clock june2026(QDateTime({2026, 6, 15}, {10, 30, 30}));

} // namespace

TEST(DateTexts, LayoutsAreWrittenAndReadBack)
{
    const QDate day(2026, 3, 5);
    // Layout numbers start at 1, so layouts[0] is layout 1. Number 11 has no layout and gives an
    // empty text.
    const QStringList layouts = {"050326",   "20260305",   "2026-03-05", "05032026", "05/03/2026",
                                 "05/03/26", "05.03.2026", "5 Mrt 2026", "5/03",     "05-03-26",
                                 ""};
    for (int layout = 1; layout <= layouts.size(); ++layout)
        EXPECT_EQ(xDate(day, layout), layouts[layout - 1]);
    EXPECT_EQ(xDate({}, 3), "  /  /  ");
    // The date is the argument's and the time is the clock's, with its 30 seconds dropped.
    EXPECT_EQ(xDateTime(june2026, day), "2026-03-05T10:30:00");
    EXPECT_EQ(xDTOC(day, 3), "{^2026-3-5}");
    EXPECT_EQ(xDTOC({2026, 1, 5}) + xDTOC({2026, 1, 5}, 2), "05/01/202605012026");
    EXPECT_EQ(Kalenderdag("f"), "Feestdag" + QString(12, ' '));
    EXPECT_EQ(Kalenderdag("X"), "Onbekend" + QString(12, ' '));
    EXPECT_EQ(Dag(day, "F") + Maand(8, true, "F") + Dag({}) + Maand(13), "JeudiAoût");

    using Written = QList<std::pair<QString, int>>;
    // Reading has its own numbering: layout 6 writes a date above but reads none below. Layout 1
    // takes a year of two or four digits, and layout 3 passes over a time behind the date.
    const Written sameDay = {{"20260305", 1}, {"260305", 1},     {"050326", 2},   {"2026-03-05T10:00", 3},
                             {"05032026", 4}, {"05/03/2026", 5}, {"5/03/2026", 5}};
    for (const auto& [text, layout] : sameDay)
        EXPECT_EQ(xCTOD(june2026, text, layout), day) << text.toStdString();
    for (const auto& [text, layout] : Written{{"20260230", 1}, {"", 2}, {"0503AB", 2}, {"2026-03", 3}, {"050326", 6}})
        EXPECT_EQ(xCTOD(june2026, text, layout), QDate()) << text.toStdString();
    // With the clock in 2026, year 46 still falls in this century and 47 in the last.
    EXPECT_EQ(xCTOD(june2026, "460101").year(), 2046);
    EXPECT_EQ(xCTOD(june2026, "010147", 2).year(), 1947);
}

TEST(Periods, MonthsTermsAndServicePeriods)
{
    // A negative count goes forward. One month before 31 March would be 31 February, which gives
    // an invalid date and not the last of February.
    EXPECT_EQ(MinMonth({2026, 11, 15}, -3), QDate(2027, 2, 15));
    EXPECT_EQ(MinMonth({2026, 3, 31}), QDate());

    // A term reads year/week/day. After day 7 of week 52 comes day 1 of week 1, although 2026 has
    // 53 ISO weeks.
    EXPECT_EQ(TermijnPlus("2026/52/7", 1), "2027/01/1");
    EXPECT_EQ(TermijnPlus("2026/01/1", -1), "2025/52/7");
    EXPECT_EQ(TermijnPlus("2026/01/7", 7, 104, -1), "2027/02/7");

    EXPECT_EQ(Diensten_EindDatum({2028, 2, 1}, "M"), QDate(2028, 2, 29));
    EXPECT_EQ(Diensten_EindDatum({2026, 1, 15}, "M"), QDate(2026, 2, 14));
    // A period ends the day before its starting day comes round again. Where the next month lacks
    // that day, its last day is the end and no further day is taken off.
    EXPECT_EQ(Diensten_EindDatum({2026, 1, 31}, "M"), QDate(2026, 2, 28));
    EXPECT_EQ(Diensten_EindDatum({2028, 2, 29}, "1"), QDate(2029, 2, 28));
}

TEST(Periods, ASaleFallsInOneStatisticsColumn)
{
    const QDate reference(2026, 6, 15);
    EXPECT_EQ(RelMonth({2027, 5, 31}, reference), 12);
    // Weeks count back from column 12: 83 days is 11 weeks and 6 days, hence column 1, and 84 days
    // gives 0. Months count forward from the reference as column 1.
    const QList<std::pair<int, int>> columnByDaysBack = {{0, 12}, {6, 12}, {7, 11}, {83, 1}, {84, 0}, {-1, 13}};
    for (const auto& [days, column] : columnByDaysBack)
        EXPECT_EQ(RelMonth(reference.addDays(-days), reference, StatisticsPeriod::Weeks), column) << days;
}

TEST(Times, HoursAndMinutes)
{
    EXPECT_EQ(Uur2Min("-1:30"), -90);
    // A single minute digit counts as tens: 480 + 30.
    EXPECT_EQ(Uur2Min("8:3"), 510);
    EXPECT_EQ(Uur2Min("0:45:30"), 45.5_d);
    EXPECT_EQ(Uur2Min("  :  "), 0);
    EXPECT_EQ(Min2Uur(Uur2Min("101:02:20")), "101:02:20");
    EXPECT_EQ(Min2Uur(-5, true), "-00:05");
    EXPECT_EQ(Bepaal_Eindtijd("23:45", 105), "25:30");
    EXPECT_EQ(RNDUren(61), 75);
    EXPECT_EQ(RNDUren(61, true), 60);
    EXPECT_EQ(RNDUren(60), 60);
    EXPECT_EQ(MinutesFromNow(june2026, {2026, 6, 16}, "10:00"), 1409.5_d);
}

using CalendarTest = FirmTest;

TEST_F(CalendarTest, WeeksCountedFromTheIsoFirstWeekAreTheIsoWeeks)
{
    // This is the Monday of ISO week 1 of 2026.
    ctx.ms.ms_eersteweek = QDate(2025, 12, 29);
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
        ASSERT_EQ(statisticsWeek(ctx, day), day.weekNumber());
    // Days at the turn of the years whose week numbers calendars print.
    ctx.ms.ms_eersteweek = QDate(2019, 12, 30);
    const QList<std::pair<QDate, int>> printed = {{{2019, 12, 30}, 1},  {{2020, 1, 5}, 1},  {{2020, 1, 6}, 2},
                                                  {{2020, 12, 31}, 53}, {{2021, 1, 3}, 53}, {{2020, 6, 15}, 25}};
    for (const auto& [day, week] : printed)
        EXPECT_EQ(statisticsWeek(ctx, day), week) << day.toString().toStdString();

    ctx.ms.ms_eersteweek = QDate(2025, 12, 29);
    EXPECT_EQ(StatJaar(ctx, {2026, 3, 5}, 12, StatisticsPeriod::Weeks), "WK10/2026");
    // Column 1 lies 11 weeks before column 12, so from week 10 it reaches back to week 51 of 2025.
    EXPECT_EQ(StatJaar(ctx, {2026, 3, 5}, 1, StatisticsPeriod::Weeks), "WK51/2025");
    EXPECT_EQ(StatJaar(ctx, {2026, 10, 31}, 6), "MRT 2027");
}

TEST_F(CalendarTest, DueDateFollowsTheKindOfTerm)
{
    using namespace bwpx;
    for (const char* kind : {"N", "E"})
        ctx.db.insert(db::Row(table).set(bw_cod, kind).set(bw_periode, kind).set(bw_dagen, 30));
    EXPECT_EQ(VERVALDAG(ctx, "N", {2028, 2, 14}), QDate(2028, 3, 15));
    EXPECT_EQ(VERVALDAG(ctx, "E", {2028, 2, 14}), QDate(2028, 2, 29));
    EXPECT_EQ(VERVALDAG(ctx, "?", {2028, 2, 14}), QDate(2028, 2, 14));
}

TEST_F(CalendarTest, ServerTimeComesFromTheFolderAndLeavesNothingThere)
{
    // The first answer is held against the PC's real clock, with ten minutes of play. A folder
    // that does not exist gives the firm's own clock instead.
    EXPECT_LT(std::abs(GetServerTime(ctx, ctx.appl.tempdir).secsTo(QDateTime::currentDateTime())), 600);
    EXPECT_TRUE(QDir(ctx.appl.tempdir).isEmpty());
    EXPECT_EQ(GetServerTime(ctx, ctx.appl.tempdir + "/weg"), firm.clock.now());
}

} // namespace orbelin::test
