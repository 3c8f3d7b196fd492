/*
 * Tests what the program settles around its start: the settings in kiv.ini, the dossier to
 * propose, the guard against a second instance and the values of the day. The first two need only
 * a text or a list, the guard needs the event loop, and the day values need the firm's database.
 */
#include "app/day_values.h"
#include "app/instance_guard.h"
#include "app/start_settings.h"
#include "core/forms/dossier_screen.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/f_logpx.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

// The folder goes when this returns, so the settings must hold all they need by then.
StartSettings settingsOf(const QByteArray& lines)
{
    QTemporaryDir folder;
    writeFile(folder.path() + "/kiv.ini", lines);
    return readStartSettings(folder.path());
}

// The keys follow different rules. FASTLOGIN is on even with the value NO, and REPAIR is on unless
// told no, for which NOPE is enough. REPAIRING also counts as REPAIR, whereas DIRX does not count
// as DIR, nor does usermenu replace user.
TEST(StartSettings, KeysOfTheFirstReading)
{
    EXPECT_TRUE(settingsOf("FASTLOGIN=NO\r\n").fastlogin);
    EXPECT_FALSE(settingsOf("REPAIR=NOPE\r\n").repair);
    EXPECT_TRUE(settingsOf("REPAIR=yes\r\n").repair);
    EXPECT_FALSE(settingsOf("REPAIRING=no\r\n").repair);
    EXPECT_EQ(settingsOf("dir = c:\\data\r\n").dir, "C:\\DATA");
    EXPECT_EQ(settingsOf("user=magazijn\r\nusermenu=extra\r\n").user, "MAGAZIJN");

    const StartSettings untouched = settingsOf("DIRX=elsewhere\r\nDIR\r\n");
    EXPECT_TRUE(untouched.dir.isEmpty());
    EXPECT_FALSE(untouched.fastlogin);
    EXPECT_TRUE(untouched.repair);
    EXPECT_TRUE(readStartSettings("/no/such/folder").repair);
}

// The result is an index into the list: the first dossier other than BASE.DOS, BASE.DOS itself if
// it stands alone, and -1 for an empty list.
TEST(DossierChoice, TheModelDossierIsPassedBy)
{
    EXPECT_EQ(DossierScreen::proposed({"A.DOS", "BASE.DOS"}), 0);
    EXPECT_EQ(DossierScreen::proposed({"BASE.DOS", "B.DOS"}), 1);
    EXPECT_EQ(DossierScreen::proposed({"BASE.DOS"}), 0);
    EXPECT_EQ(DossierScreen::proposed({}), -1);
}

TEST(InstanceGuard, OneProgramForEachFirmName)
{
    EXPECT_EQ(InstanceGuard::nameOf("KIV Orbelin - ACME BV"), "KIVOrbelin-ACMEBV");
    int raised = 0;
    InstanceGuard first([&raised] { ++raised; });
    InstanceGuard second([] {});
    InstanceGuard other([] {});
    ASSERT_TRUE(first.claim("KIV Orbelin - ACME BV"));
    // Blanks drop out of the name, so "ACMEBV" and "ACME BV" claim the same one and the second
    // claim fails.
    EXPECT_FALSE(second.claim("KIV Orbelin - ACMEBV"));
    EXPECT_TRUE(other.claim("KIV Orbelin - ACME"));
    // The first guard hears of the refused claim through the event loop, so events are processed
    // until it does, in at most 50 rounds of up to 20 ms.
    for (int wait = 0; wait < 50 && raised == 0; ++wait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raised, 1);
}

class DayValuesTest : public FirmTest {
protected:
    // Copper goes into log_zil9 as well, so one number checks both columns. The arrays count from
    // 0: log_zil9 is tdzil[8] and log_flx3 is tdflex[2].
    void day(QDate date, Decimal copper, Decimal flex3)
    {
        using namespace f_logpx;
        ctx.db.insert(
            db::Row(table).set(log_dat, date).set(log_koper, copper).set(log_flx3, flex3).set(log_zil9, copper));
    }
};

// Days are added from the weakest choice to the strongest, so each new row must displace the
// answer before it: 7 from yesterday, 9 from tomorrow, 8 from today.
TEST_F(DayValuesTest, TodayElseTheNextDayElseTheLast)
{
    EXPECT_EQ(LeesTabs(ctx).dag_koper, Decimal());
    EXPECT_EQ(LeesTabs(ctx).tdflex[2], Decimal(1));

    const QDate today = ctx.clock.today();
    day(today.addDays(-1), Decimal(7), Decimal(0));
    EXPECT_EQ(LeesTabs(ctx).dag_koper, Decimal(7)) << "only earlier days: the last one";
    day(today.addDays(1), Decimal(9), Decimal(0));
    const DayValues tomorrow = LeesTabs(ctx);
    EXPECT_EQ(tomorrow.dag_koper, Decimal(9));
    EXPECT_EQ(tomorrow.tdzil[8], Decimal(9));
    EXPECT_EQ(tomorrow.tdflex[2], Decimal(1)) << "a flex of 0 counts as 1";
    day(today, Decimal(8), Decimal(3));
    EXPECT_EQ(LeesTabs(ctx).dag_koper, Decimal(8));
    EXPECT_EQ(LeesTabs(ctx).tdflex[2], Decimal(3));
}

} // namespace
} // namespace orbelin::test
