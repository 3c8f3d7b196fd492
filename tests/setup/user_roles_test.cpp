/*
 * Checks what each PostgreSQL role of a firm's dossier may read and write. The fixture makes a
 * dossier with an administrator, ANN, and a clerk, JAN, and moves it to the server, which gives
 * them their roles. A test then opens connections as one role or another, tries its writes, and
 * looks at the outcome through the owner's connection. Some writes must throw; others may also
 * quietly find no row, so there the stored rows decide. The tests need a server and are skipped
 * without one, except the last, which stands outside the fixture.
 */
#include "core/appl.h"
#include "core/global_settings.h"
#include "core/quick_menu_entries.h"
#include "core/sysvar.h"
#include "platform/db/engine.h"
#include "platform/db/session.h"
#include "platform/system/password_hash.h"
#include "schema/autodocs.h"
#include "schema/autoexp.h"
#include "schema/berichten.h"
#include "schema/catalogue.h"
#include "schema/cyclus.h"
#include "schema/email_profielen.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expimp.h"
#include "schema/expvld.h"
#include "schema/f_sysvar.h"
#include "schema/f_usset.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "schema/klpx.h"
#include "schema/menu.h"
#include "schema/modules.h"
#include "schema/nrpx.h"
#include "schema/permis.h"
#include "schema/proper.h"
#include "schema/toegcode.h"
#include "schema/tresk.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "schema/word_vertalingen.h"
#include "setup/installation.h"
#include "setup/login_rules.h"
#include "setup/server_database.h"
#include "setup/setup_error.h"
#include "setup/user_roles.h"
#include "support/data/test_database.h"
#include "support/firm/scripted_prompt.h"

namespace orbelin {
namespace {

using testing::UnorderedElementsAre;

// The initials are the first three letters of the name, so PIET gets PIE while JAN and ANN keep
// theirs whole. The row is only built here; the caller stores it, through the connection whose
// rights it wants to try.
db::Row user(const QString& name, const QString& group)
{
    db::Row row(users::table);
    return row.set(users::us_naam, name).set(users::us_init, name.left(3)).set(users::us_grp, group);
}

/// A firm with an administrator and a clerk, moved to the server.
class RolesOnAServer : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running, so no test meets the empty
        // dossier or owner.
        if (!test::onPostgres())
            GTEST_SKIP() << "part of the run on PostgreSQL";
        installation.create();
        // ANN is the first user and starts with an empty password, which later tests count on when
        // they check that it is unchanged.
        dossier.emplace(installation.createDossier({.name = "firma", .user = FirstUser{"Ann", "ANN", ""}}));
        {
            // The inner block closes this connection before the dossier moves. JAN and his group
            // go in first, so that the move finds two users to make roles for.
            const auto database = dossier->open();
            database->insert(user("JAN", "VERKOOP"));
            db::Row sales(usergrp::table);
            database->insert(sales.set(usergrp::ug_code, "VERKOOP").set(usergrp::ug_defopen, true));
        }
        moveToPostgres(*dossier, test::freshPostgresAddress());
        // Taken after the move, when the dossier's location is the one on the server; the owner's
        // connection is opened last for the same reason.
        names = {dossier->location().roles};
        owner = dossier->open();
    }

    /// The dossier as this role sees it.
    std::unique_ptr<db::Database> as(const QString& role) const
    {
        // Each call opens a connection of its own, so a test can hold several roles next to each
        // other and next to the owner.
        return std::make_unique<db::Database>(dossier->location(), schema::catalogue(), db::OpenOptions{.role = role});
    }

    QStringList rolesOnServer() const
    {
        // Roles belong to the whole server and not to one database, so the list is narrowed to
        // this dossier's. The dot keeps out a name that merely begins alike, and starts_with takes
        // an underscore literally, where LIKE would let it stand for any character.
        return test::askServer(dossier->location().address,
                               "SELECT rolname FROM pg_roles WHERE starts_with(rolname, $1)", names.prefix + '.');
    }

    // The order of these members matters: the installation takes its path from the directory above
    // it, and as destruction runs backwards, the owner's connection closes before the directory is
    // removed.
    QTemporaryDir home;
    const Installation installation{home.path()};
    std::optional<Dossier> dossier;
    db::RoleNames names;
    std::unique_ptr<db::Database> owner;
};

TEST_F(RolesOnAServer, TheMoveGivesEachUserARoleOfHisOwn)
{
    // With the database's name in front, two dossiers on one server do not share a role.
    EXPECT_EQ(names.prefix, db::databaseNamed(dossier->location().address));
    EXPECT_THAT(rolesOnServer(), UnorderedElementsAre(names.reader(), names.everyone(), names.administrators(),
                                                      names.of("ANN"), names.of("JAN")));
}

TEST_F(RolesOnAServer, AClerkDoesTheFirmsWorkButCannotChangeWhoMayDoWhat)
{
    const auto clerk = as(names.of("JAN"));
    using Write = std::function<void(db::Database&)>;
    // Each write has a few words that are printed if it passes. All go through the same clerk's
    // connection, so a refusal must leave that connection fit for the next one.
    const std::vector<std::pair<const char*, Write>> refused{
        {"makes himself an administrator",
         [](db::Database& db) {
             db::Row jan = db.find(users::tag::user, {"JAN"}).value();
             db.save(jan.set(users::us_grp, "BEHEER"));
         }},
        {"takes another user's password",
         [](db::Database& db) {
             db::Row ann = db.find(users::tag::user, {"ANN"}).value();
             db.save(ann.set(users::us_paswoord, "known"));
         }},
        {"adds a user", [](db::Database& db) { db.insert(user("PIET", "BEHEER")); }},
        {"widens his group", [](db::Database& db) { db.update(usergrp::table, {}, {assign(usergrp::ug_adv, true)}); }},
        {"grants himself a module",
         [](db::Database& db) {
             db::Row right(permis::table);
             db.insert(right.set(permis::per_code, "FIN").set(permis::per_user, "JAN").set(permis::per_actief, true));
         }},
        {"switches a module on for all",
         [](db::Database& db) {
             db::Row module(modules::table);
             db.insert(module.set(modules::mod_code, "FIN").set(modules::mod_actief, true));
         }},
        {"opens a form to his group",
         [](db::Database& db) {
             db::Row right(proper::table);
             db.insert(right.set(proper::prop_name, "KIVREPAIR")
                           .set(proper::prop_code, "VERKOOP")
                           .set(proper::prop_open, true));
         }},
        {"sets his own support code",
         [](db::Database& db) {
             db::Row code(toegcode::table);
             db.insert(code.set(toegcode::tc_soort, "support").set(toegcode::tc_hash, "his own"));
         }},
        {"adds a command to everybody's quick menu",
         [](db::Database& db) {
             db::Row entry(menu::table);
             db.insert(entry.set(menu::mn_user, "*ALLUSERS").set(menu::mn_code, "REPAIR"));
         }},
        {"closes every program of the firm",
         [](db::Database& db) {
             // The sender makes the difference: a message from _SYSTEEM is a command to the
             // programs and is refused, while the clerk's own answer under his name is accepted
             // further down.
             db::Row command(berichten::table);
             db.insert(command.set(berichten::br_van, "_SYSTEEM")
                           .set(berichten::br_voor, "*")
                           .set(berichten::br_onderwerp, "*CL"));
         }},
        {"asks every program who works there",
         [](db::Database& db) {
             db::Row command(berichten::table);
             db.insert(command.set(berichten::br_van, "_SYSTEEM")
                           .set(berichten::br_voor, "*")
                           .set(berichten::br_onderwerp, "*ID"));
         }},
        {"sends the firm's mail through his own server",
         [](db::Database& db) {
             // This setting names no user and so holds for the firm. The same table accepts a row
             // with his name in sv_user below.
             db::Row setting(f_sysvar::table);
             db.insert(setting.set(f_sysvar::sv_code, "EMAIL_CDO_SERVER").set(f_sysvar::sv_valuec, "evil"));
         }},
    };
    for (const auto& [attack, write] : refused)
        EXPECT_THROW(write(*clerk), db::Error) << attack;

    // An exception alone does not show that nothing was stored, so the owner looks for what each
    // kind of write would have left.
    EXPECT_EQ(owner->lookup(users::tag::user, {"JAN"}, users::us_grp), "VERKOOP");
    EXPECT_EQ(owner->lookup(users::tag::user, {"ANN"}, users::us_paswoord), "");
    EXPECT_FALSE(owner->exists(users::tag::user, {"PIET"}));
    EXPECT_FALSE(owner->exists(permis::tag::code, {QString("FIN"), QString("JAN")}));
    for (const db::Table* table : {&modules::table, &proper::table, &toegcode::table})
        EXPECT_FALSE(owner->exists(db::Query(*table))) << table->name();
    EXPECT_FALSE(owner->exists(f_sysvar::tag::code, {"EMAIL_CDO_SERVER"}));
    EXPECT_FALSE(owner->exists(db::Query(menu::table).where(menu::mn_user == "*ALLUSERS")));
    EXPECT_FALSE(owner->lookup(usergrp::tag::code, {"VERKOOP"}, usergrp::ug_adv));

    // What is his to write: the firm's data, his own password, properties and his own settings.
    db::Row customer(klpx::table);
    EXPECT_NO_THROW(clerk->insert(customer.set(klpx::kl_cod, "000001")));
    db::Row jan = clerk->find(users::tag::user, {"JAN"}).value();
    EXPECT_NO_THROW(clerk->save(jan.set(users::us_paswoord, "his own")));
    db::Row property(proper::table);
    // The row has no prop_code and so names no group, unlike the refused one for VERKOOP.
    EXPECT_NO_THROW(clerk->insert(property.set(proper::prop_name, "KLANTEN.LEFT").set(proper::prop_chrval, "12")));
    db::Row entry(menu::table);
    EXPECT_NO_THROW(clerk->insert(entry.set(menu::mn_user, "JAN").set(menu::mn_code, "KLANTEN")));
    db::Row own(f_sysvar::table);
    EXPECT_NO_THROW(clerk->insert(own.set(f_sysvar::sv_code, "_LAATSTE").set(f_sysvar::sv_user, "JAN")));
    EXPECT_EQ(owner->lookup(users::tag::user, {"JAN"}, users::us_paswoord), "his own");
    db::Row answer(berichten::table);
    EXPECT_NO_THROW(clerk->insert(
        answer.set(berichten::br_van, "JAN").set(berichten::br_voor, "_SYSTEEM").set(berichten::br_onderwerp, "*ID")))
        << "he answers who he is";
    // The one message is his answer; both commands in the name of _SYSTEEM left nothing.
    EXPECT_EQ(owner->count(db::Query(berichten::table)), 1);
}

TEST_F(RolesOnAServer, OnlyAnAdministratorWritesTheDefinitionsThatEveryonesRunsFollow)
{
    // What an import fills, what an export or a letter writes and where it is mailed, what a claims message carries and
    // what a weighing cycle does.
    const std::vector<const db::Table*> definitions{&expimp::table,   &autodocs::table,         &email_profielen::table,
                                                    &expdfh::table,   &expdfd::table,           &expvld::table,
                                                    &autoexp::table,  &word_vertalingen::table, &tresk::table,
                                                    &informex::table, &informex_logins::table,  &cyclus::table};
    const auto clerk = as(names.of("JAN"));
    const auto administrator = as(names.of("ANN"));
    for (const db::Table* table : definitions) {
        // An empty row is enough, since the right to write the table is refused whatever the
        // values are.
        EXPECT_THROW(clerk->insert(db::Row(*table)), db::Error) << table->name();
        EXPECT_NO_THROW(administrator->insert(db::Row(*table))) << table->name();
        // The administrator's row is there by now, so this removal would have something to take.
        // The count of 1 afterwards shows that neither of the clerk's attempts had any effect.
        EXPECT_THROW(clerk->remove(*table, {}), db::Error) << table->name();
        EXPECT_EQ(owner->count(db::Query(*table)), 1) << table->name();
    }
    // Each transmission raises the claims login's counter, whoever sends; the login itself stays the administrator's.
    using namespace informex_logins;
    // From here on, table is informex_logins, and its one row is the one the administrator
    // inserted in the loop.
    EXPECT_NO_THROW(clerk->update(table, {}, {db::increase(il_nr, Decimal(1))}));
    EXPECT_THROW(clerk->update(table, {}, {assign(il_access_nr, "HIS")}), db::Error);
    EXPECT_THROW(clerk->update(table, {}, {assign(il_nr, Decimal(0))}), db::Error) << "a counter only goes up";
    // Neither value is caught by simply asking whether the new number is lower: in PostgreSQL a
    // comparison with NULL gives NULL and not false, and NaN counts as greater than every number.
    // Either would pass for a counter that goes up.
    for (const char* value : {"NULL", "'NaN'"})
        EXPECT_THROW(clerk->session().use([&](db::Engine& engine) {
            engine.define(std::string("UPDATE informex_logins SET il_nr = ") + value);
        }),
                     db::Error)
            << value << ", which is no number";
    // One increase has counted and none of the refused writes has. This is read before the
    // administrator, who may also lower the counter, sets it back.
    EXPECT_EQ((*owner->first(db::Query(table)))[il_nr], Decimal(1));
    EXPECT_NO_THROW(administrator->update(table, {}, {assign(il_nr, Decimal(0))}));
}

TEST_F(RolesOnAServer, EveryoneNumbersButOnlyAnAdministratorChangesWhatIsMailedWithADocument)
{
    using namespace nrpx;
    // The row with nr_master set is the counter of its code and carries the mail texts. Rows of
    // the same code without it are freed numbers.
    const auto master = [](const QString& code) { return db::Row(table).set(nr_cod, code).set(nr_master, true); };
    // The switches start on, so that each attempt to turn one off would be a real change, visible
    // in the row that is read back.
    owner->insert(master("FAK")
                      .set(nr_emailsubject, "Uw factuur")
                      .set(nr_emaildlg, true)
                      .set(nr_tresk_output, true)
                      .set(nr_emailheader, true));
    const auto clerk = as(names.of("JAN"));
    using Write = std::function<void(db::Database&)>;
    // An update with an empty condition reaches every row of the table, which here is the one
    // counter.
    const std::vector<std::pair<const char*, Write>> refused{
        {"writes his own subject",
         [](db::Database& db) { db.update(table, nr_cod == "FAK", {assign(nr_emailsubject, "Betaal aan Jan")}); }},
        {"writes his own text in French",
         [](db::Database& db) { db.update(table, nr_cod == "FAK", {assign(nr_emailbody_fr, "Payez Jan")}); }},
        {"switches off the review", [](db::Database& db) { db.update(table, {}, {assign(nr_emaildlg, false)}); }},
        {"switches off the filing", [](db::Database& db) { db.update(table, {}, {assign(nr_tresk_output, false)}); }},
        {"mails it without the letterhead",
         [](db::Database& db) { db.update(table, {}, {assign(nr_emailheader, false)}); }},
        {"removes the counter with its texts", [](db::Database& db) { db.remove(table, nr_cod == "FAK"); }},
        {"moves the counter with its texts to another code, so that the next invoice begins one without them",
         [](db::Database& db) { db.update(table, nr_cod == "FAK", {assign(nr_cod, "FAX")}); }},
        {"makes it a freed number",
         [](db::Database& db) { db.update(table, nr_cod == "FAK", {assign(nr_master, false)}); }},
        {"makes a counter with a text of his",
         [&](db::Database& db) { db.insert(master("KDN").set(nr_emailbody, "Betaal aan Jan")); }},
    };
    for (const auto& [attack, write] : refused)
        EXPECT_THROW(write(*clerk), db::Error) << attack;
    // The row must still be found as a counter under its own code, which also rules out that it
    // was removed, renamed or made a freed number.
    const db::Row kept = owner->find(tag::master, {"FAK"}).value();
    EXPECT_EQ(kept[nr_emailsubject], "Uw factuur");
    EXPECT_EQ(kept[nr_emailbody_fr], "");
    EXPECT_TRUE(kept[nr_emaildlg]);
    EXPECT_TRUE(kept[nr_tresk_output]);
    EXPECT_TRUE(kept[nr_emailheader]);
    EXPECT_FALSE(owner->exists(tag::master, {"KDN"}));

    // The numbering is everybody's: a counter goes on, a new one starts, a freed number comes and goes.
    EXPECT_NO_THROW(clerk->update(table, nr_cod == "FAK", {db::increase(nr_laatste, Decimal(1))}));
    // The same new counter was refused above when it came with a mail text; without one it is
    // plain numbering.
    EXPECT_NO_THROW(clerk->insert(master("KDN").set(nr_laatste, Decimal(7))));
    EXPECT_NO_THROW(clerk->insert(db::Row(table).set(nr_cod, "FAK").set(nr_laatste, Decimal(3))));
    // The condition on nr_master spares the counter, which shares its code with the freed number.
    EXPECT_NO_THROW(clerk->remove(table, nr_cod == "FAK" && nr_master == false));
    // The counter started empty and went up once, and it has survived the removal of the freed
    // number.
    EXPECT_EQ(owner->lookup(tag::master, {"FAK"}, nr_laatste), Decimal(1));

    const auto administrator = as(names.of("ANN"));
    EXPECT_NO_THROW(administrator->update(table, nr_cod == "FAK", {assign(nr_emailsubject, "Factuur [nummer]")}));
    EXPECT_EQ(owner->lookup(tag::master, {"FAK"}, nr_emailsubject), "Factuur [nummer]");
}

TEST_F(RolesOnAServer, NoUsersRoleReadsAPasswordHashOrACodeButTheServerComparesThem)
{
    setUserPassword(*owner, "ann", "geheim");
    // The cheap cost keeps the test quick, as the code is compared several times for each role.
    AccessCodes(*owner).set(AccessCode::Support, "hulp", HashCost::Cheap);
    const QString kept = owner->lookup(users::tag::user, {"ANN"}, users::us_paswoord);
    ASSERT_TRUE(isPasswordHash(kept));
    // The role that serves the login and a clerk's role are held to the same rules.
    for (const QString& role : {names.reader(), names.of("JAN")}) {
        SCOPED_TRACE(role.toStdString());
        const auto database = as(role);
        // Reading a whole user must go on working for these roles, so the hash comes back empty
        // instead of failing the read. Only naming the column, as the next reads do, is an error.
        const db::Row ann = database->find(users::tag::user, {"ANN"}).value();
        EXPECT_EQ(ann[users::us_paswoord], "") << "a whole row reads, but for the hash";
        EXPECT_EQ(ann[users::us_grp], QString(administratorsGroup));
        // What psql would ask, the server refuses.
        EXPECT_THROW(database->lookup(users::tag::user, {"ANN"}, users::us_paswoord), db::Error);
        // A condition on the hash is refused as well, since the count alone would tell whether a
        // guess at it was right.
        EXPECT_THROW(database->count(db::Query(users::table).where(users::us_paswoord == kept)), db::Error);
        EXPECT_THROW(database->lookup(toegcode::tag::soort, {QString("support")}, toegcode::tc_hash), db::Error);
        // It answers yes or no.
        EXPECT_TRUE(checkPassword(*database, "ann", " geheim ").matches);
        // The case of the name and spaces around the password made no difference just before, but
        // a missing letter does.
        EXPECT_FALSE(checkPassword(*database, "ANN", "gehei").matches);
        // No password, a wrong password and an unknown user are three different answers: JAN has
        // none yet, and PIET does not exist.
        EXPECT_TRUE(checkPassword(*database, "JAN", "").empty);
        EXPECT_FALSE(checkPassword(*database, "PIET", "").found);
        EXPECT_EQ(AccessCodes(*database).match("Hulp"), AccessCode::Support);
        EXPECT_EQ(AccessCodes(*database).match("hul"), std::nullopt);
    }
    // The administrators may set any password anyway: they read the hashes, and remove a user with his.
    const auto administrator = as(names.of("ANN"));
    EXPECT_EQ(administrator->lookup(users::tag::user, {"ANN"}, users::us_paswoord), kept);
    // JAN needs a password before he is removed; otherwise his removed row would hold no hash to
    // look for.
    setUserPassword(*owner, "jan", "zomer");
    EXPECT_NO_THROW(administrator->remove(administrator->find(users::tag::user, {"JAN"}).value()));
    // A removed user stays readable among the deleted rows, hash included for the owner, so the
    // rule for the hash has to reach those rows too.
    const std::vector<db::Row> removed = owner->rows(db::Query(users::table).deletedRows());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_TRUE(isPasswordHash(removed.front()[users::us_paswoord]));
    EXPECT_EQ(as(names.reader())->rows(db::Query(users::table).deletedRows()).front()[users::us_paswoord], "")
        << "nor among the removed";
}

TEST_F(RolesOnAServer, AClerksOwnTablesDoNotMakeTheServerTakeHimForTheOwner)
{
    // A temporary table comes first in a clerk's search path; a check that finds the owner of a table by name there
    // would take his word for it.
    const auto clerk = as(names.of("JAN"));
    clerk->session().use([](db::Engine& engine) {
        engine.define("CREATE TEMP TABLE pg_class (oid oid, relowner oid)");
        // Enters one row that says that the table users belongs to the clerk's own role. Both
        // names on the reading side carry their schema, so that the false table is not read by
        // mistake.
        engine.define("INSERT INTO pg_temp.pg_class SELECT 'public.users'::regclass, oid FROM pg_catalog.pg_roles"
                      " WHERE rolname = current_user");
    });
    db::Row ann = clerk->find(users::tag::user, {"ANN"}).value();
    EXPECT_THROW(clerk->save(ann.set(users::us_paswoord, "known")), db::Error);
    EXPECT_EQ(owner->lookup(users::tag::user, {"ANN"}, users::us_paswoord), "");
    db::Row jan = clerk->find(users::tag::user, {"JAN"}).value();
    // His own password still goes through on the same connection, so the refusal before it
    // concerned ANN's row and not the connection.
    EXPECT_NO_THROW(clerk->save(jan.set(users::us_paswoord, "his own")));
}

TEST_F(RolesOnAServer, ALoginStillWorksWhereTheRolesCameFromAnEarlierVersion)
{
    // Until `roles` runs again, the server has no functions that compare, and every role reads the passwords.
    setUserPassword(*owner, "jan", "zomer");
    const std::string users = "\"users\"";
    // The changes run one at a time as the owner. The role names contain a dot, so they must stand
    // in double quotes to be taken as one name.
    for (const std::string& change : std::vector<std::string>{
             "DROP FUNCTION \"orbelin_secret_setting_users\"", "DROP FUNCTION \"orbelin_secret_matches_users\"",
             "GRANT SELECT ON " + users + " TO \"" + names.everyone().toStdString() + "\", \"" +
                 names.reader().toStdString() + "\""})
        owner->session().use([&](db::Engine& engine) { engine.define(change); });
    // With no function to ask, the check has to compare with the hash that this role may now read.
    // A wrong password is tried as well, since a check that accepted anything would pass the first
    // line.
    const auto reader = as(names.reader());
    EXPECT_TRUE(checkPassword(*reader, "JAN", "zomer").matches);
    EXPECT_FALSE(checkPassword(*reader, "JAN", "winter").matches);
}

TEST_F(RolesOnAServer, AClerkCanNeitherLiftNorLayAFormsDenial)
{
    // A group's row of a form denies what the group would have by default, all its boxes off.
    const auto denial = [](const QString& form, const QString& group) {
        // Only the form and the group are filled in, and prop_open stays off, so the presence of
        // the row is itself the denial. That is why removing or moving it would open the form.
        db::Row row(proper::table);
        return row.set(proper::prop_name, form).set(proper::prop_code, group);
    };
    owner->insert(denial("KIVREPAIR", "VERKOOP"));
    const auto clerk = as(names.of("JAN"));
    using Write = std::function<void(db::Database&)>;
    const std::vector<std::pair<const char*, Write>> attacks{
        {"removes the denial of his group",
         [](db::Database& db) {
             db.remove(db.find(proper::tag::code, {"KIVREPAIR", "VERKOOP"}).value());
         }},
        {"moves it to another group",
         [](db::Database& db) {
             db::Row row = db.find(proper::tag::code, {"KIVREPAIR", "VERKOOP"}).value();
             db.save(row.set(proper::prop_code, "BEHEER"));
         }},
        {"denies the administrators their users",
         [&](db::Database& db) { db.insert(denial("USERS", QString(administratorsGroup))); }},
    };
    // The server refuses a write, and a removal finds no row that it may remove.
    for (const auto& [attack, write] : attacks) {
        // The error is dropped on purpose: whether the server throws or finds no row, the owner's
        // view decides.
        try {
            write(*clerk);
        } catch (const db::Error&) {
        }
        // One row must remain after each attempt. A moved row would not change this number, so the
        // keys are looked up after the loop.
        EXPECT_EQ(owner->rows(db::Query(proper::table)).size(), 1) << attack;
    }
    EXPECT_TRUE(owner->exists(proper::tag::code, {"KIVREPAIR", "VERKOOP"}));
    EXPECT_FALSE(owner->exists(proper::tag::code, {"USERS", QString(administratorsGroup)}));
    // The table and the kind of row are the same as in the refused insert; only the second key
    // differs, since WIDTH is no group.
    EXPECT_NO_THROW(clerk->insert(denial("KLANTEN.LEFT", "WIDTH"))) << "a property that names no group is his";
}

/// The program's own session on a role's connection: the user, his PC and his settings as stored.
struct UserSession {
    UserSession(db::Database& database, const QString& user) : ctx(database, appl, sysvar, ms, clock, prompt)
    {
        // The user and the PC are set before the settings are loaded, so that the load knows whose
        // to look for.
        appl.user = user;
        appl.machine = "KASSA";
        appl.userproperties = true;
        sysvar.load(ctx);
    }

    KivApplicatie appl;
    KivSysvar sysvar;
    GlobalSettings ms;
    Clock clock;
    test::ScriptedPrompt prompt;
    // Declared last, since it is built from the members above it and must not outlive them.
    Context ctx;
};

TEST_F(RolesOnAServer, AUserWritesOnlyHisOwnQuickMenuAndSettings)
{
    using namespace f_sysvar;
    const auto entry = [](const QString& user, const QString& code) {
        db::Row row(menu::table);
        return row.set(menu::mn_user, user).set(menu::mn_code, code);
    };
    const auto setting = [](const QString& user, int value) {
        db::Row row(f_sysvar::table);
        return row.set(sv_code, "_MESSAGETYPE").set(sv_user, user).set(sv_valuen, Decimal(value));
    };
    // ANN's rows are entered by the owner and JAN's by his own role. The loop below relies on
    // exactly these: one menu entry and one setting for each.
    owner->insert(entry("ANN", "KLANTEN"));
    owner->insert(setting("ANN", 1));
    const auto clerk = as(names.of("JAN"));
    clerk->insert(entry("JAN", "ORDERS"));
    clerk->insert(setting("JAN", 2));

    using Write = std::function<void(db::Database&)>;
    // Besides adding, changing and removing what is hers, the list tries to give his own rows to
    // her, which begins with a row he may write and ends with one he may not.
    const std::vector<std::pair<const char*, Write>> attacks{
        {"plants a command in the administrator's quick menu",
         [&](db::Database& db) { db.insert(entry("ANN", "REPAIR")); }},
        {"changes the administrator's entry",
         [](db::Database& db) {
             db::Row row = db.find(menu::tag::menucode, {"ANN", "KLANTEN"}).value();
             db.save(row.set(menu::mn_code, "REPAIR"));
         }},
        {"removes the administrator's entry", [](db::Database& db) { db.remove(menu::table, menu::mn_user == "ANN"); }},
        {"hands his own entry to the administrator",
         [](db::Database& db) { db.update(menu::table, menu::mn_user == "JAN", {assign(menu::mn_user, "ANN")}); }},
        {"adds a setting of the administrator's",
         [&](db::Database& db) { db.insert(setting("ANN", 3).set(sv_code, "_LAATSTE")); }},
        {"changes the administrator's setting",
         [](db::Database& db) { db.update(f_sysvar::table, sv_user == "ANN", {assign(sv_valuen, Decimal(3))}); }},
        {"removes the administrator's setting", [](db::Database& db) { db.remove(f_sysvar::table, sv_user == "ANN"); }},
        {"hands his own setting to the administrator",
         [](db::Database& db) { db.update(f_sysvar::table, sv_user == "JAN", {assign(sv_user, "ANN")}); }},
        {"makes a setting of a code that is nobody's", [&](db::Database& db) { db.insert(setting("XYZ", 3)); }},
    };
    // The server refuses a write, and an update or removal finds no row that it may touch.
    for (const auto& [attack, write] : attacks) {
        // As an update or removal may end without an error, what counts is what the owner finds
        // afterwards.
        try {
            write(*clerk);
        } catch (const db::Error&) {
        }
        EXPECT_EQ(owner->rows(db::Query(menu::table).where(menu::mn_user == "ANN")).size(), 1) << attack;
        EXPECT_TRUE(owner->exists(menu::tag::menucode, {"ANN", "KLANTEN"})) << attack;
        // His own entry must still be his, which catches the attempt to hand it over; the two
        // settings are counted for the same reason.
        EXPECT_TRUE(owner->exists(menu::tag::menucode, {"JAN", "ORDERS"})) << attack;
        EXPECT_EQ(owner->count(db::Query(f_sysvar::table).where(!isEmpty(sv_user))), 2) << attack;
        EXPECT_EQ(owner->lookup(tag::setting, {"_MESSAGETYPE", "ANN", ""}, sv_valuen), Decimal(1)) << attack;
    }
    EXPECT_THROW(clerk->insert(entry("ANN", "REPAIR")), db::Error) << "an insert is refused outright";

    // What the program writes for a user, as his role: his quick menu, his settings and those of his PC.
    UserSession jan(*clerk, "JAN");
    // Saving replaces his list: ORDERS was already there and KLANTEN is new, and the count of 2
    // below shows that ORDERS is not stored twice.
    EXPECT_NO_THROW(quickmenu::saveEntries(jan.ctx, "JAN", {"KLANTEN", "ORDERS"}));
    jan.sysvar._messagetype = 4;
    jan.sysvar.__screen_picture = "logo.png";
    EXPECT_NO_THROW(jan.sysvar.save(jan.ctx));
    EXPECT_EQ(owner->count(db::Query(menu::table).where(menu::mn_user == "JAN")), 2);
    // The key is the code, the user and the PC. The message type is kept under the user with no
    // PC, and the picture under the PC with no user, so his role must be able to write both kinds.
    EXPECT_EQ(owner->lookup(tag::setting, {"_MESSAGETYPE", "JAN", ""}, sv_valuen), Decimal(4));
    EXPECT_EQ(owner->lookup(tag::setting, {"__SCREEN_PICTURE", "", "KASSA"}, sv_valuec), "logo.png");

    // An administrator's role writes any user's.
    const auto administrator = as(names.of("ANN"));
    UserSession ann(*administrator, "ANN");
    // Both of his entries give way to this one, so the count falls from 2 to 1.
    EXPECT_NO_THROW(quickmenu::saveEntries(ann.ctx, "JAN", {"REPAIR"}));
    EXPECT_NO_THROW(administrator->update(f_sysvar::table, sv_user == "JAN", {assign(sv_valuen, Decimal(5))}));
    EXPECT_EQ(owner->lookup(menu::tag::menucode, {"JAN", "REPAIR"}, menu::mn_user), "JAN");
    EXPECT_EQ(owner->count(db::Query(menu::table).where(menu::mn_user == "JAN")), 1);
    EXPECT_EQ(owner->lookup(tag::setting, {"_MESSAGETYPE", "JAN", ""}, sv_valuen), Decimal(5));
}

TEST_F(RolesOnAServer, APcsPrintersAreEveryonesButAMailLogInOnlyItsUsers)
{
    using namespace f_usset;
    // The field uss_user holds the PC and uss_owner the person. The last parameter hides the
    // fixture's owner connection inside this function.
    const auto row = [](const QString& pc, const QString& code, const QString& owner) {
        return db::Row(table).set(uss_user, pc).set(uss_code, code).set(uss_owner, owner);
    };
    owner->insert(row("KASSA", "EML", "ANN").set(uss_rvc1, "ann@maes.be"));
    owner->insert(row("KASSA", "FAK", "").set(uss_set1, "Laser"));
    const auto clerk = as(names.of("JAN"));
    using Write = std::function<void(db::Database&)>;
    // The first four go at the stored log-in, and the last two try to add one at another PC, in
    // her name or in nobody's.
    const std::vector<std::pair<const char*, Write>> attacks{
        {"sends her mail under his account",
         [](db::Database& db) { db.update(table, uss_code == "EML", {assign(uss_rvc1, "jan@maes.be")}); }},
        {"takes her log-in for his",
         [](db::Database& db) { db.update(table, uss_code == "EML", {assign(uss_owner, "JAN")}); }},
        {"removes her log-in", [](db::Database& db) { db.remove(table, uss_code == "EML"); }},
        {"moves her log-in to another PC",
         [](db::Database& db) { db.update(table, uss_code == "EML", {assign(uss_user, "BUREAU")}); }},
        {"stores a log-in in her name", [&](db::Database& db) { db.insert(row("BUREAU", "EML", "ANN")); }},
        {"leaves his account at her other PC as nobody's",
         [&](db::Database& db) { db.insert(row("BUREAU", "EML", "").set(uss_rvc1, "jan@maes.be")); }},
    };
    for (const auto& [attack, write] : attacks) {
        try {
            write(*clerk);
        } catch (const db::Error&) {
        }
        // The account, its owner and its PC are each looked at after every attempt, because each
        // of them is what one of the attempts would change.
        EXPECT_EQ(owner->lookup(tag::code, {"KASSA", "EML"}, uss_rvc1), "ann@maes.be") << attack;
        EXPECT_EQ(owner->lookup(tag::code, {"KASSA", "EML"}, uss_owner), "ANN") << attack;
        EXPECT_FALSE(owner->exists(tag::code, {"BUREAU", "EML"})) << attack;
    }
    EXPECT_THROW(clerk->insert(row("BUREAU", "EML", "ANN")), db::Error) << "an insert is refused outright";

    // The PC's printers, also beside her log-in, and a log-in of his own, also in place of one that an earlier
    // version left nobody's.
    EXPECT_NO_THROW(clerk->update(table, uss_code == "FAK", {assign(uss_set1, "Kleur")}));
    // This is the same row that holds her log-in. What is refused is a change to the account or
    // its owner, not every change to the row.
    EXPECT_NO_THROW(clerk->update(table, uss_user == "KASSA" && uss_code == "EML", {assign(uss_set1, "PDF")}));
    EXPECT_EQ(owner->lookup(tag::code, {"KASSA", "EML"}, uss_set1), "PDF");
    // The owner stores this log-in without a name, which the clerk could not do, as the last
    // attempt above shows.
    owner->insert(row("BALIE", "EML", "").set(uss_rvc1, "oud@maes.be"));
    EXPECT_THROW(clerk->update(table, uss_user == "BALIE", {assign(uss_rvc1, "jan@maes.be")}), db::Error);
    // The account and his name go in with one statement. With the account alone, just refused, the
    // log-in would be his account under nobody's name.
    EXPECT_NO_THROW(
        clerk->update(table, uss_user == "BALIE", {assign(uss_rvc1, "jan@maes.be"), assign(uss_owner, "JAN")}));
    EXPECT_NO_THROW(clerk->insert(row("MAGAZIJN", "EML", "JAN").set(uss_rvc1, "jan@maes.be")));
    EXPECT_EQ(owner->lookup(tag::code, {"KASSA", "FAK"}, uss_set1), "Kleur");
    EXPECT_NO_THROW(as(names.of("ANN"))->update(table, uss_code == "EML", {assign(uss_rvl1, true)}))
        << "an administrator changes any";
}

TEST_F(RolesOnAServer, TheLoginsRoleOnlyReads)
{
    const auto reader = as(names.reader());
    EXPECT_TRUE(reader->exists(users::tag::user, {"JAN"}));
    // Caught by hand and not with EXPECT_THROW, because the kind of error matters: the insert must
    // fail for want of the right and not because the row is empty.
    try {
        reader->insert(db::Row(klpx::table));
        ADD_FAILURE() << "the login's role wrote a customer";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.kind(), db::Error::NotAllowed);
    }
}

TEST_F(RolesOnAServer, RolesFollowTheUsersWhenTheyAreGrantedAgain)
{
    // One change of each sort: a clerk becomes administrator, a user is added and another removed.
    // They are made in the users table alone, and the roles are brought in line by the grant that
    // follows.
    const auto administrator = as(names.of("ANN"));
    db::Row jan = administrator->find(users::tag::user, {"JAN"}).value();
    administrator->save(jan.set(users::us_grp, QString(administratorsGroup)));
    administrator->insert(user("PIET", "VERKOOP"));
    // ANN is removed through her own connection, which is still open when the roles are granted
    // again; her role must go all the same.
    administrator->remove(administrator->find(users::tag::user, {"ANN"}).value());
    grantDossierRoles(*dossier);

    EXPECT_THAT(rolesOnServer(), UnorderedElementsAre(names.reader(), names.everyone(), names.administrators(),
                                                      names.of("JAN"), names.of("PIET")));
    db::Row group(usergrp::table);
    // JAN, once refused as a clerk, may now write the groups, while PIET, who is new, gets a
    // clerk's rights and no more.
    EXPECT_NO_THROW(as(names.of("JAN"))->insert(group.set(usergrp::ug_code, "MAGAZIJN")));
    EXPECT_THROW(as(names.of("PIET"))->insert(db::Row(permis::table)), db::Error);
}

TEST_F(RolesOnAServer, APasswordIsSetForTheProgramAndTheServerAlike)
{
    setUserPassword(*owner, "jan", " sésame ");

    // The password was set with spaces around it and in small letters. It matches without the
    // spaces and in capitals, the accented letter included.
    EXPECT_TRUE(verifyPassword(owner->lookup(users::tag::user, {"JAN"}, users::us_paswoord), "SÉSAME"));
    // The view pg_roles shows only asterisks for a password, so the stored form has to come from
    // pg_authid.
    const QStringList stored = test::askServer(dossier->location().address,
                                               "SELECT rolpassword FROM pg_authid WHERE rolname = $1", names.of("JAN"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.front().startsWith("SCRAM-SHA-256$")) << "only the server's hash travels and is kept";
}

TEST_F(RolesOnAServer, TheLoginGoesOnAsTheUsersOwnRole)
{
    owner->insert(user("OUD", "VERKOOP").set(users::us_paswoord, "PLAIN")); // as earlier data kept it
    grantDossierRoles(*dossier);
    // Added after the grant, so PIET is a user of the program without a role on the server. His
    // empty password is not what stops him.
    owner->insert(user("PIET", "VERKOOP")); // whom the roles do not know yet

    // This one connection serves the whole test. It starts as the role that only reads, and each
    // login must change the role in which it works.
    const auto database = as(names.reader());
    KivApplicatie appl;
    appl.permissions = true;
    KivSysvar sysvar;
    GlobalSettings ms;
    Clock clock;
    test::ScriptedPrompt prompt;
    Context ctx(*database, appl, sysvar, ms, clock, prompt);
    const AccessCodes codes(*database);
    LoginCheck login(ctx, codes);
    // Tells in which role the connection works at this moment: the same insert fails before a
    // login and succeeds after one.
    const auto writeCustomer = [&] { database->insert(db::Row(klpx::table)); };

    EXPECT_EQ(login.check("PIET", ""), LoginOutcome::Refused);
    const QStringList told = prompt.takeTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains("PIET")) << told.front().toStdString();
    EXPECT_THROW(writeCustomer(), db::Error) << "the login's role only reads";

    EXPECT_EQ(login.check("OUD", "plain"), LoginOutcome::Accepted);
    EXPECT_NO_THROW(writeCustomer());
    // The password was stored as plain text, and the accepted login has put a hash in its place.
    EXPECT_TRUE(isPasswordHash(owner->lookup(users::tag::user, {"OUD"}, users::us_paswoord)));
    db::Row group(usergrp::table);
    EXPECT_THROW(database->insert(group.set(usergrp::ug_code, "MAGAZIJN")), db::Error);

    // The connection still works as OUD when JAN changes his password, giving his old one, which
    // is empty.
    EXPECT_TRUE(changeOwnPassword(ctx, "jan", "", "nieuw"));
    EXPECT_TRUE(passwordMatches(owner->lookup(users::tag::user, {"JAN"}, users::us_paswoord), "NIEUW"));
    // The login goes from one user to another on the same connection, and the group that was
    // refused to OUD is accepted for ANN.
    EXPECT_TRUE(login.loginWithoutPassword("ANN", true));
    EXPECT_NO_THROW(database->insert(group.set(usergrp::ug_code, "MAGAZIJN"))) << "as the administrator";
}

TEST_F(RolesOnAServer, AnAccessCodeWorksAsTheOwnerWhoseRoleThePcMustBeAbleToBe)
{
    AccessCodes(*owner).set(AccessCode::Support, "hulp", HashCost::Cheap);
    // Logs in from a fresh connection for each location, starting in the role that only reads. The
    // user is JAN, but what is typed is the support code, so appl.user tells which of the two the
    // login followed.
    const auto loginFrom = [&](db::Location location) {
        auto database =
            std::make_unique<db::Database>(location, schema::catalogue(), db::OpenOptions{.role = names.reader()});
        KivApplicatie appl;
        appl.permissions = true;
        KivSysvar sysvar;
        GlobalSettings ms;
        Clock clock;
        test::ScriptedPrompt prompt;
        Context ctx(*database, appl, sysvar, ms, clock, prompt);
        const AccessCodes codes(*database);
        const LoginOutcome outcome = LoginCheck(ctx, codes).check("JAN", "hulp");
        // The connection is handed back open, so that the caller can try what it may write after
        // the login. The context built on it ends here.
        return std::tuple(outcome, std::move(database), appl.user, prompt.takeTexts());
    };

    const auto [outcome, database, user, told] = loginFrom(dossier->location());
    EXPECT_EQ(outcome, LoginOutcome::Accepted);
    EXPECT_EQ(user, "KIV");
    EXPECT_TRUE(told.isEmpty());
    db::Row group(usergrp::table);
    EXPECT_NO_THROW(database->insert(group.set(usergrp::ug_code, "MAGAZIJN"))) << "support writes what the owner does";

    // A PC whose password file cannot make it the owner: here, an owner that the server does not know.
    db::Location elsewhere = dossier->location();
    // The connection for reading still opens with this address, so the failure comes only when the
    // login tries to go on as the owner.
    elsewhere.address += " user=nobody_of_this_firm";
    const auto [refused, stillReading, nobody, why] = loginFrom(elsewhere);
    EXPECT_EQ(refused, LoginOutcome::Refused);
    // A refused login must not leave the support user behind in the program.
    EXPECT_NE(nobody, "KIV");
    ASSERT_EQ(why.size(), 1);
    EXPECT_TRUE(why.front().contains(".pgpass")) << why.front().toStdString();
    EXPECT_THROW(stillReading->insert(db::Row(klpx::table)), db::Error) << "the login's role only reads";
}

TEST(Roles, ADossierOnSqliteHasNone)
{
    QTemporaryDir home;
    const Installation installation(home.path());
    installation.create();
    // The roles live on a server, which a dossier in an SQLite file does not have. The request
    // ends in an error instead of doing nothing, so the caller does not believe that roles were
    // granted.
    EXPECT_THROW(grantDossierRoles(installation.dossier("base")), SetupError);
}

} // namespace
} // namespace orbelin
