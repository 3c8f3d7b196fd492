/*
 * Makes a separate dossier for one of a firm's two agents and compares the result with the firm it
 * came from. The fixture fills the firm's tables and program folder with the same set of data for
 * both agents; the test adds table definitions and links on disk, runs makeAgentDossier, and
 * examines first the folder and then the rows. The firm's connection and the copy's stay open side
 * by side, so that a mark set in the copy can be shown to be absent from the firm. The last step
 * needs the folder that the first run left behind.
 */
#include "exchange/agent_dataset.h"

#include "core/appl.h"
#include "core/dossier.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/files/whole_file.h"
#include "platform/system/secret_box.h"
#include "schema/agpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "schema/f_usset.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

namespace orbelin {
namespace {

using namespace exchange;

class AgentDatasetTest : public test::EmptyFirmTest {
protected:
    // Customer 000010 belongs to agent 000001 and customer 000020 to agent 000002, each with an
    // order and a delivery note. Whatever the copy lacks was therefore left out by selection, not
    // because it never existed.
    void SetUp() override
    {
        // The old code ends up in the name of the dossier's folder: 001 gives AGENT001.DOS. Only
        // the first element spells out std::pair, since the others take their type from it.
        for (const auto& [code, old] : {std::pair{"000001", "001"}, {"000002", "002"}})
            ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, code).set(agpx::ag_oud, old).set(agpx::ag_naam, code));
        for (const auto& [customer, agent] : {std::pair{"000010", "000001"}, {"000020", "000002"}}) {
            ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, customer).set(klpx::kl_agt, agent));
            // The last three digits of the customer's code make the number: 000010 gives order
            // O010 and, below, note L010.
            const QString order = "O" + QString(customer).mid(3);
            ctx.db.insert(db::Row(f_hopx::table)
                              .set(f_hopx::ho_nr, order)
                              .set(f_hopx::ho_klt, customer)
                              .set(f_hopx::ho_agent, agent));
            ctx.db.insert(db::Row(f_ropx::table).set(f_ropx::ro_nr, order).set(f_ropx::ro_rnr, "000020"));
            // The key repeats the other three fields in sequence: order number, do_rnr, do_det.
            // For O010 it is O010000020000020.
            ctx.db.insert(db::Row(f_dopx::table)
                              .set(f_dopx::do_nr, order)
                              .set(f_dopx::do_rnr, "000020")
                              .set(f_dopx::do_det, "000020")
                              .set(f_dopx::do_key, order + "000020000020"));
            const QString note = "L" + QString(customer).mid(3);
            ctx.db.insert(db::Row(f_hlpx::table).set(f_hlpx::hl_nrl, note).set(f_hlpx::hl_agent, agent));
            // The line carries only the note's number and names no agent, unlike its header.
            ctx.db.insert(db::Row(f_dlpx::table).set(f_dlpx::dl_nrl, note));
        }
        // One row must exist here, or finding none in the copy would prove nothing.
        ctx.db.insert(db::Row(hipx::table).set(hipx::hi_typ, "V"));
        ctx.db.insert(db::Row(f_usset::table)
                          .set(f_usset::uss_user, "PC1")
                          .set(f_usset::uss_code, "MAIL")
                          .set(f_usset::uss_rvc1, "ann")
                          .set(f_usset::uss_rvc2, Dossier(ctx.appl.progdir).secrets().seal("geheim")));
        // QFile creates no folders, so the path has to be there before the report is opened.
        QDir(ctx.appl.progdir).mkpath("Reports/lijsten");
        QFile report(QDir(ctx.appl.progdir).filePath("Reports/lijsten/a.json"));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("{}");
    }
};

TEST_F(AgentDatasetTest, TheAgentsDossierHoldsHisCustomersAndOrdersEverythingElseAndNoSecrets)
{
    // The program's table definitions and their version go with it, so that its first opening updates nothing.
    QDir(ctx.appl.exedir).mkpath("Meta");
    writeFile(QDir(ctx.appl.exedir).filePath("Meta/Meta.ID"), "2026-12-01T08:00:00\r\n");
    // Links in the dossier's folders send the agent no file from elsewhere.
    QTemporaryDir elsewhere;
    // The links need targets that exist: QFileInfo follows a link, and one that leads nowhere
    // would look absent even if it had been copied.
    writeFile(elsewhere.filePath("private.txt"), "private");
    QDir(elsewhere.path()).mkdir("folder");
    QFile::link(elsewhere.filePath("private.txt"), QDir(ctx.appl.progdir).filePath("linked.txt"));
    QFile::link(elsewhere.filePath("private.txt"), QDir(ctx.appl.progdir).filePath("Reports/lijsten/linked.json"));
    QFile::link(elsewhere.filePath("folder"), QDir(ctx.appl.progdir).filePath("Reports/folder"));
    const std::vector<Agent> agents = agentsOf(ctx);
    ASSERT_EQ(agents.size(), 2u);
    const AgentDossierResult made = makeAgentDossier(ctx, agents[0]);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(readFile(made.folder + "/DATA/Meta.ID"), "2026-12-01T08:00:00\r\n");
    EXPECT_TRUE(made.folder.endsWith("/AGENT001.DOS"));
    EXPECT_FALSE(QFileInfo::exists(made.folder + ".part"));
    // It holds the hashes of the users' passwords: whoever else works in the program folder cannot look inside.
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The mask drops the owner's bits, so only rights of the group and of others can make this
    // fail.
    EXPECT_EQ(QFile::permissions(made.folder) & others, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::exists(made.folder + "/Reports/lijsten/a.json"));
    EXPECT_FALSE(QFile::exists(made.folder + "/secret.key"));
    for (const char* link : {"/linked.txt", "/Reports/lijsten/linked.json", "/Reports/folder"})
        EXPECT_FALSE(QFileInfo(made.folder + link).exists()) << link;

    // From here on the copy is read through its own folder, as a dossier in its own right.
    const Dossier dossier(made.folder);
    ASSERT_EQ(dossier.location().engine, db::Location::Engine::Sqlite);
    const std::unique_ptr<db::Database> agent = dossier.open();
    // Sorting makes the comparison independent of the order in which rows come back. Duplicates
    // stay in the list, so a row copied twice fails too.
    const auto codes = [&](const db::Table& table, const db::TextField& field) {
        QStringList found;
        for (const db::Row& row : agent->rows(db::Query(table)))
            found << row[field];
        found.sort();
        return found;
    };
    EXPECT_EQ(codes(klpx::table, klpx::kl_cod), QStringList{"000010"});
    EXPECT_EQ(codes(f_hopx::table, f_hopx::ho_nr), QStringList{"O010"});
    EXPECT_EQ(codes(f_ropx::table, f_ropx::ro_nr), QStringList{"O010"});
    EXPECT_EQ(codes(f_dopx::table, f_dopx::do_nr), QStringList{"O010"});
    EXPECT_EQ(codes(f_hlpx::table, f_hlpx::hl_nrl), QStringList{"L010"});
    EXPECT_EQ(codes(f_dlpx::table, f_dlpx::dl_nrl), (QStringList{"L010", "L020"})); // every agent's lines
    EXPECT_EQ(agent->count(db::Query(hipx::table)), 0);
    // The order counts as sent in the copy, while the firm's own record keeps its mark unset.
    EXPECT_TRUE(agent->lookup(f_hopx::tag::code, {QString("O010")}, f_hopx::ho_verstuurd));
    EXPECT_FALSE(ctx.db.lookup(f_hopx::tag::code, {QString("O010")}, f_hopx::ho_verstuurd));
    const std::optional<db::Row> mail = agent->first(db::Query(f_usset::table));
    ASSERT_TRUE(mail);
    EXPECT_EQ((*mail)[f_usset::uss_rvc1], "ann");
    // The user name travels along, but the sealed password arrives empty, in keeping with the
    // missing secret.key.
    EXPECT_EQ((*mail)[f_usset::uss_rvc2], "");
    // A new order there gets the next id and starts unsent.
    db::Row order(f_hopx::table);
    agent->insert(order.set(f_hopx::ho_nr, "A0000001"));
    EXPECT_FALSE(agent->lookup(f_hopx::tag::code, {QString("A0000001")}, f_hopx::ho_verstuurd));

    // The folder exists now: a second run stops, as an agent with the same old code would.
    EXPECT_EQ(makeAgentDossier(ctx, agents[0]).message, "Dossier bestaat reeds, eerst schrappen!");
}

} // namespace
} // namespace orbelin
