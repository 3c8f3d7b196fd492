#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/f_sarpx.h"
#include "statistics/forms/article_list_print.h"
#include "statistics/forms/register_forms.h"
#include "support/data/workbook_reader.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QFile>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// The dialog, whose file dialog answers with a file of the test's choosing.
class ArticleListToFile : public ArticleListPrint {
public:
    explicit ArticleListToFile(Context& ctx) : ArticleListPrint(ctx)
    {
        hooks.chooseFile = [this](const QString&, const QString&) { return chosen; };
    }
    QString chosen;
};

class ArticleListPrintTest : public FormTest {
protected:
    ArticleListPrintTest()
    {
        registerStatisticsForms(ui.forms());
        ui.forms().add<ArticleListToFile>("artikels_print_file");
        ctx.db.insert(
            db::Row(f_grpx::table).set(f_grpx::gr_cod, "KAB").set(f_grpx::gr_oms, "Kabels").set(f_grpx::gr_verh5, 100));
        // Priced on the supplier's net price, with the group's markup of category 5.
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(f_larpx::lar_grc, "KAB")
                          .set(f_larpx::lar_cod, "G100")
                          .set(f_larpx::lar_det, "000001")
                          .set(f_larpx::lar_lev, "000001")
                          .set(f_larpx::lar_btp, 4.35_d)
                          .set(f_larpx::lar_gem, true));
        using namespace f_arpx;
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, "KAB")
                          .set(ar_cod, "G100")
                          .set(ar_omn, "Kabel 3G1,5")
                          .set(ar_omf, "Cable 3G1,5")
                          .set(ar_vor, 12)
                          .set(ar_berek, 2)
                          .set(ar_avkp1, 10.40_d)
                          .set(ar_link, "SET"));
        ctx.db.insert(db::Row(f_sarpx::table)
                          .set(f_sarpx::sar_cod, "SET")
                          .set(f_sarpx::sar_lnr, "000001")
                          .set(f_sarpx::sar_art, "MANTEL")
                          .set(f_sarpx::sar_omn, "Mantel grijs"));
    }

    ArticleListPrint& dialog() const { return ui.form<ArticleListPrint>(); }

    /// Runs the chosen list into a file, as the user's "Ok" does; the page's text for HTML, else what was told.
    QString printed(int list, const QString& name, const QString& type = "HTML")
    {
        dialog().chooseList(list, true);
        const PrintedFile printed = printToFile(ui, dialog(), folder.path(), name, type);
        return type == "HTML" && printed.written() ? printed.text : printed.told;
    }

    QTemporaryDir folder;
};

TEST_F(ArticleListPrintTest, PrintsEachListInItsLayoutAndStaysOpen)
{
    ui.open("artikels_print");
    EXPECT_EQ(dialog().caption(), "Afdrukken artikels");
    EXPECT_EQ(dialog().spgk, "5");

    const QString prices = printed(1, "prices");
    EXPECT_EQ(dialog().settings().rapport, "artikels");
    EXPECT_TRUE(prices.contains("Kabel 3G1,5"));
    EXPECT_TRUE(prices.contains("8,70"));

    dialog().sel_taal = "F";
    EXPECT_TRUE(printed(2, "stock").contains("Cable 3G1,5")) << "in the language of the print";
    EXPECT_EQ(dialog().settings().rapport, "Voorraad");

    EXPECT_TRUE(printed(3, "parts").contains("Mantel grijs"));
    EXPECT_EQ(dialog().settings().rapport, "ArtSam");
    EXPECT_EQ(ui.activeName(), "artikels_print");
}

TEST_F(ArticleListPrintTest, TheExcelFlatPriceListIsTheSheetOfShopAndResalePrices)
{
    ui.open("artikels_print_file");
    auto& dialog = ui.form<ArticleListToFile>();
    dialog.chosen = folder.filePath("prijzen.xls");
    EXPECT_EQ(printed(1, "prijzen", "STANDAARD"), "bestand aangemaakt : " + dialog.chosen);
    const std::vector<std::vector<QStringList>> sheets = readWorkbook(dialog.chosen);
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].size(), 2u);
    EXPECT_EQ(sheets[0][0].join("|"),
              "Groep|Artikel|Omschrijving|Winkelprijs_Ex|Winkelprijs_in|Doorverkoop_Ex|Doorverkoop_in");
    EXPECT_EQ(sheets[0][1].join("|"), "KAB|G100|Kabel 3G1,5|10|13|0|0");
}

TEST_F(ArticleListPrintTest, TheHeadingSaysTheRangesAsTheyCount)
{
    ctx.db.insert(db::Row(f_arpx::table).set(f_arpx::ar_grc, "KAB").set(f_arpx::ar_cod, "150"));
    ui.open("artikels_print");
    struct Case {
        QString fromGroup, toGroup, fromArticle, toArticle, heading;
    };
    for (const Case& c : std::vector<Case>{
             {"KAB", "", "", "", "Groep vanaf KAB"},
             {"KAB", "KAB", "", "", "Groep KAB tot KAB"},
             {"", "KAB", "", "", ""}, // a last group alone restricts nothing
             {"KAB", "", "100", "", "Groep vanaf KAB   Artikel na 100"},
             {"KAB", "", "100", "200", "Groep vanaf KAB   Artikel 100 tot 200"},
             {"KAB", "", "", "200", "Groep vanaf KAB   Artikel tot 200"},
         }) {
        dialog().pv_vangroep = c.fromGroup;
        dialog().pv_totgroep = c.toGroup;
        dialog().pv_vanart = c.fromArticle;
        dialog().pv_totart = c.toArticle;
        const QString page = printed(1, "heading" + c.fromGroup + c.toGroup + c.fromArticle + c.toArticle);
        EXPECT_TRUE(page.contains(">Prijzen in EUR" + QString(c.heading.isEmpty() ? "" : "   ") + c.heading + "<"))
            << c.heading.toStdString();
    }
}

TEST_F(ArticleListPrintTest, NoArticleSelectedIsNothingToPrint)
{
    ui.open("artikels_print");
    dialog().sel_voorradig = true;
    dialog().pv_vangroep = "ZZZ";
    EXPECT_EQ(printed(2, "empty"), "Niets af te drukken");
    EXPECT_EQ(ui.activeName(), "artikels_print");
}

} // namespace
} // namespace orbelin::test
