/*
 * Checks, on PostgreSQL only, that a clerk who reaches from one dossier into another has the
 * rights of his own login there and not those of the owner. The fixture fills two dossiers, moves
 * them to the server and logs JAN in to the first; the tests then enter the second through
 * OtherDossier::open and openSignedIn. Where a test has to prepare the second dossier or see what
 * was really stored, it opens it directly with there.open().
 */
#include "core/appl.h"
#include "core/dossier_beside.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "exchange/agent_dataset.h"
#include "exchange/other_dossier.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "schema/catalogue.h"
#include "schema/klpx.h"
#include "schema/permis.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/installation.h"
#include "setup/login_rules.h"
#include "setup/server_database.h"
#include "setup/user_roles.h"
#include "support/data/test_database.h"
#include "support/firm/scripted_prompt.h"

namespace orbelin {
namespace {

using exchange::OtherDossier;

db::Row user(const QString& name, const QString& group)
{
    db::Row row(users::table);
    return row.set(users::us_naam, name).set(users::us_init, name.left(3)).set(users::us_grp, group);
}

/// Two dossiers of one installation on the server, each with an administrator and the clerk JAN, who may use the
/// command window in the second.
class OtherDossiersOnAServer : public testing::Test {
protected:
    // A skip or a failed ASSERT in here keeps the test body from running, so the tests may rely on
    // a session in which JAN's login was accepted.
    void SetUp() override
    {
        if (!test::onPostgres())
            GTEST_SKIP() << "part of the run on PostgreSQL";
        installation.create();
        for (const char* name : {"firma", "tweede"}) {
            const Dossier dossier = installation.createDossier({.name = name, .user = FirstUser{"Ann", "ANN", ""}});
            {
                // The rows go in before the move to the server, and the block gives up the open
                // database before moveToPostgres works on the dossier.
                const auto database = dossier.open();
                database->insert(user("JAN", "VERKOOP"));
                db::Row right(permis::table);
                database->insert(
                    right.set(permis::per_code, "COMMAND").set(permis::per_user, "JAN").set(permis::per_actief, true));
            }
            moveToPostgres(dossier, test::freshPostgresAddress());
        }
        appl.exedir = home.path();
        appl.progdir = here.folder();
        appl.permissions = true;
        database = openForLogin(here);
        session.emplace(*database, appl, sysvar, ms, clock, prompt);
        ASSERT_EQ(LoginCheck(ctx(), AccessCodes(*database)).check("JAN", ""), LoginOutcome::Accepted);
    }

    /// JAN, logged in to the first dossier.
    Context& ctx() { return *session; }

    // Stands first because the paths of the installation and of both dossiers are built from it;
    // it is therefore also destroyed last.
    QTemporaryDir home;
    const Installation installation{home.path()};
    const Dossier here{home.filePath("FIRMA.DOS")};
    const Dossier there{home.filePath("TWEEDE.DOS")};
    std::unique_ptr<db::Database> database;
    KivApplicatie appl;
    KivSysvar sysvar;
    GlobalSettings ms;
    Clock clock;
    test::ScriptedPrompt prompt;
    // Stands last, so that it is destroyed before the database, settings and prompt it was made
    // with. It is empty until SetUp fills it.
    std::optional<Context> session;
};

TEST_F(OtherDossiersOnAServer, TheClerkWorksThereAsHimselfAndNotAsTheOwner)
{
    OtherDossier::Opened opened = OtherDossier::open(ctx(), "TWEEDE");
    ASSERT_TRUE(opened.dossier) << opened.message.toStdString();
    // Every road that works in another dossier: the command window's, and the shared stock's and the messages'.
    const std::unique_ptr<db::Database> beside = openSignedIn(ctx(), there);
    // Both roads lead into the same second dossier, and each has to refuse the same writes.
    for (db::Database* other : {&opened.dossier->context().db, beside.get()}) {
        using Write = std::function<void(db::Database&)>;
        const std::vector<std::pair<const char*, Write>> refused{
            {"makes himself an administrator",
             [](db::Database& db) {
                 db::Row jan = db.find(users::tag::user, {"JAN"}).value();
                 db.save(jan.set(users::us_grp, "BEHEER"));
             }},
            {"grants himself a module",
             [](db::Database& db) {
                 db::Row right(permis::table);
                 db.insert(right.set(permis::per_code, "FIN").set(permis::per_user, "JAN"));
             }},
            {"widens his group",
             [](db::Database& db) { db.update(usergrp::table, {}, {assign(usergrp::ug_adv, true)}); }},
        };
        for (const auto& [attack, write] : refused)
            EXPECT_THROW(write(*other), db::Error) << attack;
        db::Row customer(klpx::table);
        // Each road needs a key of its own, as both rows land in one table; the count of 2 at the
        // end proves that both arrived.
        EXPECT_NO_THROW(other->insert(customer.set(klpx::kl_cod, other == beside.get() ? "000002" : "000001")))
            << "the firm's data is his to write";
    }
    // Read back outside JAN's session: an error alone would not show that nothing was stored.
    const auto owner = there.open();
    EXPECT_EQ(owner->lookup(users::tag::user, {"JAN"}, users::us_grp), "VERKOOP");
    EXPECT_FALSE(owner->exists(permis::tag::code, {QString("FIN"), QString("JAN")}));
    EXPECT_EQ(owner->count(db::Query(klpx::table)), 2);
}

TEST_F(OtherDossiersOnAServer, AUserWhomTheOtherDossierDoesNotKnowIsNotLetIn)
{
    {
        const auto owner = there.open();
        owner->remove(owner->find(users::tag::user, {"JAN"}).value());
    }
    // Follows the removal, so that the roles are granted from a user table in which JAN no longer
    // stands.
    grantDossierRoles(there);
    const OtherDossier::Opened opened = OtherDossier::open(ctx(), "TWEEDE");
    EXPECT_FALSE(opened.dossier);
    // The same refusal comes in two forms: OtherDossier::open returns a result without a dossier,
    // openSignedIn throws.
    EXPECT_THROW(openSignedIn(ctx(), there), db::Error);
}

TEST_F(OtherDossiersOnAServer, AClerkMakesNoAgentsDossierWhosePasswordsHeCannotRead)
{
    // A copy without the passwords that his role may not read would let anybody in there as anybody.
    EXPECT_THROW(exchange::makeAgentDossier(ctx(), {.name = "Piet", .code = "000001", .oldCode = "01"}), db::Error);
    // The refusal may leave neither the finished folder nor the one ending in .part behind.
    EXPECT_FALSE(QDir(home.filePath("AGENT01.DOS")).exists());
    EXPECT_FALSE(QDir(home.filePath("AGENT01.DOS.part")).exists());
}

} // namespace
} // namespace orbelin
