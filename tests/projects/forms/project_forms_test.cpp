/*
 * Takes the project forms through their life cycle: making a service and a project, logging
 * documents, finding a project in the follow-up list and showing its planned articles. Each test
 * inserts the rows it needs, works through the form driver as a user would, and then compares
 * screen, database and sometimes the disk. The edit status of the data form is the thread through
 * most checks, since Page Down moves it from Edit to Browse only when the record is accepted. Work
 * done directly on a form object goes through the driver's run call, after which a message can be
 * read with answer.
 */
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/file_drop.h"
#include "platform/db/database.h"
#include "projects/forms/consumption_form.h"
#include "projects/forms/project_form.h"
#include "projects/forms/register_forms.h"
#include "schema/f_pjhpx.h"
#include "schema/f_vbrpx.h"
#include "schema/pjrub.h"
#include "schema/project_log.h"
#include "schema/rubrieken.h"
#include "support/forms/form_test.h"
#include "ui/combo_box.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>

namespace orbelin::test {
namespace {

using namespace rubrieken;

class ProjectForms : public EmptyFirmTest {
protected:
    ProjectForms()
    {
        registerProjectForms(ui.forms());
        ctx.appl.bevcre = false;
    }

    // Asks for the open data form anew on each call, so a test must have one open before using it.
    RecordStatus status() { return ui.form<KivDataForm>().editor().status(); }

    FormDriver ui{ctx};
};

TEST_F(ProjectForms, MakeAServiceAndOpenItAgainUnderItsCode)
{
    ui.open("rubrieken");
    ui.type("<F5>MON<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.fill("ru_oms", "Montage");
    ui.fill("ru_uur_tarief", "45");
    ui.screenshot("fixed-services");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row stored = *ctx.db.find(tag::code, {"MON"});
    EXPECT_EQ(stored[ru_oms], "Montage");
    EXPECT_EQ(stored[ru_uur_tarief], 45);

    // The code of a service that exists opens that one; there is never a second.
    ui.type("<F5>MON<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.value("ru_oms"), Value("Montage"));
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.count(db::Query(rubrieken::table)), 1);
}

TEST_F(ProjectForms, SaveAProjectOnlyWithAModule)
{
    ctx.db.insert(db::Row(rubrieken::table).set(ru_code, "MON").set(ru_oms, "Montage").set(ru_uur_tarief, 45));
    ui.open("projecten");
    // Enter without a code asks for a new project, which is later found under the number 00000001.
    ui.type("<F5><Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.value("ph_stat"), Value("S"));
    ui.fill("ph_oms", "Verlichting magazijn");
    // Leaving the description fills the second description too, and that copy is stored with the
    // project.
    EXPECT_EQ(ui.value("ph_vkoms"), Value("Verlichting magazijn"));
    // The planned week comes from the calendar, by F2 or a double click; today is Monday 15 June 2026.
    ui.control("ph_voorzien").setFocus();
    // Down moves the calendar one week on, from week 24, where it opens, to week 25.
    ui.type("<F2><Down><Enter>");
    EXPECT_EQ(ui.text("ph_voorzien"), "25/2026");
    ui.doubleClick("ph_voorzien");
    ui.type("<Enter>");
    EXPECT_EQ(ui.text("ph_voorzien"), "24/2026") << "the calendar opens on today, whatever week the box holds";
    ui.screenshot("project-general");
    ui.type("<PgDown>");
    // Nothing is stored without a module: the message appears and the form stays in Edit, so the
    // same project can be completed below.
    EXPECT_EQ(ui.answer(), "Gelieve minstens 1 module aan te maken");
    EXPECT_EQ(status(), RecordStatus::Edit);

    ui.click("Diensten");
    // Turns the fixed services into modules of the project. MON is the only service here, so
    // exactly one module is expected.
    ui.click("btVasteDiensten");
    ui.screenshot("project-modules");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row project = *ctx.db.find(f_pjhpx::tag::code, {"00000001"});
    EXPECT_EQ(project[f_pjhpx::ph_vkoms], "Verlichting magazijn");
    EXPECT_EQ(project[f_pjhpx::ph_voorzien], "24/2026");
    const db::Row module = *ctx.db.first(db::Query(pjrub::table));
    // Project number, module code and description run together: 00000001, then 000020 for the
    // first module, then Montage from the service.
    EXPECT_EQ(module[pjrub::pr_pj] + module[pjrub::pr_det] + module[pjrub::pr_oms], "00000001000020Montage");
}

TEST_F(ProjectForms, FilesAndAMailDroppedOnTheFollowUpLogAreStoredAndLoggedAtOnce)
{
    ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, "00000007").set(f_pjhpx::ph_oms, "Verlichting"));
    ctx.db.insert(db::Row(pjrub::table).set(pjrub::pr_pj, "00000007").set(pjrub::pr_det, "000020"));
    ui.open("projecten", {"00000007"});
    ui.click("Opvolging");
    const KivDataDetail& log = ui.control<KivDataDetail>("OPVOLGING.DATADETAIL");
    // Plays a whole drop on the grid's viewport, the widget that receives mouse events in a
    // scrolling view. The data is passed by reference and must outlive the call, which holds
    // because both events are sent and handled before it returns.
    const auto drop = [&](QMimeData& data) {
        QWidget& target = *log.grid().view().viewport();
        ui.run([&] {
            // As a real drag does: the drop goes to the widget that accepted the drag's entering.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &enter);
            // A failed assertion leaves only this inner lambda, so the drop is not sent after a
            // refused entering.
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &event);
        });
    };
    // Makes a plan.pdf in a folder of its own and returns its address. Different folders give two
    // files with the same name, which is what puts the naming of stored documents to the test.
    const auto file = [&](const QString& folder, const QByteArray& contents) {
        QDir().mkpath(ctx.appl.tempdir + "/" + folder);
        QFile plan(ctx.appl.tempdir + "/" + folder + "/plan.pdf");
        plan.open(QIODevice::WriteOnly);
        plan.write(contents);
        return QUrl::fromLocalFile(plan.fileName());
    };

    QMimeData files;
    files.setUrls({file("werf", "eerste"), file("kantoor", "tweede")});
    drop(files);
    QMimeData mail;
    mail.setData("message/rfc822", "Subject: Offerte\r\nDate: Mon, 8 Jun 2026 09:00:00 +0200\r\n\r\nBeste\r\n");
    drop(mail);
    // Two files and one mail make three log lines, present in the table and in the list without
    // any Save.
    ASSERT_EQ(ctx.db.count(db::Query(project_log::table)), 3);
    ASSERT_EQ(log.engine().count(), 3);
    const QString folder = static_cast<Projecten&>(ui.form()).document_path;
    EXPECT_EQ(folder, ctx.appl.progdir + "/docs/00000007/");
    // Ordered by row id, so the index follows the order in which the lines were stored: first
    // file, second file, mail.
    const std::vector<db::Row> stored = ctx.db.rows(db::Query(project_log::table).orderBy({rowId(project_log::table)}));
    ASSERT_EQ(stored.size(), 3u);
    // Both files are called plan.pdf and get the same date and time in their stored name, so the
    // second needs the suffix _2 to keep the first from being overwritten.
    EXPECT_EQ(stored[1][project_log::pl_document], "plan_20260615_103000_2.pdf");
    // A mail gets type E and takes its description from the Subject header, as does the name of
    // its .eml file.
    EXPECT_EQ(stored[2][project_log::pl_type] + stored[2][project_log::pl_oms], "EOfferte");
    EXPECT_TRUE(QFile::exists(folder + "Offerte_20260615_103000.eml"));
    EXPECT_EQ(log.grid().view().page().at(2).at(2).text, "Mail");
    ui.screenshot("project-follow-up");

    // A double click hands the line's stored file to the desktop, which here notes what it got.
    const QString opened = QDir(ctx.appl.tempdir).filePath("opened.txt");
    // A small script under the name of the usual Linux opener. It writes its first argument to a
    // file, so the test can see which path was handed over without starting a viewer.
    QFile opener(QDir(ctx.appl.tempdir).filePath("xdg-open"));
    opener.open(QIODevice::WriteOnly);
    opener.write(QString("#!/bin/sh\necho \"$1\" > %1\n").arg(opened).toUtf8());
    // Closing writes out the buffered text, so the script is complete before anything runs it.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Reads the old PATH before the next line changes it, and puts it back even when an assertion
    // ends the test early, so later tests in the same process are not affected.
    const auto restorePath = qScopeGuard([usual = qgetenv("PATH")] { qputenv("PATH", usual); });
    qputenv("PATH", ctx.appl.tempdir.toUtf8() + ":" + qgetenv("PATH"));
    // Rows count from 0, so row 1 is the second file, the one stored with _2.
    ui.doubleClick("OPVOLGING.DATADETAIL.BROWSELIST", log.grid().view().cellRect(1, 3).center());
    // The opener runs as a separate process, so its note may come late. The wait ends as soon as
    // the file exists, or after 100 times 20 ms, about two seconds.
    for (int wait = 0; wait < 100 && !QFile::exists(opened); ++wait)
        QThread::msleep(20);
    QFile note(opened);
    note.open(QIODevice::ReadOnly);
    EXPECT_EQ(note.readAll(), (folder + "plan_20260615_103000_2.pdf\n").toUtf8());

    // While the project is edited a drop is refused; a typed line is stored by Save, and an undone one is gone.
    ui.run([&] { ui.form<KivDataForm>().nvEdit(); });
    drop(files);
    EXPECT_EQ(ui.answer(), dropWhileEditing);
    ui.run([&] { log.engine().New(); });
    ui.fill("OPVOLGING.PL_OMS", "Klant gebeld");
    EXPECT_EQ(ui.value("OPVOLGING.PL_USER"), Value("ANN"));
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    // The three dropped lines plus the typed one. The refused drop added none.
    EXPECT_EQ(ctx.db.count(db::Query(project_log::table)), 4);
    ui.run([&] { ui.form<KivDataForm>().nvEdit(); });
    ui.run([&] { log.engine().New(); });
    ui.fill("OPVOLGING.PL_OMS", "Vergeten");
    ui.run([&] { ui.form<KivDataForm>().nvUndo(); });
    // Undo asks for confirmation first; only after Ja is the unsaved line dropped.
    ui.answer("Ja");
    EXPECT_EQ(ctx.db.count(db::Query(project_log::table)), 4);
    EXPECT_EQ(log.engine().count(), 4);

    // Deleting the project takes its log lines along; its documents stay.
    ui.run([&] { ui.form<KivDataForm>().nvDelete(); });
    ui.answer("Ja");
    EXPECT_EQ(ctx.db.count(db::Query(project_log::table)), 0);
    EXPECT_TRUE(QFile::exists(folder + "plan_20260615_103000_2.pdf"));
}

TEST_F(ProjectForms, TheFollowUpListNarrowsByItsChoicesAndOpensTheChosenProject)
{
    // The dates run against the numbers on purpose: newest first gives 2, 3, 1, an order that
    // neither the number nor the order of inserting would give.
    for (const auto& [number, made, status] :
         {std::tuple{"00000001", QDate(2026, 2, 1), "S"}, std::tuple{"00000002", QDate(2026, 6, 1), "U"},
          std::tuple{"00000003", QDate(2026, 4, 1), "S"}}) {
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(f_pjhpx::ph_nr, number)
                          .set(f_pjhpx::ph_dat, made)
                          .set(f_pjhpx::ph_stat, status)
                          .set(f_pjhpx::ph_oms, QString("Project ") + number));
    }
    ui.open("project_opvolging");
    EXPECT_EQ(ui.text("lblAantal"), "Aantal Projecten: 3");
    // Only "Sluiten" closes the list: its window shows no close button that would do nothing.
    ASSERT_NE(ui.form().parentWidget(), nullptr);
    EXPECT_FALSE(ui.form().parentWidget()->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    auto& list = ui.control<KivBrowse>("lijst");
    EXPECT_EQ((*list.current())[f_pjhpx::ph_nr], "00000002");
    ui.screenshot("project-follow-up-list");

    // A choice narrows the list at once, before the box is left; emptying it again shows every status.
    auto& status = ui.control<ComboBox>("sel_status");
    ui.run([&] { status.setFocus(); });
    ui.type("Studie");
    // Studie stands for status S, which projects 1 and 3 have.
    EXPECT_EQ(ui.text("lblAantal"), "Aantal Projecten: 2");
    ui.type("<Del>");
    EXPECT_EQ(ui.text("lblAantal"), "Aantal Projecten: 3");
    ui.fill("sel_status", "Studie");
    EXPECT_EQ(ui.text("lblAantal"), "Aantal Projecten: 2");
    // With project 2 filtered out, the one of 1 April comes before the one of 1 February.
    EXPECT_EQ((*list.current())[f_pjhpx::ph_nr], "00000003");
    ui.doubleClick("lijst", list.view().cellRect(0, 1).center());
    ASSERT_EQ(ui.activeName(), "projecten");
    // Kept as a reference so that its address can be compared after the second choice.
    auto& projects = ui.form<KivDataForm>();
    EXPECT_EQ(projects.record()[f_pjhpx::ph_nr], "00000003");

    // The open project form comes forward on the next project chosen.
    ui.run([&] { ui.forms().activate(*ui.forms().find("project_opvolging")); });
    ui.doubleClick("lijst", list.view().cellRect(1, 1).center());
    ASSERT_EQ(ui.activeName(), "projecten");
    // The same address means the open form was reused and moved to another record, not opened a
    // second time.
    EXPECT_EQ(&ui.form<KivDataForm>(), &projects);
    EXPECT_EQ(projects.record()[f_pjhpx::ph_nr], "00000001");
}

TEST_F(ProjectForms, TheConsumptionShowsThePlannedArticlesOfTheProjectOnly)
{
    using namespace f_vbrpx;
    // The article of project 13 would come first if sorted by article and last if sorted by
    // project, so checking both ends of the list catches it either way.
    for (const auto& [project, article] :
         {std::pair{"00000012", "A1 KABEL"}, std::pair{"00000012", "X-100"}, std::pair{"00000013", "A1 BUIS"}})
        ctx.db.insert(db::Row(f_vbrpx::table).set(vb_pj, project).set(vb_art, article).set(vb_voorzien, 6));
    ui.run([&] { PjVerbr(ui.forms(), "00000012"); });
    auto& list = ui.control<KivBrowse>("lijst");
    EXPECT_EQ((*list.current())[vb_art], "A1 KABEL");
    list.rows().last();
    EXPECT_EQ((*list.current())[vb_art], "X-100");
    ui.screenshot("project-consumption");
}

} // namespace
} // namespace orbelin::test
