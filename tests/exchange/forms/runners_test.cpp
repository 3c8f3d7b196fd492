#include "core/appl.h"
#include "core/error_log.h"
#include "core/sysvar.h"
#include "exchange/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "schema/expimp.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace expimp;

class RunnersTest : public FormTest {
protected:
    RunnersTest()
    {
        registerExchangeForms(ui.forms());
        ctx.appl.progdir = folder.path();
        ctx.sysvar.importprog.clear();
        ctx.sysvar.exportprog.clear();
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "990001").set(klpx::kl_nam, "Oud"));
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    /// A delimited import of code and name into the customers under that table's name.
    void defineImport(const QString& tableName, const QString& file, bool ticked, const QString& set = "")
    {
        ctx.db.insert(db::Row(table)
                          .set(ei_definitie, set)
                          .set(ei_type, "IT")
                          .set(ei_table, tableName)
                          .set(ei_tablename, "Import " + tableName)
                          .set(ei_filename, file)
                          .set(ei_filetype, Decimal(2))
                          .set(ei_sttrf, ticked)
                          .set(ei_maincode, "klpx.kl_cod")
                          .set(ei_mainindex, "code"));
        for (const auto& [field, from] : {std::pair{"KL_COD", 1}, {"KL_NAM", 2}})
            ctx.db.insert(db::Row(table)
                              .set(ei_definitie, set)
                              .set(ei_type, "IF")
                              .set(ei_table, tableName)
                              .set(ei_field, field)
                              .set(ei_select, true)
                              .set(ei_from, Decimal(from)));
    }

    void defineExport(const QString& set, const QString& file, bool ticked = true)
    {
        ctx.db.insert(db::Row(table)
                          .set(ei_definitie, set)
                          .set(ei_type, "ET")
                          .set(ei_table, "KLPX")
                          .set(ei_tablename, "Klanten " + set)
                          .set(ei_filename, file)
                          .set(ei_filetype, Decimal(2))
                          .set(ei_sttrf, ticked));
        ctx.db.insert(db::Row(table)
                          .set(ei_definitie, set)
                          .set(ei_type, "EF")
                          .set(ei_table, "KLPX")
                          .set(ei_select, true)
                          .set(ei_expr, "kl_cod")
                          .set(ei_from, Decimal(1)));
    }

    /// A program that takes its time and writes its last argument's file only at its end, as a slow converter does.
    QString slowProgram(const QString& writes, const QString& text, int milliseconds)
    {
        const QString script = path("prepare.sh");
        writeFile(script, QString("#!/bin/sh\nsleep %1\nprintf '%2' > \"%3\"\n")
                              .arg(milliseconds / 1000.0)
                              .arg(text, writes)
                              .toUtf8());
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        return '"' + script + "\" extra";
    }

    /// Lets the event loop run until the condition holds, for at most ten seconds.
    bool waitUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired())
            ui.run([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); });
        return condition();
    }

    QString name(const QString& code) { return ctx.db.lookup(klpx::tag::code, {code}, klpx::kl_nam); }
    QStringList shown(int column) { return ui.control<KivBrowse>("grdBestanden").texts(column); }

    QTemporaryDir folder;
};

TEST_F(RunnersTest, TheImportRunnerShowsTheStandardSetAndReportsEveryFailureInOneBox)
{
    defineImport("KLPX_B", "ontbreekt_b.txt", true);
    defineImport("KLPX_A", "ontbreekt_a.txt", true, "");
    defineImport("KLPX_C", "ontbreekt_c.txt", false);
    defineImport("KLPX_D", "ontbreekt_d.txt", true, "ANDERE");
    ui.open("kivimport");
    EXPECT_EQ(shown(1), (QStringList{"Import KLPX_A", "Import KLPX_B", "Import KLPX_C"}));
    // Rows without a set were given to "STANDAARD" as the runner opened.
    EXPECT_EQ(ctx.db.count(db::Query(table).where(ei_definitie == "")), 0);
    ui.click("cmdImport");
    EXPECT_EQ(ui.answer(), "\r\nBestandsdefinitie niet gevonden (KLPX_A)\r\nBestandsdefinitie niet gevonden (KLPX_B)");
    EXPECT_NE(ui.activeName(), "kivimport");
}

TEST_F(RunnersTest, TheImportWaitsUntilTheOutsideProgramHasEndedAndCancelEndsTheWait)
{
    defineImport("KLPX", "klanten.txt", true);
    // The file is there and stale while the program starts; it has the new name only once the program ends.
    writeFile(path("klanten.txt"), "990001;Tussenstand\r\n");
    ctx.sysvar.importprog = slowProgram(path("klanten.txt"), "990001;Nieuw\\r\\n", 2000);
    ui.open("kivimport");
    ui.click("cmdImport");
    EXPECT_EQ(ui.activeName(), "kivimport");
    EXPECT_FALSE(ui.isEditable("cmdImport"));
    ASSERT_TRUE(waitUntil([&] { return ui.activeName() != "kivimport"; }));
    EXPECT_EQ(name("990001"), "Nieuw");

    // Closed while waiting: nothing is imported, and the program goes on to its end all the same.
    ctx.sysvar.importprog = slowProgram(path("klanten.txt"), "990001;Later\\r\\n", 500);
    ui.open("kivimport");
    ui.click("cmdImport");
    ui.click("cmdCancel");
    ASSERT_TRUE(waitUntil([&] { return cp1252::decode(readFile(path("klanten.txt"))).contains("Later"); }));
    EXPECT_EQ(name("990001"), "Nieuw");
}

TEST_F(RunnersTest, AProgramThatDoesNotStartImportsNothingAndLeavesTheRunnerOpen)
{
    defineImport("KLPX", "klanten.txt", true);
    writeFile(path("klanten.txt"), "990001;Nieuw\r\n");
    ctx.sysvar.importprog = path("bestaat-niet") + " ; rm -rf " + path("klanten.txt");
    ui.open("kivimport");
    ui.click("cmdImport");
    EXPECT_EQ(ui.answer(), "Uit te voeren programma niet gevonden !");
    EXPECT_EQ(ui.activeName(), "kivimport");
    EXPECT_EQ(name("990001"), "Oud");
    // The command line was never given to a shell.
    EXPECT_TRUE(QFile::exists(path("klanten.txt")));
    ui.click("cmdCancel");

    ctx.appl.taal = "F";
    ui.open("kivimport");
    EXPECT_EQ(ui.text("cmdCancel"), "Annuler");
    ui.click("cmdCancel");
}

TEST_F(RunnersTest, UnattendedTheRunnersShowNoReportButLogTheirFailures)
{
    defineImport("KLPX", "klanten.txt", true);
    defineImport("KLPX_X", "ontbreekt.txt", true);
    writeFile(path("klanten.txt"), "990001;Nieuw\r\n");
    ui.open("kivimport", {true});
    EXPECT_NE(ui.activeName(), "kivimport");
    EXPECT_EQ(name("990001"), "Nieuw");
    EXPECT_THAT(cp1252::decode(readFile(errorLogPath(ctx))).toStdString(),
                testing::HasSubstr("Bestandsdefinitie niet gevonden (KLPX_X)"));

    // Hidden while its program runs, then gone.
    writeFile(path("klanten.txt"), "990001;Ouder\r\n");
    ctx.sysvar.importprog = slowProgram(path("klanten.txt"), "990001;Nieuwst\\r\\n", 300);
    ui.open("kivimport", {true});
    EXPECT_TRUE(ui.host().isVisible());
    ASSERT_TRUE(waitUntil([&] { return !ui.forms().isOpen("kivimport"); }));
    EXPECT_EQ(name("990001"), "Nieuwst");

    // So it does for a caller that waits for it, as a script does.
    ctx.sysvar.importprog = slowProgram(path("klanten.txt"), "990001;Gewacht\\r\\n", 300);
    bool ended = false;
    ui.run([&] {
        ui.forms().run("kivimport", {true});
        ended = true;
    });
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_EQ(name("990001"), "Gewacht");
}

TEST_F(RunnersTest, TheExportRunnerListsEverySetAndStartsItsProgramOnlyAfterEveryExportWentThrough)
{
    defineExport("STANDAARD", "standaard.csv");
    defineExport("TWEEDE", "tweede.csv");
    ui.open("kivexport");
    EXPECT_EQ(shown(1), (QStringList{"Klanten STANDAARD", "Klanten TWEEDE"}));
    EXPECT_EQ(shown(2), (QStringList{"STANDAARD", "TWEEDE"}));
    // A program that does not start leaves the runner open with its list closed; the exports are made.
    ctx.sysvar.exportprog = path("bestaat-niet");
    ui.click("cmdExport");
    EXPECT_EQ(ui.answer(), "Uit te voeren programma niet gevonden !");
    EXPECT_EQ(ui.activeName(), "kivexport");
    EXPECT_TRUE(shown(1).isEmpty());
    EXPECT_TRUE(cp1252::decode(readFile(path("standaard.csv"))).startsWith("990001;"));
    EXPECT_TRUE(QFile::exists(path("tweede.csv")));
    ui.click("cmdCancel");

    // A failed export keeps the program from starting.
    const QString marker = path("gestart");
    writeFile(path("mark.sh"), QString("#!/bin/sh\ntouch \"%1\"\n").arg(marker).toUtf8());
    QFile::setPermissions(path("mark.sh"), QFile::permissions(path("mark.sh")) | QFile::ExeOwner);
    ctx.sysvar.exportprog = path("mark.sh");
    ctx.db.update(table, ei_definitie == "TWEEDE" && ei_type == "ET",
                  {db::assign(ei_filename, path("geen-map/tweede.csv"))});
    ui.open("kivexport", {true});
    EXPECT_NE(ui.activeName(), "kivexport");
    EXPECT_THAT(cp1252::decode(readFile(errorLogPath(ctx))).toStdString(), testing::HasSubstr("kivexport"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(marker));

    ctx.db.update(table, ei_definitie == "TWEEDE" && ei_type == "ET", {db::assign(ei_filename, "tweede.csv")});
    ui.open("kivexport", {true});
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
}

TEST_F(RunnersTest, ADocumentNamedAsTheProgramIsOpenedInTheDesktopsProgramForIt)
{
    // A stand-in desktop opener first on the path notes what it was given and, as a user would in the sheet that it
    // shows, brings the import file up to date before it ends.
    QTemporaryDir bin;
    const QString opened = path("geopend.txt");
    writeFile(bin.filePath("xdg-open"), QString("#!/bin/sh\necho \"$1\" >> \"%1\"\nsleep 1\n"
                                                "printf '990001;Uit het blad\\r\\n' > \"%2\"\n")
                                            .arg(opened, path("klanten.txt"))
                                            .toUtf8());
    QFile::setPermissions(bin.filePath("xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray searched = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", searched); });
    qputenv("PATH", bin.path().toUtf8() + ':' + searched);

    // Before the imports: the imports wait until the opener is done with the document.
    defineImport("KLPX", "klanten.txt", true);
    writeFile(path("klanten.txt"), "990001;Tussenstand\r\n");
    writeFile(path("voorbereiding blad.csv"), "code;naam\r\n");
    ctx.sysvar.importprog = "voorbereiding blad.csv";
    ui.open("kivimport");
    ui.click("cmdImport");
    ASSERT_TRUE(waitUntil([&] { return ui.activeName() != "kivimport"; }));
    EXPECT_EQ(name("990001"), "Uit het blad");
    EXPECT_EQ(cp1252::decode(readFile(opened)).trimmed(), path("voorbereiding blad.csv"));

    // After the exports: the exported file itself, in its program.
    defineExport("STANDAARD", "klanten.csv");
    ctx.sysvar.exportprog = '"' + path("klanten.csv") + '"';
    ui.open("kivexport");
    ui.click("cmdExport");
    EXPECT_NE(ui.activeName(), "kivexport");
    ASSERT_TRUE(waitUntil([&] { return cp1252::decode(readFile(opened)).contains("klanten.csv"); }));
    EXPECT_EQ(cp1252::decode(readFile(opened)).split('\n', Qt::SkipEmptyParts).last(), path("klanten.csv"));

    // A program file is still started, never handed to the desktop.
    const QString marker = path("gestart");
    writeFile(path("mark.sh"), QString("#!/bin/sh\ntouch \"%1\"\n").arg(marker).toUtf8());
    QFile::setPermissions(path("mark.sh"), QFile::permissions(path("mark.sh")) | QFile::ExeOwner);
    ctx.sysvar.exportprog = path("mark.sh");
    ui.open("kivexport");
    ui.click("cmdExport");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
    EXPECT_FALSE(cp1252::decode(readFile(opened)).contains("mark.sh"));
}

TEST_F(RunnersTest, TheExportRunnerOpensTheFilterFormOfADefinition)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "990002").set(klpx::kl_nam, "Nieuw"));
    defineExport("STANDAARD", "gefilterd.csv");
    ctx.db.update(table, ei_type == "ET", {db::assign(ei_filterform, "klfilter")});
    int asked = 0;
    ui.forms().add("klfilter", [](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Filter", .modal = true});
        form->setContent(Fields{{"Klant", form->label("")}});
        return form;
    });
    ui.forms().extend("klfilter", [&asked](KivForm& form) {
        ++asked;
        form.accept(QString("kl_cod = '990002'"));
    });
    ui.open("kivexport");
    ui.click("cmdExport");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFile(path("gefilterd.csv")), "990002;\r\n");
    // The passing notice of the export goes once the exports are done.
    EXPECT_EQ(ui.notice(), "");

    // A filter form that the program does not know stops that export with a word.
    ctx.db.update(table, ei_type == "ET", {db::assign(ei_filterform, "geenfilter")});
    QFile::remove(path("gefilterd.csv"));
    ui.open("kivexport");
    ui.click("cmdExport");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("geenfilter"));
    EXPECT_FALSE(QFile::exists(path("gefilterd.csv")));
}

} // namespace
} // namespace orbelin::test
