#include "core/permissions.h"
#include "core/user_properties.h"
#include "platform/files/whole_file.h"
#include "schema/f_sysvar.h"
#include "schema/permis.h"
#include "schema/proper.h"
#include "support/firm/firm.h"

#include <thread>

namespace orbelin::test {

using SettingsTest = FirmTest;

TEST_F(SettingsTest, ChangesOfTwoUsersBothSurvive)
{
    TestUser bob(firm);
    ctx.ms.ms_fnaam = " Élektro 100%0A\r\nMS_BTW1=N:99";
    ctx.ms.ms_btw1 = 5.5_d;
    ctx.sysvar.krediet = 2500.75_d;
    ctx.sysvar.babelway_datefrom = QDate(2026, 2, 1);
    bob.ms.ms_samart = false;
    bob.ms.ms_herrekdec = -2;
    bob.sysvar.updvoor = false;
    for (TestUser* each : {&user, &bob}) {
        each->ms.save(each->appl.progdir);
        each->sysvar.save(each->ctx);
    }

    firm.clock.advanceDays(30);
    TestUser next(firm, "CIS");
    next.sysvar.load(next.ctx);
    EXPECT_EQ(next.ms.ms_fnaam, ctx.ms.ms_fnaam);
    EXPECT_EQ(next.ms.ms_btw1, 5.5_d);
    EXPECT_FALSE(next.ms.ms_samart);
    EXPECT_EQ(next.ms.ms_herrekdec, -2);
    EXPECT_EQ(next.ms.ms_eersteweek, ctx.ms.ms_eersteweek);
    EXPECT_EQ(next.sysvar.krediet, 2500.75_d);
    EXPECT_EQ(next.sysvar.babelway_datefrom, QDate(2026, 2, 1));
    EXPECT_FALSE(next.sysvar.updvoor);
}

TEST(GlobalSettingsFile, SavesAtTheSameMomentKeepEachOthersChanges)
{
    const QTemporaryDir dossier;
    const auto saveOften = [&](GlobalSettings& settings, auto change) {
        for (int round = 1; round <= 40; ++round) {
            change(settings, round);
            settings.save(dossier.path());
        }
    };
    GlobalSettings ann;
    GlobalSettings bob;
    std::thread first(saveOften, std::ref(ann), [](GlobalSettings& s, int round) { s.ms_kom = round; });
    std::thread second(saveOften, std::ref(bob), [](GlobalSettings& s, int round) { s.ms_klcop = round; });
    first.join();
    second.join();

    GlobalSettings next;
    next.load(dossier.path());
    EXPECT_EQ(next.ms_kom, 40);
    EXPECT_EQ(next.ms_klcop, 40);
}

TEST_F(SettingsTest, DamagedLinesLeaveTheirDefaultsAndListsFollowTheFile)
{
    const QString file = ctx.appl.progdir + "/MS_SYS";
    writeFile(file, "MS_BTW1=N:21\r\nMS_BTW3=N:6\nMS_PRTDEC=C:drie\nMS_KLCOP=N:x\nrommel\nMS_TAAL=C:\n"
                    "MS_PGKOMS4=C:Installateur\nMS_LATER=C:blijft\n");
    ctx.appl.taal = "F";
    DefPublic(ctx);

    EXPECT_EQ(ctx.ms.ms_prtdec, 2);
    EXPECT_EQ(ctx.ms.ms_klcop, 2);
    EXPECT_EQ(ctx.appl.taal, "N");
    ASSERT_EQ(ctx.ms.tbtw.size(), 12u);
    EXPECT_EQ(ctx.ms.tbtw[1].caption + '|' + ctx.ms.tbtw[1].code, "6.00 %       |3");
    EXPECT_EQ(ctx.ms.tpgk.size(), 1u);
    EXPECT_EQ(ctx.ms.tpgk.captionOf("4"), "Installateur");

    ctx.ms.save(ctx.appl.progdir);
    EXPECT_TRUE(readFile(file).contains("MS_LATER=C:blijft"));
}

TEST_F(SettingsTest, LoadDropsUnsavedChangesButNotTheLoginFlags)
{
    ctx.sysvar.decimalen_aantal = 3;
    ctx.sysvar.minmarge = true;
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar.decimalen_aantal, 2);
    EXPECT_TRUE(ctx.sysvar.minmarge);

    for (const int decimals : {3, 2}) {
        ctx.sysvar.decimalen_aantal = decimals;
        ctx.sysvar.save(ctx);
        EXPECT_EQ(ctx.db.lookup(f_sysvar::tag::code, {"DECIMALEN_AANTAL"}, f_sysvar::sv_valuen), decimals);
    }
}

TEST_F(SettingsTest, PersonalSettingsHaveTheirOwnRowsWithoutFallBack)
{
    ctx.sysvar._messagetype = 2;
    ctx.sysvar.save(ctx);

    ctx.appl.userproperties = true;
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar._messagetype, 1);
    ctx.sysvar._messagetype = 3;
    ctx.sysvar.__screen_picture = "logo.png  ";
    ctx.sysvar.save(ctx);

    TestUser bob(firm);
    bob.appl.userproperties = true;
    bob.appl.machine = ctx.appl.machine;
    bob.sysvar.load(bob.ctx);
    EXPECT_EQ(bob.sysvar._messagetype, 1);
    EXPECT_EQ(bob.sysvar.__screen_picture, "logo.png");

    ctx.appl.machine = "ELDERS";
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar._messagetype, 3);
    EXPECT_EQ(ctx.sysvar.__screen_picture, "");
}

TEST_F(SettingsTest, APersonalSettingWaitsForTheLogin)
{
    ctx.sysvar._messagetype = 2;
    ctx.sysvar.save(ctx);

    ctx.appl.userproperties = true;
    ctx.appl.user = "";
    ctx.sysvar._messagetype = 3;
    ctx.sysvar.save(ctx);
    EXPECT_EQ(ctx.db.count(db::Query(f_sysvar::table).where(f_sysvar::sv_code == "_MESSAGETYPE")), 1);
    EXPECT_EQ(ctx.db.lookup(f_sysvar::tag::code, {"_MESSAGETYPE"}, f_sysvar::sv_valuen), 2);
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar._messagetype, 1) << "nor is the dossier's row read for it";
}

TEST_F(SettingsTest, PasswordsAreStoredSealedAndOlderOnesReadUntilTheUpdateSealsThem)
{
    using namespace f_sysvar;
    ctx.db.insert(db::Row(table).set(sv_code, "OFPASW").set(sv_valuec, "oud"));
    ctx.sysvar.ftppw = "geheim";
    ctx.sysvar.save(ctx);
    EXPECT_FALSE(ctx.db.lookup(tag::code, {"FTPPW"}, sv_valuec).contains("geheim"));

    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar.ftppw, "geheim");
    EXPECT_EQ(ctx.sysvar.ofpasw, "oud");

    // The structure update seals what is still in the clear, once, the other settings left as they are.
    ctx.db.insert(db::Row(table).set(sv_code, "EMAIL_CDO_PASSWORD").set(sv_user, "ANN").set(sv_valuec, "zijne"));
    ctx.db.insert(db::Row(table).set(sv_code, "EMAIL_CDO_USER").set(sv_valuec, "ann@maes.be"));
    const QString sealed = ctx.db.lookup(tag::code, {"FTPPW"}, sv_valuec);
    EXPECT_EQ(KivSysvar::sealClearPasswords(ctx.db, ctx.appl.progdir), 2);
    EXPECT_EQ(KivSysvar::sealClearPasswords(ctx.db, ctx.appl.progdir), 0);
    EXPECT_NE(ctx.db.lookup(tag::code, {"OFPASW"}, sv_valuec), "oud");
    EXPECT_NE(ctx.db.lookup(tag::setting, {"EMAIL_CDO_PASSWORD", "ANN", ""}, sv_valuec), "zijne");
    EXPECT_EQ(ctx.db.lookup(tag::code, {"FTPPW"}, sv_valuec), sealed) << "one sealed before is not sealed again";
    EXPECT_EQ(ctx.db.lookup(tag::code, {"EMAIL_CDO_USER"}, sv_valuec), "ann@maes.be");
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.sysvar.ofpasw, "oud");
    EXPECT_EQ(ctx.sysvar.ftppw, "geheim");
}

TEST_F(SettingsTest, InterestCategoriesKeepTheirPositions)
{
    const QString file = ctx.appl.progdir + "/intresses.txt";
    writeFile(file, "Domotica\r\n\r\nZonnepanelen");
    ctx.sysvar.load(ctx);
    ctx.sysvar.save(ctx);
    EXPECT_TRUE(readFile(file).endsWith("Zonnepanelen")) << "an unchanged list is not written";

    ctx.appl.tIntresses[1] = "Café";
    ctx.sysvar.save(ctx);
    ctx.sysvar.load(ctx);
    EXPECT_EQ(ctx.appl.tIntresses.mid(0, 4), (QStringList{"Domotica", "Café", "Zonnepanelen", ""}));
}

TEST_F(SettingsTest, RemembersSmallValues)
{
    EXPECT_EQ(userproperty_read(ctx, "Width", "klanten.grid"), "-1");
    userproperty_write(ctx, "Width", "80", "klanten.grid");
    userproperty_write(ctx, "WIDTH", "120", " Klanten.Grid");
    EXPECT_EQ(userproperty_read(ctx, "width", "KLANTEN.GRID"), "120");

    for (const bool expected : {true, false}) {
        writeprop(ctx, "KLANTEN.NAAM", "_VERPLICHT", false);
        EXPECT_EQ(ctx.db.lookup(proper::tag::code, {"KLANTEN.NAAM", "_VERPLICHT"}, proper::prop_logval), expected);
    }

    RegSet(ctx, "SRLANGESLEUTEL", "ANN", "3");
    EXPECT_EQ(RegRead(ctx, "SRLANGESLEUTEL", "ANN"), "3");
    EXPECT_EQ(RegRead(ctx, "SRLANGESLEUTEL", "BOB"), "");
    ctx.appl.sys_register = false;
    EXPECT_EQ(RegRead(ctx, "SRLANGESLEUTEL", "ANN"), "");

    MachineRegisterKey(ctx, "POORT1", "COM3");
    EXPECT_EQ(MachineRegisterKey(ctx, "POORT"), "COM3");
    ctx.appl.machine = "ELDERS";
    EXPECT_EQ(MachineRegisterKey(ctx, "POORT"), "");
}

TEST_F(SettingsTest, ModuleRightsAreGrantedUnlessARowSaysOtherwise)
{
    using namespace permis;
    ctx.db.insert(db::Row(table).set(per_code, "COMMAND").set(per_user, "ANN").set(per_actief, true));
    EXPECT_TRUE(PerUser(ctx, "ANN", "COMMAND"));
    EXPECT_FALSE(PerUser(ctx, "ANN", "COMMAND", true));
    EXPECT_TRUE(PerUser(ctx, "AN", "COMMAND", true));
    ctx.appl.kiv = true;
    EXPECT_TRUE(PerUser(ctx, "ANN", "COMMAND", true));
}

TEST_F(SettingsTest, DossierOpensItsDatabaseAndKeepsNoPassword)
{
    RegSet(ctx, "STARTFAV", "ANN", "1");
    const auto database = firm.dossier().open();
    Context other(*database, ctx.appl, ctx.sysvar, ctx.ms, ctx.clock, ctx.prompt);
    EXPECT_EQ(RegRead(other, "STARTFAV", "ANN"), "1");

    for (const char* connection : {"host=srv password = x", "postgresql://ann:x@srv/firma"})
        EXPECT_THROW(firm.dossier().usePostgres(connection), FileError) << connection;
}

} // namespace orbelin::test
