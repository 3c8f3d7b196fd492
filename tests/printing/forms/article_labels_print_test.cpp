#include "platform/db/database.h"
#include "platform/system/process.h"
#include "printing/article_labels.h"
#include "printing/forms/article_labels_print.h"
#include "printing/forms/register_forms.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

using namespace f_arpx;

/// Groups A01 to A06, of which A04 is not printed, with articles 100, 101, 150, 200, 12AB and AB12 in each; the
/// codes from 150 on are stock articles. Article Z99/1 has no group.
class ArticleLabels : public FormTest {
protected:
    ArticleLabels()
    {
        registerPrintingForms(ui.forms());
        ctx.db.remove(f_arpx::table, db::Expr());
        ctx.db.remove(f_grpx::table, db::Expr());
        for (int n = 1; n <= 6; ++n) {
            const QString group = QString("A0%1").arg(n);
            ctx.db.insert(db::Row(f_grpx::table)
                              .set(f_grpx::gr_cod, group)
                              .set(f_grpx::gr_oms, "Groep " + QString::number(n))
                              .set(f_grpx::gr_nafd, n == 4));
            for (const QString code : {"100", "101", "150", "200", "12AB", "AB12"})
                article(group, code, code == "150" || code == "200");
        }
        article("Z99", "1", true);
    }

    void article(const QString& group, const QString& code, bool stock)
    {
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, group)
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel XVB 3G2,5 " + code)
                          .set(ar_nve, "M")
                          .set(ar_voorraad, stock));
    }

    /// The labelled articles as "group/code".
    QStringList labelled(const ArticleLabelSelection& selection)
    {
        const report::Rows rows = articleLabelRows(ctx.db, selection);
        const auto& columns = rows.columns();
        const auto position = [&](const QString& name) {
            return std::find_if(columns.begin(), columns.end(),
                                [&](const report::Column& column) { return column.name == name; }) -
                   columns.begin();
        };
        const auto group = position("ar_grc");
        const auto code = position("ar_cod");
        EXPECT_LT(position("gr_oms"), std::ssize(columns)); // the group's fields come with the article's
        QStringList taken;
        report::Values row;
        for (const auto read = rows.read(); read(row);)
            taken << row[group].text() + "/" + row[code].text();
        return taken;
    }

    QTemporaryDir m_folder;
};

TEST_F(ArticleLabels, TheRangeOfGroupsAndCodesChoosesTheArticles)
{
    const QStringList allOfA01{"A01/100", "A01/101", "A01/12AB", "A01/150", "A01/200", "A01/AB12"};
    // Nothing chosen: every article of every printable group, by group and code.
    QStringList all = labelled({});
    EXPECT_EQ(all.size(), 5 * 6);
    EXPECT_EQ(all.mid(0, 6), allOfA01);
    EXPECT_FALSE(all.join(' ').contains("A04/")) << all.join(' ').toStdString();
    EXPECT_FALSE(all.contains("Z99/1"));

    EXPECT_EQ(labelled({.STOCK = true}).size(), 5 * 2);
    // A first group alone takes that group; a last group without a first one takes everything.
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01"}), allOfA01);
    EXPECT_EQ(labelled({.PV_TOTGROEP = "A01"}).size(), 5 * 6);

    // From code 100 alone: above 100, not 100 itself; 12AB counts as 12 and AB12 as 0.
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01", .PV_TOTGROEP = "A05", .PV_VANART = "100"}).filter(u"A03/"),
              (QStringList{"A03/101", "A03/150", "A03/200"}));
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01", .PV_TOTGROEP = "A05", .PV_VANART = "100"}).size(), 4 * 3);
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01", .PV_VANART = "100", .PV_TOTART = "200"}),
              (QStringList{"A01/100", "A01/101", "A01/150", "A01/200"}));
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01", .PV_VANART = "10", .PV_TOTART = "12"}), QStringList{"A01/12AB"});
    EXPECT_EQ(labelled({.PV_VANGROEP = "A01", .PV_TOTART = "0"}), QStringList{"A01/AB12"});
    EXPECT_EQ(labelled({.PV_VANGROEP = "A02", .PV_TOTGROEP = "A03", .PV_VANART = "101", .STOCK = true}),
              (QStringList{"A02/150", "A02/200", "A03/150", "A03/200"}));
    EXPECT_TRUE(labelled({.PV_VANGROEP = "A04"}).isEmpty());
}

TEST_F(ArticleLabels, TheDialogPrintsALabelWithAScannableBarcodePerArticle)
{
    ctx.db.update(f_arpx::table, ar_grc == QString("A02") && ar_cod == QString("150"),
                  {assign(ar_barcode, "5412345678908")});
    EXPECT_TRUE(ui.forms().isRegistered("artikels_etiket_print"));
    ui.open("artikels_etiket_print");
    auto& dialog = ui.form<ArtikelsEtiketPrint>();
    // The article codes wait for a first group; the group lists show the descriptions in capitals.
    EXPECT_FALSE(ui.isEditable("PV_VANART"));
    ui.fill("PV_VANGROEP", "GROEP 1");
    EXPECT_EQ(dialog.PV_VANGROEP, "A01");
    EXPECT_TRUE(ui.isEditable("PV_VANART"));
    ui.fill("PV_TOTGROEP", "GROEP 5");
    ui.fill("PV_VANART", "100");
    EXPECT_EQ(dialog.PV_TOTGROEP, "A05");

    const PrintedFile printed = printToFile(ui, dialog, m_folder.path(), "lbart", "PDF");
    EXPECT_EQ(printed.told, "Bestand aangemaakt : " + printed.file);
    const QString file = printed.file;
    const QString text = printed.text;
    EXPECT_TRUE(text.contains("A01 101") && text.contains("A05 200") && text.contains("Kabel XVB 3G2,5 150"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("A01 100") || text.contains("A04 ") || text.contains("12AB")) << text.toStdString();

    runProcess({"pdftoppm", {"-r", "300", "-gray", "-singlefile", file, m_folder.filePath("scan")}});
    const QStringList scanned =
        QString::fromUtf8(runProcess({"zbarimg", {"-q", "--raw", m_folder.filePath("scan.pgm")}}).output)
            .trimmed()
            .split('\n');
    EXPECT_THAT(scanned, testing::Contains(QString("A01101")));
    EXPECT_THAT(scanned, testing::Contains(QString("5412345678908")));
    EXPECT_EQ(scanned.size(), 4 * 3);
}

TEST_F(ArticleLabels, LabelsOpenedAtOnceAreNamedAfterTheLabelLayout)
{
    ctx.appl.tempdir = m_folder.path();
    ui.open("artikels_etiket_print");
    auto& dialog = ui.form<ArtikelsEtiketPrint>();
    QStringList opened;
    dialog.hooks.openFile = [&](const QString& path) {
        opened << path;
        return true;
    };
    dialog.chooseOutput(3);
    dialog.settings().sel_outputtype = "PDF";
    dialog.settings().sel_outputdestination = "O";
    ui.click("Command1");
    EXPECT_EQ(opened, QStringList{QDir(m_folder.path()).filePath("lbart.pdf")});
    EXPECT_TRUE(QFileInfo(opened.value(0)).size() > 0);
}

} // namespace
} // namespace orbelin::test
