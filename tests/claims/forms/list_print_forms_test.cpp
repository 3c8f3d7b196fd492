/*
 * Drives the two ways a result file's lists are printed: from the form that shows the file, and
 * straight from an import through the engine's print hook. A settings row sends the prints to a
 * folder printer, and printed() turns the PDF files found there back into text and removes them,
 * so a call sees only the prints made since the last one. The last test calls the print form's
 * data step directly and checks which photos go with a mailed list.
 */
#include "claims/exchange.h"
#include "claims/forms/list_print_forms.h"
#include "claims/forms/register_forms.h"
#include "claims/tested_engine.h"
#include "core/appl.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/report/printers.h"
#include "printing/forms/print_dialog.h"
#include "printing/forms/register_forms.h"
#include "schema/dosinf.h"
#include "schema/f_usset.h"
#include "support/forms/form_test.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace orbelin::test {
namespace {

/// A result file as the platform sends it, with its lists and a dossier record.
QByteArray resultFile(const QStringList& lines)
{
    return ("\x12\x13            000012\r\n" + lines.join("\r\n") + "\r\n").toLatin1();
}

class ListPrintFormsTest : public FormTest {
protected:
    ListPrintFormsTest()
    {
        registerPrintingForms(ui.forms());
        registerClaimsForms(ui.forms());
        ctx.appl.progdir = home.path();
        ctx.sysvar.pdfprinter_map = home.filePath("pdf");
        QDir().mkpath(ctx.sysvar.pdfprinter_map);
        // This row ties the machine's LST prints to the folder printer, whose files land in
        // pdfprinter_map, where printed() looks.
        ctx.db.insert(db::Row(f_usset::table)
                          .set(f_usset::uss_user, ctx.appl.machine)
                          .set(f_usset::uss_code, "LST")
                          .set(f_usset::uss_set1, report::Printers::folderPrinter)
                          .set(f_usset::uss_copies, 1));
    }

    /// The printed files, each with its pages' text.
    QStringList printed()
    {
        QStringList files;
        QDir folder(ctx.sysvar.pdfprinter_map);
        for (const QString& name : folder.entryList({"*.pdf"}, QDir::Files, QDir::Name)) {
            QProcess text;
            // -layout keeps the columns and leading blanks that the tests compare, and the last
            // "-" sends the text to standard output. pdftotext closes each page with a form feed,
            // which is why callers split on it.
            text.start("pdftotext", {"-layout", folder.filePath(name), "-"});
            text.waitForFinished();
            files << QString::fromUtf8(text.readAllStandardOutput());
            // Removed once read; otherwise the second print would be counted together with the
            // first.
            QFile::remove(folder.filePath(name));
        }
        return files;
    }

    QTemporaryDir home;
};

TEST_F(ListPrintFormsTest, TheResultFormShowsTheFileAndPrintsItsListsEachTimeFromPageOne)
{
    const QString file = home.filePath("result.txt");
    // One file holds the different cases: text before any header, a list under ..09S, a dossier
    // record under ..09R, and a list under ..99L with a form feed inside. The print gets 1 + 1 + 0
    // + 2 = 4 pages.
    writeFile(file, resultFile({"BEFORE THE FIRST HEADER", "..09S@HL@", "CALCULATIE 0000812",
                                "  ONDERDELEN              1234.56", "..09R@HL@", "x010000812E", "..99L@HL@",
                                "INF504 BEVESTIGING", "\fTWEEDE BLAD"}));
    ui.openModal("informex_resultaat", {file});
    ASSERT_EQ(ui.activeName(), "informex_resultaat");
    EXPECT_EQ(ui.form().caption(), "Informex lijst");
    EXPECT_TRUE(ui.text("edData").contains("  ONDERDELEN              1234.56"));
    EXPECT_TRUE(ui.text("edData").contains(" TWEEDE BLAD"));
    EXPECT_FALSE(std::ranges::any_of(ui.text("edData"), [](QChar letter) {
        return letter.unicode() < 0x20 && letter != u'\n' && letter != u'\r';
    })) << "the control marker and page breaks show as blanks";
    EXPECT_FALSE(ui.isEditable("edData"));
    ui.screenshot("informex_resultaat");

    // The second run prints from the same open result form: its file must again have four pages
    // and start with "Blz. 1", so neither text nor page count may be left over from the first.
    for (int run = 0; run < 2; ++run) {
        ui.click("Afdrukken");
        ASSERT_EQ(ui.activeName(), "prtinformex");
        EXPECT_EQ(ui.form().caption(), "Afdruk lijsten informex");
        if (run == 0)
            ui.screenshot("prtinformex");
        ui.form<PrintDialog>().chooseOutput(1);
        ui.click("Command1");
        ASSERT_EQ(ui.activeName(), "informex_resultaat") << "the result stays open after its print";
        const QStringList files = printed();
        ASSERT_EQ(files.size(), 1);
        const QStringList pages = files[0].split('\f', Qt::SkipEmptyParts);
        // The text before the first header is a list of its own; the dossier record is not printed.
        ASSERT_EQ(pages.size(), 4) << files[0].toStdString();
        EXPECT_TRUE(pages[0].contains("BEFORE THE FIRST HEADER"));
        EXPECT_TRUE(pages[0].contains("Blz. 1"));
        EXPECT_TRUE(pages[1].contains(QRegularExpression("\n  ONDERDELEN +1234.56"))) << "leading blanks kept";
        EXPECT_TRUE(pages[2].contains("INF504 BEVESTIGING"));
        EXPECT_TRUE(pages[3].contains("TWEEDE BLAD")) << "a form feed starts a page";
        EXPECT_FALSE(files[0].contains("x010000812E"));
    }

    // A file of dossier records only shows an empty print; its control line is no list.
    writeFile(file, resultFile({"..09R@HL@", "x010000812E"}));
    ui.press("Escape");
    ui.openModal("informex_resultaat", {file});
    ui.click("Afdrukken");
    ASSERT_EQ(ui.activeName(), "prtinformex");
    ui.form<PrintDialog>().chooseOutput(1);
    ui.click("Command1");
    EXPECT_EQ(ui.activeName(), "prtinformex");
    EXPECT_FALSE(ui.answer().isEmpty()) << "nothing to print is told";
    EXPECT_TRUE(printed().isEmpty());
    ui.press("Escape");
    ui.press("Escape");

    // A file without any record prints nothing either; the form writes no log of what it shows.
    writeFile(file, "\x12\x13            000000\r\n");
    ui.openModal("informex_resultaat", {file});
    ui.click("Afdrukken");
    ASSERT_EQ(ui.activeName(), "prtinformex");
    EXPECT_EQ(ctx.db.count(db::Query(dosinf::table)), 0);

    ui.press("Escape");
    ui.press("Escape");
    ui.openModal("informex_resultaat", {home.filePath("missing.txt")});
    EXPECT_EQ(ui.answer(), "Bestand bestaat niet : " + home.filePath("missing.txt"));
    EXPECT_NE(ui.activeName(), "informex_resultaat");
}

TEST_F(ListPrintFormsTest, AnImportsListsPrintAtOnceThroughTheListPrintForm)
{
    claims::TestedExchange engine(ctx);
    claims::printListsThroughForms(engine, ui.forms());
    ctx.sysvar.informex_importbestand = home.filePath("in/result.txt");
    QDir().mkpath(home.filePath("in"));
    writeFile(ctx.sysvar.informex_importbestand,
              resultFile({"..99L@HL@", "INF504 LIJST", "..30L@HL@", "OVERZICHT VAN DE ZENDINGEN"}));
    ui.run([&] { engine.decode({}); });
    EXPECT_TRUE(ui.forms().openForms().empty()) << "printed without showing itself";
    const QStringList files = printed();
    // Both lists go into one file, and each header starts a page: ..99L gives the first, ..30L the
    // second.
    ASSERT_EQ(files.size(), 1);
    const QStringList pages = files[0].split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("INF504 LIJST"));
    EXPECT_TRUE(pages[1].contains("OVERZICHT VAN DE ZENDINGEN"));
    EXPECT_FALSE(engine.listCursor("curKorvelLst").isOpen());

    // The garage edition's print form, opened to print at once, does not show itself either.
    engine.printlistTo(claims::KivInformex::garageLists, "GARAGE LIJST", true, false);
    // The text came with the call before; this one brings none and asks for the print, so the two
    // calls together give one file.
    ui.run([&] { engine.printlistTo(claims::KivInformex::garageLists, {}, false, true, "000123"); });
    EXPECT_TRUE(ui.forms().openForms().empty());
    ASSERT_EQ(printed().size(), 1);
    EXPECT_FALSE(engine.listCursor("curInformexLst").isOpen());
}

/// The print form with its print data in reach.
class PhotoPrint : public claims::PrtInformex {
public:
    explicit PhotoPrint(Context& ctx) : PrtInformex(ctx, claims::KivInformex::garageLists, true) {}
    using PrtInformex::printData;
};

TEST_F(ListPrintFormsTest, AMailedListTakesTheProjectsPhotosWhenAsked)
{
    QDir().mkpath(home.filePath("fotos/000123/sub"));
    // b is written before a, and the expected list has a first: the files go by name. The folder
    // sub must not be taken along.
    writeFile(home.filePath("fotos/000123/b.jpg"), "b");
    writeFile(home.filePath("fotos/000123/a.jpg"), "a");
    // One form serves all the steps, so each printData() has to build the attachment list anew and
    // not add to the last.
    PhotoPrint form(ctx);
    form.sel_dossier = "000123";
    form.output_type = 4;
    form.printData();
    EXPECT_EQ(form.oemail.bijlage, "") << "only when ticked";
    form.sel_fotos = true;
    form.printData();
    EXPECT_EQ(form.oemail.bijlage,
              home.filePath("fotos/000123/a.jpg") + ";" + home.filePath("fotos/000123/b.jpg") + ";")
        << "the files, not the folders";
    // The tick is still on, but this output takes no attachments, and the two paths of the last
    // call must be gone.
    form.output_type = 1;
    form.printData();
    EXPECT_EQ(form.oemail.bijlage, "");
    form.output_type = 4;
    // At this point the project has no folder at all; it gets a linked one further down.
    form.sel_dossier = "000999";
    form.printData();
    EXPECT_EQ(form.oemail.bijlage, "") << "a project without photos";

    // A clerk's link among the photos, or in place of the project's folder, mails nothing from elsewhere.
    QTemporaryDir colleague;
    writeFile(colleague.filePath("private.jpg"), "private");
    // Asserted, because without the link the expectation below would hold for the wrong reason.
    ASSERT_TRUE(QFile::link(colleague.filePath("private.jpg"), home.filePath("fotos/000123/c.jpg")));
    ASSERT_TRUE(QFile::link(colleague.path(), home.filePath("fotos/000999")));
    form.sel_dossier = "000123";
    form.printData();
    // c.jpg sorts after b.jpg and would come third; it is left out because it is a link.
    EXPECT_EQ(form.oemail.bijlage,
              home.filePath("fotos/000123/a.jpg") + ";" + home.filePath("fotos/000123/b.jpg") + ";");
    form.sel_dossier = "000999";
    form.printData();
    // The linked folder does hold a file, so the empty result comes from the link and not from a
    // lack of photos.
    EXPECT_EQ(form.oemail.bijlage, "");
}

} // namespace
} // namespace orbelin::test
