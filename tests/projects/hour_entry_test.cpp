/*
 * Checks the rules behind the hour forms without opening a form: the overview of a day, the rate
 * and distance taken from a module, the cost of an employee, and saving against changes by others.
 * The fixture builds the chain these rules follow, from registration to module and project and
 * from the project to its customer. A registration starts with newRegistration, gets its fields,
 * and goes to the database through saveRegistration, whose last argument tells a new row from an
 * existing one.
 */
#include "projects/hour_entry.h"

#include "platform/db/database.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_rgpx;

class HourEntry : public EmptyFirmTest {
protected:
    HourEntry()
    {
        // The distance of 35 is one way; a module with travel charges it twice.
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_opv, "MAES").set(klpx::kl_km, 35));
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(f_pjhpx::ph_nr, "00000001")
                          .set(f_pjhpx::ph_oms, "Verlichting magazijn")
                          .set(f_pjhpx::ph_klt, "000001"));
        // Only this module has the travel flag set. The next one leaves it out, so that both cases
        // can be tried on one project.
        ctx.db.insert(db::Row(pjrub::table)
                          .set(pjrub::pr_pj, "00000001")
                          .set(pjrub::pr_det, "000020")
                          .set(pjrub::pr_oms, "Montage")
                          .set(pjrub::pr_uur_tarief, 42)
                          .set(pjrub::pr_verpl, true));
        ctx.db.insert(db::Row(pjrub::table)
                          .set(pjrub::pr_pj, "00000001")
                          .set(pjrub::pr_det, "000040")
                          .set(pjrub::pr_oms, "Studie")
                          .set(pjrub::pr_uur_tarief, 55));
        ctx.db.insert(db::Row(f_pnpx::table).set(f_pnpx::pn_code, "JAN").set(f_pnpx::pn_uurkost, 31));
    }

    // Stores a line for JAN on the fixed day and returns it with the id it got on saving, by which
    // the last test finds it again. The project need not exist.
    db::Row store(const QString& project, const QString& begin, const QString& worked)
    {
        db::Row row = newRegistration(ctx, "JAN", day);
        row.set(rg_pj, project).set(rg_mod, "000020").set(rg_bw, begin).set(rg_werktijd, worked);
        saveRegistration(ctx, row, true);
        return row;
    }

    const QDate day{2026, 3, 2};
};

TEST_F(HourEntry, TheDayByBeginTimeWithItsNamesAndTotal)
{
    EXPECT_EQ(dayHours(ctx, "JAN", day).totalText(), "Totale werktijd: 00:00");
    store("00000001", "13:00", "04:30");
    store("00000009", "08:00", "04:00");
    store("00000001", "09:00", "01:00").set(rg_wkn, "PIET");
    // A line of the next day, whose two hours must stay out of the total.
    db::Row other = newRegistration(ctx, "JAN", day.addDays(1));
    other.set(rg_werktijd, "02:00");
    saveRegistration(ctx, other, true);

    const DayHours hours = dayHours(ctx, "JAN", day);
    ASSERT_EQ(hours.registrations.size(), 3U);
    EXPECT_EQ(hours.registrations[0][rg_bw], "08:00");
    EXPECT_EQ(hours.registrations[2][rg_bw], "13:00");
    // Project 00000009 does not exist, and the line still appears in the day, with empty names
    // instead of an error.
    const HourLineNames unknown = hours.names.value(hours.registrations[0].id());
    EXPECT_EQ(unknown.project + unknown.module + unknown.customer, "");
    const HourLineNames known = hours.names.value(hours.registrations[2].id());
    EXPECT_EQ(known.project + '|' + known.module + '|' + known.customer, "Verlichting magazijn|Montage|MAES");
    // 4:30, 4:00 and 1:00 make 9:30.
    EXPECT_EQ(hours.totalText(), "Totale werktijd: 09:30");
    // Three lines are stored for that day, so the fourth gets 4 times 20.
    EXPECT_EQ(newRegistration(ctx, "JAN", day)[rg_cod], "000080");
}

TEST_F(HourEntry, AModuleWithTravelTakesTwiceTheCustomersDistanceAndItsRate)
{
    db::Row row = newRegistration(ctx, "JAN", day);
    row.set(rg_pj, "00000001").set(rg_mod, "000040").set(rg_kms, 12);
    takeModuleRate(ctx, row);
    EXPECT_EQ(row[rg_vkp], 55);
    EXPECT_EQ(row[rg_kms], 12) << "a module without travel keeps the kilometres typed";
    row.set(rg_mod, "000020");
    takeModuleRate(ctx, row);
    EXPECT_EQ(row[rg_vkp], 42);
    // Twice the customer's 35 kilometres, replacing the 12 that were typed.
    EXPECT_EQ(row[rg_kms], 70);
    // The empty condition touches every project, here the only one. Customer 000009 does not
    // exist, so the distance must go to 0 and not keep the earlier 70.
    ctx.db.update(f_pjhpx::table, {}, {assign(f_pjhpx::ph_klt, "000009")});
    takeModuleRate(ctx, row);
    EXPECT_EQ(row[rg_kms], 0);

    takeEmployeeCost(ctx, row);
    // The hourly cost of the employee lands in both cost fields.
    EXPECT_EQ(row[rg_kp], 31);
    EXPECT_EQ(row[rg_kpu], 31);
}

TEST_F(HourEntry, AChangedRegistrationGoesBackWholeButNotOverADeletion)
{
    db::Row row = store("00000001", "08:00", "04:00");
    // Read before the colleague's change is saved, so mine does not know about the note.
    db::Row mine = *ctx.db.find(f_rgpx::table, row.id());
    db::Row theirs = mine;
    theirs.set(rg_info, "van een collega");
    ctx.db.save(theirs);
    mine.set(rg_bw, "09:00");
    EXPECT_TRUE(saveRegistration(ctx, mine, false));
    const db::Row stored = *ctx.db.find(f_rgpx::table, row.id());
    // The whole row is written, not just the changed begin time, so the empty note in mine
    // replaces the colleague's text.
    EXPECT_EQ(stored[rg_bw] + '|' + stored[rg_info], "09:00|") << "last writer wins";

    removeRegistration(ctx, row.id());
    // The row is gone, so saving it as an existing one reports failure and must not insert it
    // again, as the count below confirms.
    EXPECT_FALSE(saveRegistration(ctx, mine, false));
    EXPECT_EQ(ctx.db.count(db::Query(f_rgpx::table)), 0);
}

TEST(ClockText, HoursAndMinutesPaddedAsTheBoxIsLeft)
{
    // Each side of the colon is padded to two digits, so 8:5 becomes 08:05. A blank time turns
    // into 00:00 unless keepBlank is set, which has no effect on a time that was typed. Nothing is
    // checked against the clock: 25:70 comes back unchanged.
    for (const auto& [typed, keepBlank, left] : {std::tuple{"8:5", false, "08:05"},
                                                 {" 8:05", false, "08:05"},
                                                 {"  :  ", false, "00:00"},
                                                 {"", false, "00:00"},
                                                 {"  :  ", true, "  :  "},
                                                 {"25:70", false, "25:70"},
                                                 {"17:3", true, "17:03"}})
        EXPECT_EQ(clockText(typed, keepBlank), left) << typed;
}

} // namespace
} // namespace orbelin::test
