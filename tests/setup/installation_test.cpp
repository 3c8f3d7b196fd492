#include "platform/files/whole_file.h"
#include "schema/catalogue.h"
#include "schema/klpx.h"
#include "schema/users.h"
#include "setup/demo_firm.h"
#include "setup/installation.h"
#include "setup/server_database.h"
#include "setup/setup_error.h"
#include "setup/setup_session.h"
#include "support/data/test_database.h"

namespace orbelin {
namespace {

using testing::ElementsAre;
using Engine = db::Location::Engine;

class Installed : public testing::Test {
protected:
    Installed() { installation.create(); }

    QStringList entries() const { return QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden); }

    QTemporaryDir home;
    const Installation installation{home.path()};
};

class InstalledBesideAServer : public Installed {
    void SetUp() override
    {
        if (!test::onPostgres())
            GTEST_SKIP() << "part of the run on PostgreSQL";
    }
};

using StoredRows = std::vector<std::pair<db::RowId, std::vector<Value>>>;

std::map<std::string, StoredRows> contents(const Dossier& dossier)
{
    std::map<std::string, StoredRows> tables;
    const auto database = dossier.open();
    for (const db::Table* table : schema::catalogue().tables) {
        for (const db::Row& row : database->rows(db::Query(*table)))
            tables[table->name()].emplace_back(row.id(), row.values());
    }
    return tables;
}

TEST_F(Installed, InstallingAgainKeepsWhatIsThere)
{
    writeFile(home.filePath("kiv.ini"), "USER=ANN\r\n");
    installation.dossier("base").open()->insert(db::Row(klpx::table));

    installation.create();

    EXPECT_EQ(readFile(home.filePath("kiv.ini")), "USER=ANN\r\n");
    EXPECT_EQ(installation.dossier("BASE.DOS").open()->count(db::Query(klpx::table)), 1);
    EXPECT_EQ(readFile(home.filePath("BASE.DOS/DATA/Meta.ID")), readFile(home.filePath("Meta/Meta.ID")));
}

TEST_F(Installed, ADossierThatCannotBeMadeLeavesNothingBehind)
{
    const QStringList before = entries();
    const NewDossier requests[]{
        {.name = "../elsewhere"},
        {.name = ""},
        {.name = "base"},
        {.name = "firma", .user = FirstUser{"Ann", "ANNA", ""}},
        {.name = "firma", .user = FirstUser{" ", "ANN", ""}},
        {.name = "firma", .postgres = "host=server password=secret"},
        {.name = "firma", .fill = [](Context&) { throw SetupError("half-way"); }},
    };
    for (const NewDossier& request : requests)
        EXPECT_THROW(installation.createDossier(request), SetupError) << &request - requests;
    EXPECT_EQ(entries(), before);
}

TEST_F(Installed, AMoveThatCannotBeDoneLeavesTheDossierEmbedded)
{
    const Dossier dossier = installation.dossier("base");
    const QString absentServer = "host=" + home.path() + " dbname=firma";
    {
        const auto colleague = dossier.open();
        EXPECT_THROW(moveToPostgres(dossier, absentServer), SetupError);
    }
    EXPECT_THROW(moveToPostgres(dossier, absentServer), db::Error);

    EXPECT_EQ(dossier.location().engine, Engine::Sqlite);
    EXPECT_NO_THROW(SetupSession(dossier, Clock()));
}

TEST_F(InstalledBesideAServer, AMovedDossierHoldsTheSameRowsInTheSameOrder)
{
    const auto fill = [](Context& ctx) {
        fillDemoFirm(ctx);
        for (const char* code : {"000909", "000901", "000905", "000907"}) {
            db::Row customer(klpx::table);
            ctx.db.insert(customer.set(klpx::kl_cod, code).set(klpx::kl_nam, "D'Hondt & Zoë"));
        }
        ctx.db.remove(klpx::table, klpx::kl_cod == "000901" || klpx::kl_cod == "000907");
    };
    const Dossier dossier = installation.createDossier({.name = "firma", .fill = fill});
    const auto before = contents(dossier);

    const QString formerFile = moveToPostgres(dossier, test::freshPostgresAddress());

    EXPECT_EQ(dossier.location().engine, Engine::Postgres);
    EXPECT_TRUE(contents(dossier) == before);
    EXPECT_TRUE(QFile::exists(formerFile));
    EXPECT_FALSE(QFile::exists(dossier.sqliteFile()));
    // With the hashes that the server keeps from every clerk's role, it leaves the folder that every clerk reads.
    EXPECT_FALSE(formerFile.startsWith(dossier.folder() + '/')) << formerFile.toStdString();
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(formerFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(QFileInfo(formerFile).absolutePath()) & others, QFileDevice::Permissions());
    EXPECT_EQ(dossier.serverOfInstallation(), dossier.serverInFile()) << "the installation names its server";

    const auto database = dossier.open();
    EXPECT_TRUE(database->isDeleted(klpx::tag::code, {"000901"}));
    db::Row next(klpx::table);
    database->insert(next);
    EXPECT_GT(next.id(), database->count(db::Query(klpx::table)) + 1) << "ids are never reused";
}

TEST_F(InstalledBesideAServer, ADatabaseThatHoldsADossierIsNotTakenAgain)
{
    const QString server = test::freshPostgresAddress();
    const Dossier first =
        installation.createDossier({.name = "first", .postgres = server, .user = FirstUser{"Ann", "ANN", ""}});
    const auto before = contents(first);

    EXPECT_THROW(installation.createDossier({.name = "second", .postgres = server}), SetupError);
    EXPECT_THROW(moveToPostgres(installation.dossier("base"), server), SetupError);
    EXPECT_THROW(moveToPostgres(first, test::freshPostgresAddress()), SetupError);

    EXPECT_THAT(Dossier::namesIn(home.path()), ElementsAre("BASE.DOS", "FIRST.DOS"));
    EXPECT_TRUE(first.open()->exists(users::tag::user, {"ANN"}));
    EXPECT_TRUE(contents(first) == before);
}

} // namespace
} // namespace orbelin
