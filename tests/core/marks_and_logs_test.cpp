/*
 * Checks three small services against a test firm: the mark on printed copies, the switch that
 * lets a user modify reports, and the archive log kept both as database rows and as a text file.
 * Each keeps state between calls, so the order of the calls within a test matters.
 */
#include "core/archive_log.h"
#include "core/print_marks.h"
#include "core/workstation.h"
#include "platform/files/whole_file.h"
#include "schema/archief_log.h"
#include "schema/permis.h"
#include "support/firm/firm.h"

namespace orbelin::test {

namespace {

class MarksAndLogsTest : public FirmTest {
protected:
    const QString customer = "000042";
};

} // namespace

TEST_F(MarksAndLogsTest, CopiesAreMarkedFromTheSecondOn)
{
    QStringList marks;
    for (const bool reset : {false, false, false, true, false})
        marks.append(Copie(ctx, reset));
    // The reset call itself prints no mark and does not count as a print: the call after it is
    // again a first one, and only the next would be "COPIE".
    EXPECT_EQ(marks, (QStringList{"", "COPIE", "COPIE", "", ""}));

    // The menu, Ctrl+R and the quick menu all switch it here, only for whom the right "DOC" was given: a dossier
    // without a row for him, as every new one is, gives him nothing.
    ModifyReport(ctx);
    EXPECT_FALSE(ctx.appl.modifyreport);
    // Taking the refusal off the prompt here is what lets the later check find no messages at all.
    EXPECT_EQ(prompt.takeTexts().size(), 1);
    using namespace permis;
    db::Row right = db::Row(permis::table).set(per_code, "DOC").set(per_user, ctx.appl.user).set(per_actief, true);
    ctx.db.insert(right);
    ModifyReport(ctx);
    EXPECT_TRUE(ctx.appl.modifyreport);
    ModifyReport(ctx);
    EXPECT_FALSE(ctx.appl.modifyreport);
    EXPECT_EQ(prompt.notices, (QStringList{"Modify Report ON", "Modify Report OFF"}));
    EXPECT_TRUE(prompt.messages.empty()) << "the switch does not wait for the user";

    // The row still exists but is inactive, which counts the same as having no row.
    ctx.db.save(right.set(per_actief, false));
    ModifyReport(ctx);
    EXPECT_FALSE(ctx.appl.modifyreport);
    EXPECT_EQ(prompt.texts().size(), 1);
    ctx.appl.kiv = true;
    ModifyReport(ctx);
    EXPECT_TRUE(ctx.appl.modifyreport) << "support mode has every right";
}

TEST_F(MarksAndLogsTest, ArchiveLogs)
{
    using namespace archief_log;
    const QString id = Update_Archief_Log(ctx, {"VKF", "00000001", customer, {2026, 6, 1}});
    EXPECT_EQ(Update_Archief_Log(ctx, {"WEG", "00000002", customer, {}}, id), id);
    // An id that no row has is handed back as it came and adds nothing, so after three calls there
    // is one row, with the number of the second call.
    EXPECT_EQ(Update_Archief_Log(ctx, {"WEG", "00000003", customer, {}}, "_ANDER"), "_ANDER");
    const std::vector<db::Row> rows = ctx.db.rows(db::Query(table));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][al_relatie_soort] + rows[0][al_document_nr], "K00000002");

    const QString file = ctx.appl.tempdir + "/log/digitaalArchief.txt";
    ctx.sysvar.digitaal_archief_logging_directory = ctx.appl.tempdir + "\\log\\";
    digitaal_archief_log(ctx, " klaar ");
    EXPECT_EQ(QString(readFile(file)), "2026-06-15 - 10:30:00 - " + workstationId() + " - klaar\r\n");
    // The setting now points below an ordinary file, where no directory can be made, which forces
    // the failure message.
    ctx.sysvar.digitaal_archief_logging_directory = file + "/dieper";
    digitaal_archief_log(ctx, "mislukt");
    EXPECT_EQ(prompt.texts(), QStringList{"Problemen tijdens het aanmaken van de log directory"});
}

} // namespace orbelin::test
