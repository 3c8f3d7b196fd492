/*
 * Checks how a dossier is brought up to the program's definitions, how user groups get their
 * rights on a form, and how rows with suspect keys are found. The version stamp ties the update
 * tests together: it is read from Meta.ID in the program folder, compared with the stamp kept for
 * the dossier, and stored once the structure update has run to its end. The sealing of clear
 * passwords is part of the same update and has to succeed before the stamp is written. The key
 * tests plant bad rows, read back the reasons reported for them and, where an index would refuse
 * such rows, work inside a bulk load that is rolled back.
 */
#include "core/appl.h"
#include "core/definitions.h"
#include "core/dossier.h"
#include "core/forms/form_rights.h"
#include "core/forms/repair.h"
#include "core/forms/update_meta.h"
#include "core/session_files.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/secret_box.h"
#include "schema/f_sysvar.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "support/firm/firm.h"
#include "support/forms/form_test.h"

#include <QDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

// The program's stamp has to be strictly newer: equal stamps are not due. An empty dossier stamp
// counts as older than a filled one, while an empty program stamp makes nothing due, even when the
// dossier has none either.
TEST(Definitions, WhenTheProgramBringsANewerVersion)
{
    for (const auto& [program, dossier, due] : {std::tuple{"2027-01-04T08:00:00", "2026-12-01T10:00:00", true},
                                                {"2026-12-01T10:00:00", "2027-01-04T08:00:00", false},
                                                {"2026-12-01T10:00:00", "2026-12-01T10:00:00", false},
                                                {"2026-12-01T10:00:00", "", true},
                                                {"", "2026-12-01T10:00:00", false},
                                                {"", "", false}})
        EXPECT_EQ(definitions::isDue(program, dossier), due) << program << " " << dossier;
}

class DefinitionsTest : public FirmTest {
protected:
    // The tests write Meta/Meta.ID straight away, so its folder has to be there before the first
    // writeFile.
    DefinitionsTest() { QDir(program()).mkpath("Meta"); }

    QString program() const { return firm.programFolder(); }
    QString dossier() const { return firm.dossier().folder(); }
};

TEST_F(DefinitionsTest, TheVersionIsStoredWithTheStructureAndNotBefore)
{
    // The stamp ends in a line break here, yet it compares equal to the bare text further on, so
    // reading the version has to strip it.
    writeFile(program() + "/Meta/Meta.ID", "2030-01-01T00:00:00\r\n");
    QDir(program()).mkpath("Meta/Reports");
    writeFile(program() + "/Meta/Reports/factuur.json", "{}");
    // The starting stamp is read rather than assumed, so the checks below hold whatever version
    // the fixture's dossier begins with.
    const QString before = definitions::dossierVersion(ctx.db, dossier());

    // The contents of Meta land directly under the dossier: Meta/Reports/factuur.json becomes
    // Reports/factuur.json. The stamp stays as it was, so an update that stops after the copy is
    // still due.
    definitions::copyInto(program(), dossier(), false);
    EXPECT_TRUE(QFile::exists(dossier() + "/Reports/factuur.json"));
    EXPECT_EQ(definitions::dossierVersion(ctx.db, dossier()), before) << "copying the files is not the update";

    // The progress callback doubles as a way to break off: an exception thrown at the third table
    // leaves updateStructure unhandled, as if the run had died there. The stamp must still be the
    // old one, or the half-done structure would pass for finished.
    EXPECT_THROW(definitions::updateStructure(ctx.db, dossier(), "2030-01-01T00:00:00",
                                              [](const definitions::TableProgress& step) {
                                                  if (step.position == 3)
                                                      throw std::runtime_error("killed");
                                              }),
                 std::runtime_error);
    EXPECT_EQ(definitions::dossierVersion(ctx.db, dossier()), before) << "a broken update leaves the version";

    int tables = 0;
    // The same call is repeated on the dossier that was left half updated, so the update must be
    // able to start over. Each step carries the total in count, and the last one seen is kept.
    definitions::updateStructure(ctx.db, dossier(), "2030-01-01T00:00:00",
                                 [&tables](const auto& step) { tables = step.count; });
    EXPECT_EQ(definitions::dossierVersion(ctx.db, dossier()), "2030-01-01T00:00:00");
    // A low bound rather than an exact number: it catches a run that covers few tables without
    // failing whenever a table is added.
    EXPECT_GT(tables, 50);
    // The two stamps now match, so the next comparison finds nothing to do.
    EXPECT_FALSE(
        definitions::isDue(definitions::programVersion(program()), definitions::dossierVersion(ctx.db, dossier())));
}

TEST_F(DefinitionsTest, AFailedCopyIsReported)
{
    writeFile(program() + "/Meta/Meta.ID", "2030-01-01T00:00:00\r\n");
    QDir(program()).mkpath("Meta/Menu");
    writeFile(program() + "/Meta/Menu/menu.txt", "x");
    // A plain file takes the name of a folder that the copy needs. The folder cannot be made, and
    // copyInto has to raise FileError instead of carrying on with part of the files.
    writeFile(dossier() + "/Prog", "a file where the folder belongs");
    EXPECT_THROW(definitions::copyInto(program(), dossier(), false), FileError);
}

class FormRightsTest : public FirmTest {
protected:
    FormRightsTest()
    {
        using namespace usergrp;
        // An empty expression selects every row. Clearing the groups first leaves exactly two, so
        // the tests can rely on index 0 for MAGAZIJN and index 1 for VERKOOP.
        ctx.db.remove(usergrp::table, db::Expr());
        ctx.db.insert(db::Row(usergrp::table).set(ug_code, "MAGAZIJN").set(ug_defopen, true).set(ug_defedit, true));
        ctx.db.insert(db::Row(usergrp::table).set(ug_code, "VERKOOP").set(ug_defopen, true));
        using namespace proper;
        // Just VERKOOP gets a stored row for this form. It grants add, which the group's own
        // defaults do not mention, so the test can tell which source was used.
        ctx.db.insert(db::Row(proper::table)
                          .set(prop_name, "KLANTEN")
                          .set(prop_code, "VERKOOP")
                          .set(prop_open, true)
                          .set(prop_add, true));
    }
};

TEST_F(FormRightsTest, StoredRightsElseTheGroupsDefaults)
{
    // The form's name is asked in lower case while the row holds KLANTEN: the lookup must not
    // depend on case.
    std::vector<GroupRights> rights = rightsOnForm(ctx, "klanten");
    ASSERT_EQ(rights.size(), 2U);
    EXPECT_EQ(rights[0].group, "MAGAZIJN");
    EXPECT_TRUE(rights[0].edit) << "the group's default";
    EXPECT_TRUE(rights[1].add) << "the stored row";
    EXPECT_FALSE(rights[1].edit);

    rights[0].edit = false;
    // Storing writes a row for both groups. MAGAZIJN, which lived on its defaults until now, gets
    // one of its own, and VERKOOP's row is replaced or changed but not doubled, so the count goes
    // from 1 to 2.
    storeRights(ctx, "KLANTEN", rights);
    EXPECT_EQ(ctx.db.count(db::Query(proper::table).where(proper::prop_name == QString("KLANTEN"))), 2);
    // MAGAZIJN still has edit among its defaults, so a false here proves that the stored row wins,
    // also when it takes a right away.
    EXPECT_FALSE(rightsOnForm(ctx, "KLANTEN")[0].edit);
    EXPECT_TRUE(rightsOnForm(ctx, "KLANTEN")[1].add);
}

} // namespace
} // namespace orbelin::test

namespace orbelin::test {
namespace {

TEST_F(DefinitionsTest, EveryDossierIsBroughtUpToTheProgram)
{
    writeFile(program() + "/Meta/Meta.ID", "2030-01-01T00:00:00\r\n");
    // Planted in clear text so that the update has something to seal.
    ctx.db.insert(db::Row(f_sysvar::table).set(f_sysvar::sv_code, "FTPPW").set(f_sysvar::sv_valuec, "geheim"));
    const std::vector<definitions::DossierUpdate> first = definitions::updatealldbc(program(), false);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].status, "update uitgevoerd");
    EXPECT_TRUE(SecretBox::isSealed(ctx.db.lookup(f_sysvar::tag::code, {"FTPPW"}, f_sysvar::sv_valuec)))
        << "a password that an earlier version stored in the clear";
    EXPECT_EQ(definitions::dossierVersion(ctx.db, dossier()), "2030-01-01T00:00:00");
    // A second run with the same stamp reports the work as already done.
    EXPECT_EQ(definitions::updatealldbc(program(), false)[0].status, "update reeds uitgevoerd");

    // The stamp is raised again so that an update is due. Otherwise the next status could come
    // from the version check and not from the lock.
    writeFile(program() + "/Meta/Meta.ID", "2031-01-01T00:00:00\r\n");
    {
        // A shared lock, as another session would hold, is enough to keep the update out. It lives
        // until the end of this block, so the braces decide how long the dossier counts as in use.
        const std::optional<FileLock> inUse = sessions::openDossier(dossier(), FileLock::Mode::Shared);
        EXPECT_EQ(definitions::updatealldbc(program(), false)[0].status, "database in gebruik");
    }
    EXPECT_EQ(definitions::checksync(ctx.db), "Database is syncroon");
}

class UpdateMetaTest : public FormTest {
protected:
    UpdateMetaTest() { registerUpdateMeta(ui.forms()); }

    // Returns the value as it stands in the table, sealed or clear, so the tests can see which of
    // the two it is.
    QString password() const { return ctx.db.lookup(f_sysvar::tag::code, {"FTPPW"}, f_sysvar::sv_valuec); }
};

TEST_F(UpdateMetaTest, TheStartsUpdateStoresTheVersionOnlyOnceTheClearPasswordsAreSealed)
{
    const QString version = "2030-01-01T00:00:00";
    const QString before = definitions::dossierVersion(ctx.db, ctx.appl.progdir);
    ctx.db.insert(db::Row(f_sysvar::table).set(f_sysvar::sv_code, "FTPPW").set(f_sysvar::sv_valuec, "geheim"));

    // With a dossier key that cannot be read the update fails whole, and the next start comes back to it.
    const QString key = ctx.appl.progdir + "/secret.key";
    // The key file exists but does not hold a usable key, so sealing fails before the stamp may be
    // stored.
    writeFile(key, "geen sleutel");
    ui.openModal("kivupdatemeta", {version});
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("secret.key"));
    EXPECT_FALSE(ui.result().accepted);
    EXPECT_EQ(definitions::dossierVersion(ctx.db, ctx.appl.progdir), before);
    // The password must still be legible after the failure. A half-sealed value without a working
    // key would be lost.
    EXPECT_EQ(password(), "geheim");

    // With the bad file gone the same call goes through, which shows that the failed attempt left
    // nothing behind that blocks a retry.
    QFile::remove(key);
    ui.openModal("kivupdatemeta", {version});
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(definitions::dossierVersion(ctx.db, ctx.appl.progdir), version);
    EXPECT_TRUE(SecretBox::isSealed(password()));
    // isSealed looks at the form of the value alone. Opening it through a newly made Dossier shows
    // that it can be read back with the dossier's own key.
    EXPECT_EQ(Dossier(ctx.appl.progdir).secrets().open(password()), "geheim");
}

TEST_F(UpdateMetaTest, AVersionThatTheFolderCannotTakeIsToldAndTheStoredUpdateStands)
{
    const QString version = "2030-01-01T00:00:00";
    const QString noted = resolvePath("DATA", ctx.appl.progdir) + "/Meta.ID";
    QFile::remove(noted);
    // A folder with the file's name makes writing Meta.ID fail. It is asserted because without
    // this obstacle the test would show nothing.
    ASSERT_TRUE(QDir().mkpath(noted));

    ui.openModal("kivupdatemeta", {version});
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Meta.ID"));
    // Accepted in spite of the message: the database has taken the update and its stamp, so
    // failing to note the version in the folder does not undo it.
    EXPECT_TRUE(ui.result().accepted);
    EXPECT_EQ(definitions::dossierVersion(ctx.db, ctx.appl.progdir), version);
}

TEST_F(DefinitionsTest, SuspectKeysAreFoundAndTheMarkedOnesGo)
{
    using namespace usergrp;
    ctx.db.remove(usergrp::table, db::Expr());
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "VERKOOP"));
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, ""));
    // This code and the next differ only in é against Ë. The lower-case letter is reported and the
    // capital passes.
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "CAFé"));
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "CAFË"));
    const std::vector<SuspectRow> suspects = suspectRows(ctx, usergrp::table);
    QStringList reasons;
    // The key is trimmed before comparing, so blanks around it play no part in the expected texts.
    for (const SuspectRow& row : suspects)
        reasons << row.key.trimmed() + ":" + row.reason;
    EXPECT_EQ(reasons, QStringList({":lege sleutel", "CAFé:ongeldig teken"}));

    // The first suspect is the row with the empty key. Deleting goes by row id, so one of the four
    // rows goes and CAFé, though suspect too, stays.
    deleteRows(ctx, usergrp::table, {suspects[0].id});
    EXPECT_EQ(ctx.db.count(db::Query(usergrp::table)), 3);
}

TEST_F(DefinitionsTest, EveryUniqueKeyIsCheckedOverTheRowsInsideItsCondition)
{
    using namespace mntpx;
    // Only a table whose indexes are missing can hold such rows; the work is undone with the indexes' removal.
    struct Undo {};
    // Declared outside the load, so the findings outlive the rollback that the exception sets off.
    std::vector<SuspectRow> suspects;
    EXPECT_THROW(db::Maintenance(ctx.db).bulkLoad(
                     {&table},
                     [&] {
                         // Three pairs, each for one rule: 900001 and 900002 share XEU, 900003 and
                         // 900004 share an empty abbreviation, and the last two share their code
                         // but not their abbreviation.
                         for (const auto& [code, abbreviation] : {std::pair{"900001", "XEU"},
                                                                  {"900002", "XEU"},
                                                                  {"900003", ""},
                                                                  {"900004", ""},
                                                                  {"900005", "XUS"},
                                                                  {"900005", "XGB"}})
                             ctx.db.insert(db::Row(table).set(mt_cod, code).set(mt_munt, abbreviation));
                         // The search has to run inside the load: once Undo is thrown, the rows
                         // are gone.
                         suspects = suspectRows(ctx, table);
                         throw Undo();
                     }),
                 Undo);
    QStringList reasons;
    for (const SuspectRow& row : suspects)
        reasons << row.key.trimmed() + ":" + row.reason;
    // Two currencies without an abbreviation lie outside the condition of theirs.
    EXPECT_EQ(reasons, QStringList({"900005:dubbele sleutel", "900005:dubbele sleutel", "XEU:dubbele sleutel in mtmunt",
                                    "XEU:dubbele sleutel in mtmunt"}));
    // Nothing is reported after the rollback, so neither the planted rows nor their findings
    // linger.
    EXPECT_TRUE(suspectRows(ctx, table).empty());
}

TEST_F(DefinitionsTest, AKeyWithACharacterThatNoKeyMayHoldIsFoundAlsoOutsideTheCondition)
{
    using namespace nrpx;
    struct Undo {};
    QStringList reasons;
    EXPECT_THROW(db::Maintenance(ctx.db).bulkLoad({&table},
                                                  [&] {
                                                      // Existing rows are cleared inside the load, so the
                                                      // rollback brings them back and the expected list
                                                      // holds planted rows alone.
                                                      ctx.db.remove(table, db::Expr());
                                                      // Master rows are compared, freed numbers are not.
                                                      for (const auto& [code, master] : {std::pair{"AAA", true},
                                                                                         {"AAA", true},
                                                                                         {"BBB", false},
                                                                                         {"BBB", false},
                                                                                         {"", false},
                                                                                         {"", true},
                                                                                         {"{x", false},
                                                                                         {"C{", true}})
                                                          ctx.db.insert(
                                                              db::Row(table).set(nr_cod, code).set(nr_master, master));
                                                      for (const SuspectRow& row : suspectRows(ctx, table))
                                                          reasons << row.key.trimmed() + ":" + row.reason;
                                                      throw Undo();
                                                  }),
                 Undo);
    // Five of the eight rows are reported. Both AAA rows and the empty master count, while the BBB
    // pair and the empty freed number fall outside the condition. {x is freed as well, yet it is
    // listed, because the character check does not look at the condition.
    EXPECT_EQ(reasons,
              QStringList({":lege sleutel in master", "AAA:dubbele sleutel in master", "AAA:dubbele sleutel in master",
                           "C{:ongeldig teken in master", "{x:ongeldig teken in master"}));
}

} // namespace
} // namespace orbelin::test
