#include "core/archive_log.h"
#include "office/archive_fixture.h"
#include "office/forms/register_forms.h"
#include "platform/system/process.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using testing::HasSubstr;

class ArchiveListFormsTest : public FormTest {
protected:
    ArchiveListFormsTest()
    {
        registerOfficeForms(ui.forms());
        ctx.appl.sql_connectionstring = archive.connection();
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000042").set(klpx::kl_nam, "ELEKTRO MAES"));
    }

    /// Runs the dialog on top into a PDF; `question` is the answer to a question that comes first.
    QString print(const QString& name, const QString& question = {})
    {
        auto& dialog = ui.form<KivMultiPrint>();
        // With ORBELIN_SHOTS set the PDFs stay in that folder to be looked at; otherwise they go
        // to the temporary folder, which is removed with the fixture.
        const QString shots = qEnvironmentVariable("ORBELIN_SHOTS");
        const QString file = QDir(shots.isEmpty() ? folder.path() : shots).filePath(name + ".pdf");
        dialog.chooseOutput(3);
        dialog.settings().sel_outputtype = "PDF";
        dialog.settings().sel_outputdestination = "B";
        dialog.settings().sel_outputfile = file;
        dialog.settings().keepOutputFile = true;
        ui.click("Command1");
        // A question has to be answered before the closing notice can be read. When no question is
        // passed, `m_question` keeps its earlier value and the first box ends up in `m_told`.
        if (!question.isEmpty())
            m_question = ui.answer(question);
        m_told = ui.box().isEmpty() ? QString() : ui.answer();
        // "-layout" keeps the columns of a row on one line and "-" sends the text to standard
        // output. Without a file the result is empty.
        return QFile::exists(file) ? runProcess({"pdftotext", {"-layout", file, "-"}}).output : QString();
    }

    StandInTresk archive;
    QTemporaryDir folder;
    QString m_question;
    QString m_told;
};

TEST_F(ArchiveListFormsTest, TheCheckListPrintsTheDocumentsThatTheArchiveLacks)
{
    const QDate today = ctx.clock.today();
    const QString held =
        Update_Archief_Log(ctx, {.type = "VKF", .number = "26000001", .party = "000042", .date = today});
    // The log's id is the stem of the stored name. It is filed in lower case here, so the list has
    // to match the two without regard to case.
    archive.store(held.toLower() + ".pdf", "", {{"indexkey", held.toLower() + ".pdf"}});
    archive.close();
    ui.open("digitaal_archief_controlelijst");
    EXPECT_EQ(ui.value("sel_datumvan"), Value(today));
    EXPECT_FALSE(ui.isShown("sel_datumtot"));
    ui.fill("sel_operator", "tussen");
    EXPECT_TRUE(ui.isShown("sel_datumtot"));
    ui.fill("sel_operator", "<=");
    print("alles_aanwezig");
    EXPECT_EQ(m_question, "");
    EXPECT_NE(m_told, "") << "the list base says that there is nothing to print";

    const QString lost =
        Update_Archief_Log(ctx, {.type = "VKF", .number = "26000002", .party = "000042", .date = today.addDays(-1)});
    // The operator is left as the form proposes it, and that selection takes in yesterday's
    // document.
    ui.open("digitaal_archief_controlelijst");
    const QString text = print("controlelijst", "Ja");
    EXPECT_EQ(m_question, "Volgende docuemten werden niet terug gevonden : '" + lost + "'");
    EXPECT_THAT(text.toStdString(), HasSubstr(lost.toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("ELEKTRO MAES"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Verkoopfactuur"));
    // The document that the archive holds must stay off the paper, although it falls within the
    // same selection.
    EXPECT_THAT(text.toStdString(), testing::Not(HasSubstr(held.toStdString())));
}

TEST_F(ArchiveListFormsTest, TheNumberingListsPrintTheGapsAndTheOverview)
{
    // Numbers 1, 2, 5 and 6 leave a gap that starts at 3, hence "MAES AKF 3" below.
    for (const char* number : {"1", "2", "5", "6"})
        archive.store(
            "_f.pdf", "",
            {{"Maatschappij", "MAES"}, {"Document type", "AKF"}, {"Document", number}, {"Leverancier", "KABELWERK"}});
    archive.close();
    ui.open("treskprint");
    QString text = print("ontbrekend");
    EXPECT_THAT(text.toStdString(), HasSubstr("Openstaande nummeringen"));
    // The layout pads the columns with runs of blanks; simplified() folds each run into one, so
    // the three values can be matched as a phrase.
    EXPECT_THAT(text.simplified().toStdString(), HasSubstr("MAES AKF 3"));
    EXPECT_THAT(text.toStdString(), testing::Not(HasSubstr("KABELWERK")));

    ui.open("treskprint");
    ui.run([&] { ui.form<KivMultiPrint>().chooseList(2, true); });
    text = print("overzicht");
    EXPECT_THAT(text.toStdString(), HasSubstr("Overzicht documenten"));
    // The supplier stands once on the line of each of the four stored documents; the list of gaps
    // did not name it.
    EXPECT_EQ(text.count("KABELWERK"), 4);

    ctx.appl.sql_connectionstring = "";
    ui.run([&] { ui.open("treskprint"); });
    EXPECT_EQ(ui.answer(), "Geen digitaal_archief connectie string in de kiv.ini file");
}

} // namespace
} // namespace orbelin::test
