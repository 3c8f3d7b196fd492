/*
 * Drives the report editor from the form "kiveditrap": a test picks a layout in the list, answers
 * whether a user copy must be made first, and works in the designer window that then opens. The
 * results are read back outside the form, from the layouts on disk through report::Library or from
 * the texts of the preview's first page. The windows stack as modals, so a preview has to close
 * before the designer, and the designer before "ok" can close the form.
 */
#include "printing/document_print_fixture.h"
#include "printing/forms/sample_dialogs.h"
#include "ui/list_box.h"

#include "core/appl.h"
#include "platform/report/forms/designer_window.h"
#include "platform/report/forms/preview_window.h"
#include "platform/report/library.h"
#include "printing/forms/register_forms.h"
#include "schema/permis.h"
#include "schema/proper.h"
#include "support/forms/form_test.h"
#include "ui/list_box.h"
#include "ui/modal.h"

#include <QDir>
#include <QListWidget>

namespace orbelin::test {
namespace {

// FormTest stands first among the bases, so ctx is already built when it is handed to
// SampleDocuments.
class LayoutEditorTest : public FormTest, public SampleDocuments {
protected:
    LayoutEditorTest() : SampleDocuments(ctx)
    {
        // The folder has to exist before the sample layout is written into it.
        QDir(ctx.appl.progdir).mkpath("REPORTS");
        writeFile(system("proefdoc"), sampleDocument);
        registerPrintingForms(ui.forms());
        using namespace permis;
        ctx.db.insert(db::Row(permis::table).set(per_code, "DOC").set(per_user, ctx.appl.user).set(per_actief, true));
    }

    QString system(const QString& name) const { return QDir(ctx.appl.progdir).filePath("REPORTS/" + name + ".json"); }
    // A copy made by answering "Ja", or a layout made new, is expected here and not under REPORTS.
    QString user(const QString& name) const { return QDir(ctx.appl.progdir).filePath("USER/" + name + ".json"); }
    // Gives null when no modal window is open or when the top one is something else, such as a
    // preview lying over the designer.
    static report::DesignerWindow* designer() { return dynamic_cast<report::DesignerWindow*>(topModal()); }

    // A failed ASSERT in here leaves this helper alone; the test that called it goes on.
    void closeDesigner()
    {
        report::DesignerWindow* window = designer();
        ASSERT_NE(window, nullptr);
        ui.run([window] { window->hide(); });
    }
};

TEST_F(LayoutEditorTest, AUserCopyIsEditedAndUsedByTheNextPrint)
{
    ui.open("kiveditrap");
    ui.click("sysrap");
    auto& reports = ui.control<KivList>("sysrap");
    // The list's own search counts from 1 and Qt's rows from 0, hence the minus 1.
    ui.run([&] { reports.listWidget()->setCurrentRow(reports.searchlist("proefdoc", true) - 1); });
    ui.click("wijzig_systeem_rapport.openen");
    EXPECT_EQ(ui.answer("Ja"), "Wenst u het rapport eers als user-rapport in te stellen (aanbevolen) ?");
    report::DesignerWindow* window = designer();
    ASSERT_NE(window, nullptr);
    // The copy is on disk as soon as the editor opens, before anything is saved in it.
    ASSERT_TRUE(QFile::exists(user("proefdoc")));

    // The title of the document moves 5 mm to the right and is saved.
    window->select(0, 0);
    // Ten steps of 0.5 mm make the 5 mm that is expected below as the item's left side, which
    // therefore started at 0.
    for (int step = 0; step < 10; ++step)
        window->nudge(0.5, 0, false);
    // This takes the first band from four items to five, and that count tells the user's copy from
    // the system's layout in the checks below.
    window->addItem(report::ItemKind::Label);
    ui.screenshot("layout_editor");
    ASSERT_TRUE(window->save());
    closeDesigner();

    // Loaded without naming a shelf, the layout is the user's copy, although a system layout of
    // the same name exists.
    const report::Layout saved = report::Library(ctx.appl.progdir).load("proefdoc");
    EXPECT_DOUBLE_EQ(saved.bands[0].items[0].rect.left(), 5);
    EXPECT_EQ(saved.bands[0].items.size(), 5u);
    EXPECT_EQ(report::Library(ctx.appl.progdir).load("proefdoc", report::Library::Shelf::System).bands[0].items.size(),
              4u)
        << "the system's layout stays as it was";

    // A second user copy of the same layout asks before it replaces the work in the first.
    ui.click("wijzig_systeem_rapport");
    ui.click("sysrap");
    ui.run([&] { reports.listWidget()->setCurrentRow(reports.searchlist("proefdoc", true) - 1); });
    ui.click("wijzig_systeem_rapport.openen");
    ui.answer("Ja");
    // "Nee" refuses the replacement but still leads into the editor, so there is a designer to
    // close; the five items counted afterwards show that the first copy survived.
    EXPECT_THAT(ui.answer("Nee").toStdString(), testing::HasSubstr("Er bestaat al een user-rapport proefdoc"));
    closeDesigner();
    EXPECT_EQ(report::Library(ctx.appl.progdir).load("proefdoc").bands[0].items.size(), 5u);
    ui.click("ok");
}

TEST_F(LayoutEditorTest, TheEditorsPreviewShowsTheFirmsOwnData)
{
    ctx.ms.ms_fnaam = "Elektro Proef NV";
    ui.open("kiveditrap");
    ui.click("sysrap");
    auto& reports = ui.control<KivList>("sysrap");
    // The choice of "Nee" further on opens the editor as well, just without making a user copy
    // first.
    ui.run([&] { reports.listWidget()->setCurrentRow(reports.searchlist("header", true) - 1); });
    ui.click("wijzig_systeem_rapport.openen");
    ui.answer("Nee");
    report::DesignerWindow* window = designer();
    ASSERT_NE(window, nullptr);
    ui.run([window] { window->preview(); });
    // The preview now lies on top of the designer, so topModal() gives the preview until it is
    // closed.
    auto* preview = dynamic_cast<report::PreviewWindow*>(topModal());
    ASSERT_NE(preview, nullptr);
    QStringList texts;
    for (const report::Block& block : preview->page(0).blocks)
        for (const report::Mark& mark : block.marks)
            texts << mark.lines;
    EXPECT_TRUE(texts.contains("Elektro Proef NV")) << texts.join('|').toStdString();
    ui.run([preview] { preview->close(); });
    closeDesigner();
    ui.click("ok");
}

TEST_F(LayoutEditorTest, ADocumentsLayoutIsTriedOnTheLatestDocumentOfItsKind)
{
    // Goes through the whole path for one layout, from opening the form to closing it, so it can
    // be called again and again. It returns a value, which rules out ASSERT inside it; without a
    // designer it returns an empty list, and the caller's check then fails.
    const auto previewed = [this](const QString& layout) {
        ui.open("kiveditrap");
        ui.click("sysrap");
        auto& reports = ui.control<KivList>("sysrap");
        ui.run([&] { reports.listWidget()->setCurrentRow(reports.searchlist(layout, true) - 1); });
        ui.click("wijzig_systeem_rapport.openen");
        ui.answer("Nee");
        QStringList texts;
        report::DesignerWindow* window = designer();
        if (!window)
            return texts;
        ui.run([window] { window->preview(); });
        if (auto* preview = dynamic_cast<report::PreviewWindow*>(topModal())) {
            for (const report::Block& block : preview->page(0).blocks)
                for (const report::Mark& mark : block.marks)
                    texts << mark.lines;
            ui.run([preview] { preview->close(); });
        }
        closeDesigner();
        ui.click("ok");
        return texts;
    };
    // A dossier without documents shows the page of an empty one.
    for (const char* layout : {"order", "magbon", "offerte", "levbon", "retbon"})
        EXPECT_THAT(previewed(layout), testing::Contains(QString("Omschrijving"))) << layout;

    // Two orders that differ in their text show which one the preview takes: order 2, the later
    // one, has to supply "Laatste werk".
    addOrder(1, {{.text = "Eerste werk", .quantity = 1, .price = 10}});
    addOrder(2, {{.text = "Laatste werk", .quantity = 1, .price = 10}});
    const QStringList order = previewed("order");
    EXPECT_THAT(order, testing::Contains(QString("Laatste werk")));
    EXPECT_THAT(order, testing::Contains(QString("Elektro Peeters")));
}

TEST_F(LayoutEditorTest, ANewLayoutNeedsABareFileName)
{
    ctx.appl.loadproperties = true;
    ui.open("kiveditrap");
    ui.click("nieuw_rapport");
    EXPECT_FALSE(ui.isEditable("aanmaken")) << "until a key user switches it on";
    // The path is read while the form is open, because it is the key under which the property row
    // below is stored.
    const QString button = ui.control("aanmaken").path();
    ui.click("ok");
    ctx.db.insert(db::Row(proper::table)
                      .set(proper::prop_name, button)
                      .set(proper::prop_code, "ENABLED")
                      .set(proper::prop_logval, true));

    // The form is opened afresh, so that it meets the row stored since the first visit.
    ui.open("kiveditrap");
    ui.click("nieuw_rapport");
    ASSERT_TRUE(ui.isEditable("aanmaken"));
    ui.click("aanmaken");
    EXPECT_EQ(ui.answer(), "Vul eerst een bestandsnaam in !");
    // A name with a folder in it is refused and repeated in the message; the form stays open, so
    // the next name can be filled in at once.
    ui.fill("bestandsnaam", "../etc/r");
    ui.click("aanmaken");
    EXPECT_EQ(ui.answer(), "Geef enkel een bestandsnaam, zonder map : ../etc/r");
    ui.fill("bestandsnaam", "etiket");
    ui.click("aanmaken");
    report::DesignerWindow* window = designer();
    ASSERT_NE(window, nullptr);
    // The file looked for below is there after this save, under USER and with .json added to the
    // bare name.
    ASSERT_TRUE(window->save());
    closeDesigner();
    EXPECT_TRUE(QFile::exists(user("etiket")));
    ui.click("ok");
}

} // namespace
} // namespace orbelin::test
