/*
 * Starts weighing cycles on a weighbridge object and reads back what each start left in memory.
 * The tests set registers, weights and coils straight in the bridge's arrays, put badges, vehicles
 * and trailers in the firm's database, and then call the cycle, badge and tag methods. Results are
 * read from rows of Cyclussen, tsCyclussen and tTags, and notices from the prompt. Settings and
 * the clock are shared through ctx, so a setting changed halfway through a test holds for the
 * steps after it.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "devices/weighbridge.h"
#include "platform/db/database.h"
#include "schema/badges.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class WeighingCycleTest : public EmptyFirmTest {
protected:
    WeighingCycleTest()
    {
        // The clock stands at 10:30 until a test advances it, which makes the badge interval and
        // the tag timeouts exact.
        ctx.clock.fix(QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        ctx.appl.taal = "N";
        // A zero band of 20 for addresses 1 to 9: a weight of -20 still counts as an empty bridge,
        // 21 does not.
        for (int a = 1; a <= 9; ++a)
            gse.Regs[a].AD_NulGewicht = 20;
    }

    // State 0 passes the badge check and 1 is refused as not active. Leaving out the last date and
    // time stores a badge without an earlier weighing.
    void badge(const QString& number, const QString& language, int state, QDate lastDate = {},
               const QString& lastTime = {})
    {
        ctx.db.insert(db::Row(badges::table)
                          .set(badges::bd_nr, number)
                          .set(badges::bd_taal, language)
                          .set(badges::bd_toestand, state)
                          .set(badges::bd_weegdat, lastDate)
                          .set(badges::bd_weeguur, lastTime));
    }
    void vehicle(const QString& plate, const QString& type, const QString& tag)
    {
        ctx.db.insert(
            db::Row(tarra::table).set(tarra::tar_nrplaat, plate).set(tarra::tar_type, type).set(tarra::tar_tag, tag));
    }
    void trailer(const QString& code, const QString& tag)
    {
        ctx.db.insert(
            db::Row(tarra_oplegger::table).set(tarra_oplegger::to_code, code).set(tarra_oplegger::to_tag, tag));
    }
    // Sets the coil directly in memory, without a message from an indicator.
    void coilOn(int address, int coil) { gse.Coils[address][coil] = true; }

    // The order matters: members are built from top to bottom, bridge needs host, and gse refers
    // into bridge.
    TestHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
};

TEST_F(WeighingCycleTest, PushButtonsStartOnAFreeBridgeOrWithoutTheZeroCheck)
{
    // With this flag the 4 from the register reaches column 4 of row 2 on PB2; row 1 has no such
    // setting and keeps the 7 it already held.
    gse.Regs[2].ad_ipGseDK2 = true;
    gse.Regs[2].AD_IpGSE2 = 4;
    gse.Cyclussen[1][4] = 7;

    gse.cyclus(1, "PB1");
    const auto& one = gse.Cyclussen[1];
    EXPECT_EQ(one[1], true);
    EXPECT_EQ(one[2], "I");
    EXPECT_EQ(one[3], "1");
    // Column 5 depends on what starts the cycle: 1 for PB1, 11 for PB2, and 3 for a badge reader
    // in a later test.
    EXPECT_EQ(one[5], 1);
    EXPECT_EQ(one[4], 7) << "a plain push-button start leaves the message indicator";
    EXPECT_EQ(one[6], "");
    EXPECT_EQ(one[7], false);
    EXPECT_EQ(one[9], 0);
    EXPECT_EQ(one[11], "N");
    EXPECT_EQ(one[16], 0);

    gse.cyclus(2, "PB2");
    EXPECT_EQ(gse.Cyclussen[2][2], "U");
    EXPECT_EQ(gse.Cyclussen[2][3], "2");
    EXPECT_EQ(gse.Cyclussen[2][5], 11);
    EXPECT_EQ(gse.Cyclussen[2][4], 4);

    // A vehicle on the bridge: the zero check refuses, and without it the button starts.
    gse.Weight[3].weight = 21;
    ctx.sysvar.controlenul = true;
    gse.cyclus(3, "PB1");
    EXPECT_EQ(gse.Cyclussen[3][1], false);
    gse.Weight[3].weight = -20;
    gse.cyclus(3, "PB1");
    EXPECT_EQ(gse.Cyclussen[3][1], true) << "within the zero band counts as free";
    gse.Weight[4].weight = 500;
    ctx.sysvar.controlenul = false;
    gse.cyclus(4, "PB2");
    EXPECT_EQ(gse.Cyclussen[4][1], true);

    // An unknown device starts nothing and gives no notice. Addresses 0 and 10 lie outside 1 to 9
    // and give one notice each, so exactly two are expected.
    gse.cyclus(5, "XX");
    EXPECT_EQ(gse.Cyclussen[5][1], false);
    gse.cyclus(0, "PB1");
    gse.tscyclus(10, "TDSP");
    EXPECT_THAT(prompt.notices, testing::ElementsAre("Ongeldig slave address (cyclus)",
                                                     "Ongeldig slave address (TouchDisplay Cyclus)"));
}

TEST_F(WeighingCycleTest, AnOpenBarrierStopsEveryStartWhenBothBarriersAreWatched)
{
    // A known badge in state 0, so that BD1 is not turned away for the badge itself.
    badge("1234", "N", 0);
    ctx.sysvar.controlebarsclosed = true;
    gse.Weight[1].weight = 900;
    gse.Regs[1].AD_iStBar1 = "5";
    gse.Regs[1].AD_iStBar2 = "6";
    // Only the second barrier's coil is on, so one open barrier is enough to refuse.
    coilOn(1, 6);
    for (const QString device : {"PB1", "PB2", "BD1", "TS1"}) {
        gse.cyclus(1, device, 1, "I", "1234");
        EXPECT_EQ(gse.Cyclussen[1][1], false) << device.toStdString();
    }
    // With one barrier not set up the test is skipped.
    gse.Regs[1].AD_iStBar1.clear();
    // Coil 6 is still on, yet the start goes through because the first barrier has no coil number.
    gse.cyclus(1, "PB1");
    EXPECT_EQ(gse.Cyclussen[1][1], true);
}

TEST_F(WeighingCycleTest, ABadgeStartsACycleAndClearsItsReader)
{
    badge("1234", "F", 0);
    // For a badge the zero check works the other way round: 12000 on the bridge lets BD2 start,
    // where a push button needs the bridge free.
    ctx.sysvar.controlenul = true;
    gse.Weight[3].weight = 12000;
    // The arguments land in the row: U in column 2, 5 in column 4, the badge in column 6. The
    // digit of BD2 picks reader 2, whose request then holds CLR.
    gse.cyclus(3, "BD2", 5, "U", "1234");
    const auto& row = gse.Cyclussen[3];
    EXPECT_EQ(row[1], true);
    EXPECT_EQ(row[2], "U");
    EXPECT_EQ(row[3], "");
    EXPECT_EQ(row[4], 5);
    EXPECT_EQ(row[5], 3);
    EXPECT_EQ(row[6], "1234");
    EXPECT_EQ(row[7], "B2");
    EXPECT_EQ(bridge.Badge.Requests[2].code, "CLR");

    // An unknown badge starts nothing and leaves a line in the log.
    gse.cyclus(4, "BD1", 1, "I", "9999");
    EXPECT_EQ(gse.Cyclussen[4][1], false);
    ASSERT_EQ(gse.messagecount, 1);
    EXPECT_EQ(gse.Messages[0].text, "cyclus error");
    EXPECT_TRUE(bridge.Badge.Requests[1].isFree());

    // A touch screen makes no badge or zero check.
    gse.cyclus(5, "TS", 9, "I", "777");
    EXPECT_EQ(gse.Cyclussen[5][1], true);
    EXPECT_EQ(gse.Cyclussen[5][4], 1);
    EXPECT_EQ(gse.Cyclussen[5][7], "T");
    EXPECT_TRUE(gse.BadgeTouchScreen);
    EXPECT_FALSE(gse.WaitUpdateRecord);
}

TEST_F(WeighingCycleTest, TheBadgeCheckRefusesWithTheHoldersLanguage)
{
    badge("FREE", "F", 1);
    // It is 10:30 and the interval is 15 minutes: 10:20 is 10 minutes ago and refused, 10:14 is 16
    // minutes ago and accepted. YESTERDAY has the same 10:20 a day earlier, so the date must count
    // as well as the time.
    badge("RECENT", "E", 0, QDate(2026, 6, 15), "10:20");
    badge("YESTERDAY", "E", 0, QDate(2026, 6, 14), "10:20");
    badge("OLDER", "E", 0, QDate(2026, 6, 15), "10:14");
    ctx.sysvar.badgeinterval = 15;
    gse.Weight[1].weight = 5000;

    struct Case {
        QString badge;
        bool accepted;
        QString message;
    };
    for (const Case& c : {Case{"FREE", false, "Badge non actif"}, Case{"RECENT", false, "Badge used again too soon"},
                          Case{"YESTERDAY", true, ""}, Case{"OLDER", true, ""}, Case{"NONE", false, ""}}) {
        // Starting from "old" shows that badge_ok empties the text itself when it has nothing to
        // say.
        QString message = "old";
        EXPECT_EQ(gse.badge_ok(c.badge, 1, &message), c.accepted) << c.badge.toStdString();
        EXPECT_EQ(message, c.message) << c.badge.toStdString();
    }
    // An interval of 0 switches the check off, so the badge refused above now passes.
    ctx.sysvar.badgeinterval = 0;
    EXPECT_TRUE(gse.badge_ok("RECENT", 1));

    // A badge-reader cycle needs a vehicle on the bridge when the zero check is on.
    ctx.sysvar.controlenul = true;
    gse.Weight[1].weight = 0;
    QString message = "old";
    EXPECT_FALSE(gse.badge_ok("YESTERDAY", 1, &message));
    EXPECT_EQ(message, "");
}

TEST_F(WeighingCycleTest, ATerminalCycleStartsOnce)
{
    gse.tscyclus(2, "BD7", "4711");
    EXPECT_EQ(gse.tsCyclussen[2][1], true);
    EXPECT_EQ(gse.tsCyclussen[2][2], "4711");
    EXPECT_EQ(gse.tsCyclussen[2][3], 1);
    // Moving the row on to 4 by hand shows that a second start leaves a running cycle alone.
    gse.tsCyclussen[2][3] = 4;
    gse.tscyclus(2, "TDSP");
    EXPECT_EQ(gse.tsCyclussen[2][2], "4711");
    EXPECT_EQ(gse.tsCyclussen[2][3], 4);
    // Without a badge number the row gets 999999 instead.
    gse.tscyclus(3, "TDSP");
    EXPECT_EQ(gse.tsCyclussen[3][2], "999999");
}

TEST_F(WeighingCycleTest, TagsJoinATrailerToItsTractorWithinItsTime)
{
    // Two limits in seconds: a row counts for 300, but a trailer must follow its tractor within
    // 120.
    ctx.sysvar.tagreader_timeout = 300;
    ctx.sysvar.tagreader_timeout_oplegger = 120;
    vehicle("1-ABC-123", "T", "E200A1");
    vehicle("1-LOR-999", "V", "E200B2");
    vehicle("1-NOTAG-00", "V", "");
    trailer("OPL-7", "E300C3");

    gse.addtag(1, "E200A1");
    EXPECT_EQ(gse.tTags[1].plate, "1-ABC-123");
    EXPECT_EQ(gse.get_taginfo(1, 1), "") << "a tractor without its trailer is no plate for a cycle";
    // 60 seconds is within the 120, so the trailer joins. The label keeps 10:30:00, the time of
    // the tractor's tag.
    ctx.clock.advanceSeconds(60);
    gse.addtag(1, "E300C3");
    EXPECT_EQ(gse.tTags[1].trailerCode, "OPL-7");
    EXPECT_EQ(gse.get_taginfo(1, 1), "1-ABC-123");
    EXPECT_EQ(gse.get_taginfo(1, 2), "OPL-7");
    EXPECT_EQ(host.labels.last(), std::pair(2, QString("TagReader 1 : 1-ABC-123 + OPL-7 (10:30:00)")));

    // Too late for the trailer: the reader's row is cleared.
    gse.addtag(2, "E200A1");
    ctx.clock.advanceSeconds(180);
    gse.addtag(2, "E300C3");
    EXPECT_EQ(gse.tTags[2].type, "");
    EXPECT_FALSE(gse.tTags[2].when.isValid());

    // A trailer behind a lorry clears it; a tag read as far as the shorter one reaches finds the lorry.
    gse.addtag(3, "E200B2XYZ");
    EXPECT_EQ(gse.tTags[3].plate, "1-LOR-999");
    EXPECT_EQ(gse.get_taginfo(3, 1), "1-LOR-999");
    gse.addtag(3, "E300C3");
    EXPECT_EQ(gse.tTags[3].plate, "");

    // A vehicle stored without a tag matches no tag read; an unknown tag clears the row.
    gse.addtag(4, "E200B2");
    // Were the empty tag of 1-NOTAG-00 compared over its own length, zero characters would match
    // and Q would find that vehicle.
    gse.addtag(4, "Q");
    EXPECT_EQ(gse.tTags[4].plate, "");
    gse.addtag(4, "E200B2");
    gse.addtag(4, "");
    EXPECT_EQ(gse.tTags[4].plate, "1-LOR-999") << "an empty tag registers nothing";

    // Expired: nothing, and the clear flag clears all the same.
    ctx.clock.advanceSeconds(301);
    EXPECT_EQ(gse.get_taginfo(4, 1, true), "");
    EXPECT_EQ(gse.tTags[4].plate, "");
    EXPECT_EQ(gse.get_taginfo(4, 3), "");
    gse.addtag(9, "E200B2");
    EXPECT_EQ(gse.get_taginfo(9, 1), "") << "no fifth reader";
    EXPECT_EQ(host.labels.last().second, "TagReader 1 : 1-ABC-123 + OPL-7 (10:30:00)");
    // The clock has moved 60 + 180 + 301 = 541 seconds, hence 10:39:01. Reader 1 stays in the
    // label although its tag is older than 300 seconds, because its row was never cleared.
    gse.addtag(2, "E200B2");
    EXPECT_EQ(host.labels.last().second,
              "TagReader 1 : 1-ABC-123 + OPL-7 (10:30:00)\r\nTagReader 2 : 1-LOR-999 (10:39:01)");
}

TEST_F(WeighingCycleTest, TicketsPerKindFallBackOnTheGeneralNumber)
{
    ctx.sysvar.aanttickets = 2;
    ctx.sysvar.ataanvoer = 3;
    ctx.sysvar.atafvoer = 0;
    ctx.sysvar.atintern = 1;
    ctx.sysvar.atderden = 4;
    // Kind 2 has 0 of its own and kinds 5 and 0 have no setting, so these three get the general 2.
    // The other numbers all differ, so a mixed-up kind would show.
    for (const auto& [kind, tickets] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 4}, {5, 2}, {0, 2}})
        EXPECT_EQ(gse.aanttickman(kind), tickets) << kind;
}

} // namespace
} // namespace orbelin::test
