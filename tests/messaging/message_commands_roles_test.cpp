#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "schema/berichten.h"
#include "schema/catalogue.h"
#include "schema/users.h"
#include "setup/installation.h"
#include "setup/server_database.h"
#include "support/data/test_database.h"
#include "support/firm/scripted_prompt.h"

namespace orbelin {
namespace {

using namespace berichten;

/// One user's running program on his own role of the server.
struct Program {
    Program(const Dossier& dossier, const QString& user, bool administrator)
        : database(dossier.location(), schema::catalogue(),
                   db::OpenOptions{.role = db::RoleNames{dossier.location().roles}.of(user)}),
          ctx(database, appl, sysvar, ms, clock, prompt)
    {
        appl.user = user;
        appl.username = user;
        appl.permissions = true;
        appl.advancedaccess = administrator;
    }

    db::Database database;
    KivApplicatie appl;
    KivSysvar sysvar;
    GlobalSettings ms;
    Clock clock;
    test::ScriptedPrompt prompt;
    Context ctx;
    KivBerichten messages{ctx};
};

/// A firm on the server with the administrator ANN and the clerk JAN.
class MessageCommandsOnAServer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!test::onPostgres())
            GTEST_SKIP() << "part of the run on PostgreSQL";
        installation.create();
        dossier.emplace(installation.createDossier({.name = "firma", .user = FirstUser{"Ann", "ANN", ""}}));
        {
            const auto database = dossier->open();
            db::Row jan(users::table);
            database->insert(jan.set(users::us_naam, "JAN").set(users::us_init, "JAN").set(users::us_grp, "VERKOOP"));
        }
        moveToPostgres(*dossier, test::freshPostgresAddress());
        owner = dossier->open();
    }

    static db::Row command(const QString& from, const QString& to, const QString& subject)
    {
        db::Row row(table);
        return row.set(br_van, from).set(br_voor, to).set(br_onderwerp, subject).set(br_id, "_A");
    }

    QTemporaryDir home;
    const Installation installation{home.path()};
    std::optional<Dossier> dossier;
    std::unique_ptr<db::Database> owner;
};

TEST_F(MessageCommandsOnAServer, AClerkSendsNoRowThatAProgramTakesForWhoWorksCloseDownOrTheSystemsUrgentMessage)
{
    Program jan(*dossier, "JAN", false);
    // Every program takes a row to "*" as a command whoever wrote it, and one from "_SYSTEEM" to its user as well.
    for (const char* subject : {"*ID", "*CL", "*MS"}) {
        for (const auto& [from, to] : std::vector<std::pair<QString, QString>>{
                 {"_SYSTEEM", "*"}, {"JAN", "*"}, {"", "*"}, {"_SYSTEEM", "ANN"}}) {
            SCOPED_TRACE((from + " > " + to + " " + QString(subject)).toStdString());
            EXPECT_THROW(jan.database.insert(command(from, to, subject)), db::Error);
        }
    }
    EXPECT_EQ(owner->count(db::Query(table)), 0);
    EXPECT_TRUE(jan.messages.askid().isEmpty());
    EXPECT_TRUE(jan.messages.sendclose().isEmpty());
    EXPECT_TRUE(jan.messages.sendsystemmessage("Geef uw wachtwoord aan Jan").isEmpty());

    // What is his: messages, also under a command's subject, and the answer of his program to an administrator's
    // request.
    EXPECT_NO_THROW(jan.messages.zendbericht({.van = "JAN", .voor = "ANN", .onderwerp = "*CL"}));
    EXPECT_NO_THROW(jan.messages.zendbericht({.van = "JAN", .voor = "ANN", .onderwerp = "*MS"}));
    EXPECT_NO_THROW(jan.messages.sendid("_VRAAG"));
    EXPECT_EQ(owner->count(db::Query(table)), 3);
    Program ann(*dossier, "ANN", true);
    EXPECT_FALSE(ann.messages.sendclose().isEmpty()) << "an administrator may";
    EXPECT_FALSE(ann.messages.sendsystemmessage("Server gaat om 12 uur uit").isEmpty());
}

TEST_F(MessageCommandsOnAServer, AClerksRowToEveryProgramDoesNotHideTheAdministratorsCommandsBehindIt)
{
    // A program takes the first row to "*" it has not yet taken and stops there: one dated ahead, under any subject,
    // would stand before every command that follows.
    Program jan(*dossier, "JAN", false);
    for (const char* subject : {"Hallo", "*ms", " *MS", ""}) {
        SCOPED_TRACE(subject);
        EXPECT_THROW(jan.database.insert(command("JAN", "*", subject).set(br_datzend, QDate::currentDate().addDays(9))),
                     db::Error);
    }
    EXPECT_EQ(owner->count(db::Query(table)), 0);

    Program ann(*dossier, "ANN", true);
    ASSERT_FALSE(ann.messages.sendclose().isEmpty());
    const std::optional<ReceivedMessage> taken = jan.messages.leesbericht();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->van, KivBerichten::systemSender);
    EXPECT_EQ(taken->onderwerp, KivBerichten::closeDown);
}

TEST_F(MessageCommandsOnAServer, AnAdministratorsCommandLeftBehindDoesNotStopAClerksProgram)
{
    // The panel that sent it died; only an administrator's program may remove it.
    owner->insert(command("_SYSTEEM", "*", "*CL").set(br_datzend, QDate::currentDate().addDays(-1)));
    Program jan(*dossier, "JAN", false);
    jan.messages.zendbericht({.van = "JAN", .voor = "JAN", .onderwerp = "Nota"});

    const std::optional<ReceivedMessage> first = jan.messages.leesbericht();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->onderwerp, "Nota");
    EXPECT_FALSE(jan.messages.leesbericht());
    EXPECT_EQ(owner->count(db::Query(table).where(db::Expr(br_onderwerp) == "*CL")), 1);

    Program ann(*dossier, "ANN", true);
    EXPECT_FALSE(ann.messages.leesbericht());
    EXPECT_EQ(owner->count(db::Query(table).where(db::Expr(br_onderwerp) == "*CL")), 0);
}

} // namespace
} // namespace orbelin
