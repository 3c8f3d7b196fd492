/*
 * Tests the arithmetic of hours: worked time from begin, end and pause, the rounded total, line
 * codes within a day and the value of work at an hourly rate. WerkTijd2 changes only the row it is
 * given, while WerkTijd and NrRGPX write to the table, so their tests read the stored rows back.
 * Times are texts such as 08:05, and a blank one may be empty or just a colon between spaces.
 */
#include "projects/hours.h"

#include "platform/db/database.h"
#include "schema/f_rgpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_rgpx;

// Builds a row in memory only; a test that needs it in the table inserts it itself.
db::Row registration(const QString& begin, const QString& end, const QString& pause = {})
{
    return db::Row(f_rgpx::table).set(rg_bw, begin).set(rg_ew, end).set(rg_pauze, pause);
}

TEST(WorkedTime, ExactlyEndLessBeginLessPauseAndNothingBelowZero)
{
    struct Case {
        const char *begin, *end, *pause, *worked;
    };
    // In the third case 08:05 to 16:50 is 8:45, less the pause of 0:30 is 8:15. An end before the
    // begin gives zero, also for 22:00 to 02:00: a shift past midnight is not carried over to the
    // next day. A missing end gives zero too.
    for (const Case& c : {Case{"08:00", "12:00", "", "04:00"},
                          {"08:00", "12:00", "  :  ", "04:00"},
                          {"08:05", "16:50", "00:30", "08:15"},
                          {"12:00", "08:00", "", "00:00"},
                          {"08:00", "09:00", "01:00", "00:00"},
                          {"22:00", "02:00", "", "00:00"},
                          {"08:00", "  :  ", "", "00:00"},
                          {"08:00", "", "", "00:00"}}) {
        // Both results start at 03:00, so a case that expects 00:00 proves that zero was really
        // written over an old value.
        db::Row row = registration(c.begin, c.end, c.pause).set(rg_werktijd, "03:00").set(rg_tottijd, "03:00");
        WerkTijd2(row);
        EXPECT_EQ(row[rg_werktijd], c.worked) << c.begin << '-' << c.end << ' ' << c.pause;
        EXPECT_EQ(row[rg_tottijd], c.worked) << c.begin << '-' << c.end << ' ' << c.pause;
    }
}

class Hours : public EmptyFirmTest {
protected:
    // Stores a line without times, since numbering looks only at date, employee and code.
    db::Row store(QDate day, const QString& employee = "JAN", const QString& code = {})
    {
        db::Row row = db::Row(f_rgpx::table).set(rg_dat, day).set(rg_wkn, employee).set(rg_cod, code);
        ctx.db.insert(row);
        return row;
    }

    QStringList codes()
    {
        QStringList shown;
        for (const db::Row& row : ctx.db.rows(db::Query(f_rgpx::table)))
            shown << row[rg_cod];
        return shown;
    }
};

TEST_F(Hours, QuarterHourTotalInsideTheSpanAndTheExactTimeWithItsSign)
{
    struct Case {
        const char *begin, *end, *pause, *total, *worked;
    };
    // The total counts whole quarters inside the span: 08:05 goes up to 08:15 and 16:50 down to
    // 16:45, which is 8:30, less 0:30 is 8:00. From 08:05 to 08:14 no quarter fits, so the total
    // is zero while the exact time is 9 minutes. With the end before the begin the total stops at
    // zero but the exact time keeps its minus sign.
    for (const Case& c : {Case{"08:05", "16:50", "00:30", "08:00", "08:15"},
                          {"08:05", "08:14", "", "00:00", "00:09"},
                          {"08:00", "10:00", "", "02:00", "02:00"},
                          {"10:00", "09:00", "", "00:00", "-01:00"},
                          {"08:00", "  :  ", "", "00:00", "00:00"}}) {
        db::Row row = registration(c.begin, c.end, c.pause);
        // The row has to be in the table first, because the result is looked up there by its id.
        ctx.db.insert(row);
        WerkTijd(ctx, row);
        const db::Row stored = *ctx.db.find(f_rgpx::table, row.id());
        EXPECT_EQ(stored[rg_tottijd], c.total) << c.begin << '-' << c.end;
        EXPECT_EQ(stored[rg_werktijd], c.worked) << c.begin << '-' << c.end;
    }
}

TEST_F(Hours, RenumberEachDateFromTwentyWhoeverWorked)
{
    // An empty table must pass through the renumbering without gaining rows.
    NrRGPX(ctx);
    EXPECT_TRUE(codes().isEmpty());
    const QDate monday(2026, 3, 2);
    // Tuesday goes in before Monday and some lines already have a code, so neither the order of
    // storing nor an old code such as 000999 may decide the outcome.
    store(monday.addDays(1), "PIET", "000999");
    store(monday, "JAN");
    store(monday, "PIET", "000020");
    store(monday.addDays(1), "JAN");
    store(monday, "JAN");
    NrRGPX(ctx);
    QStringList shown;
    for (const db::Row& row : ctx.db.rows(db::Query(tag::datum)))
        shown << row[rg_cod];
    // Three lines on Monday and two on Tuesday: the count starts again at 20 for each date and
    // runs on across employees.
    EXPECT_EQ(shown, QStringList({"000020", "000040", "000060", "000020", "000040"}));
}

TEST_F(Hours, ANewLineCodeCountsTheEmployeesRegistrationsOfThatDay)
{
    const QDate day(2026, 3, 2);
    EXPECT_EQ(nextLineCode(ctx, "JAN", day), "000020");
    store(day);
    store(day);
    db::Row gone = store(day);
    store(day.addDays(1));
    store(day, "PIET");
    // Jan has three lines that day, so the next is 4 times 20. The line of the next day and the
    // one of PIET do not count.
    EXPECT_EQ(nextLineCode(ctx, "JAN", day), "000080");
    ctx.db.remove(gone);
    // The code follows the number of lines left: two remain, which gives 3 times 20.
    EXPECT_EQ(nextLineCode(ctx, "JAN", day), "000060");
}

TEST(PerformedValue, MinutesWorkedAtTheRatePerHourToTheCent)
{
    EXPECT_EQ(performedValue("07:30", 42), Decimal(315));
    // Ten minutes at 42.55 is 7.0916..., rounded to 7.09.
    EXPECT_EQ(performedValue("00:10", Decimal::fromUnits(4255, 2)), Decimal::fromUnits(709, 2));
    // A blank time counts as no minutes, so its value is zero.
    EXPECT_EQ(performedValue("  :  ", 42), Decimal(0));
}

} // namespace
} // namespace orbelin::test
