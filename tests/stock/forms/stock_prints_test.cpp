/*
 * Prints the inventory, the minimum stock list and the comparison of two inventories to HTML, and
 * checks the wording, order and amounts in the plain text. Every test puts in its own inventories,
 * articles or invoice lines through the fixture's helpers, opens the dialog and calls runInto(),
 * which prints whichever dialog is open. The two groups made by the constructor are shared by all
 * tests, and their rotation of 3 feeds the minimum stock figure.
 */
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "schema/f_arpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "stock/forms/register_forms.h"
#include "support/forms/form_test.h"
#include "support/forms/printed_file.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

using namespace f_ivdpx;

/// The inventory print and the two lists of stock planning, run into files.
class StockPrints : public FormTest {
protected:
    StockPrints()
    {
        registerStockForms(ui.forms());
        for (const auto& [code, text] : {std::pair{"KB", "Kabels"}, std::pair{"LP", "Lampen"}})
            ctx.db.insert(
                db::Row(f_grpx::table).set(f_grpx::gr_cod, code).set(f_grpx::gr_oms, text).set(f_grpx::gr_rotatie, 3));
    }

    // The time is fixed, so inventories that have to follow one another need different dates.
    void addInventory(const QString& link, const QDate& date)
    {
        ctx.db.insert(db::Row(f_ivhpx::table)
                          .set(f_ivhpx::ivh_link, link)
                          .set(f_ivhpx::ivh_dat, date)
                          .set(f_ivhpx::ivh_tijd, "10:00:00"));
    }

    // Quantity and price come twice: first for set B, then for set W. Giving the two sets
    // different values lets a test see which of them a print uses.
    void addLine(const QString& link, const QString& grc, const QString& art, const QString& description,
                 const Decimal& quantity, const Decimal& price, const Decimal& wQuantity, const Decimal& wPrice)
    {
        ctx.db.insert(db::Row(table)
                          .set(ivd_link, link)
                          .set(ivd_grc, grc)
                          .set(ivd_art, art)
                          .set(ivd_oms, description)
                          .set(ivd_aant, quantity)
                          .set(ivd_akp, price)
                          .set(ivd_waant, wQuantity)
                          .set(ivd_wakp, wPrice));
    }

    /// Runs the dialog on top into an HTML file and gives its text without the markup.
    QString runInto(const QString& name)
    {
        // The markup is taken out so that neighbouring table cells can be matched as one run of
        // text.
        return printToFile(ui, ui.form<PrintDialog>(), folder.path(), name).plain();
    }

    /// Where each text stands in the printed text; -1 when it is missing.
    static std::vector<qsizetype> places(const QString& printed, const QStringList& texts)
    {
        std::vector<qsizetype> found;
        for (const QString& text : texts)
            found.push_back(printed.indexOf(text));
        return found;
    }

    QTemporaryDir folder;
};

TEST_F(StockPrints, TheInventoryPrintsItsLinesInTheChosenOrderAndLeavesOutThoseWithoutSetBQuantityWhenAsked)
{
    addInventory("_000000001", ctx.clock.today());
    addInventory("_000000002", ctx.clock.today());
    addLine("_000000001", "KB", "K1", "Zwart snoer", 4, 2.5_d, 4, 2.5_d);
    addLine("_000000001", "KB", "K2", "Aders blauw", 0, 1, 6, 1);
    addLine("_000000001", "LP", "L1", "Spot", 2, 10, 2, 10);
    // Belongs to the other inventory of the same day, so it shows up only if the print fails to
    // select by link.
    addLine("_000000002", "KB", "K9", "Andere telling", 1, 1, 1, 1);

    ui.open("inventaris_print", {"_000000001"});
    EXPECT_EQ(ui.form().caption(), "Afdruk inventaris");
    QString printed = runInto("by_article");
    const auto byArticle = places(printed, {"Kabels", "Zwart snoer", "Aders blauw", "Lampen", "Spot"});
    // A missing text gives -1. After a found one that breaks the ascending order, and in front it
    // fails the second condition, so this checks both presence and order.
    EXPECT_TRUE(std::ranges::is_sorted(byArticle) && byArticle.front() >= 0) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Andere telling")) << "another inventory";

    ui.open("inventaris_print", {"_000000001"});
    ui.fill("volgorde", "OMSCHRIJVING");
    ui.click("nullijnen");
    printed = runInto("by_description");
    // Spot comes after Zwart snoer although S sorts before Z: the description orders the lines
    // within a group, and Kabels still comes before Lampen.
    const auto byDescription = places(printed, {"Zwart snoer", "Spot"});
    EXPECT_TRUE(std::ranges::is_sorted(byDescription) && byDescription.front() >= 0) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Aders blauw")) << "no set B quantity, though set W has one";

    // Opened anew without ticking nullijnen, so the line with set B quantity 0 is back, now ahead
    // of Zwart snoer.
    ui.open("inventaris_print", {"_000000001"});
    ui.fill("volgorde", "OMSCHRIJVING");
    printed = runInto("all_by_description");
    const auto allByDescription = places(printed, {"Aders blauw", "Zwart snoer", "Spot"});
    EXPECT_TRUE(std::ranges::is_sorted(allByDescription) && allByDescription.front() >= 0) << printed.toStdString();
}

TEST_F(StockPrints, TheMinimumStockListShowsWhatSoldInThePeriodTimesTheRotation)
{
    using namespace f_fhpx;
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "KB")
                      .set(f_arpx::ar_cod, "K1")
                      .set(f_arpx::ar_omn, "Zwart snoer")
                      .set(f_arpx::ar_min, 7));
    ctx.db.insert(db::Row(f_arpx::table)
                      .set(f_arpx::ar_grc, "KB")
                      .set(f_arpx::ar_cod, "K2")
                      .set(f_arpx::ar_omn, "Nooit verkocht"));
    int number = 0;
    const auto sale = [&](const QString& kind, const Decimal& quantity) {
        // The table needs its namespace here: f_ivdpx, opened for the whole file, has a table as
        // well, so the bare name would be ambiguous.
        ctx.db.insert(db::Row(f_fhpx::table)
                          .set(fh_dok, kind)
                          .set(fh_nrf, QString::number(++number))
                          .set(fh_gro, "KB")
                          .set(fh_art, "K1")
                          .set(fh_dat, ctx.clock.today().addMonths(-2))
                          .set(fh_aan, quantity));
    };
    sale("F", 100);
    // The credit is entered as a positive 20 and has to be subtracted because of its kind: 100 -
    // 20 = 80 sold.
    sale("C", 20);

    ui.open("prtminst");
    const QString printed = runInto("minstock");
    EXPECT_TRUE(printed.contains("Bepalen minimum stock")) << printed.toStdString();
    // In order: the 80 sold, the rotation of 3 from the group, the minimum worked out from those
    // two, and the 7 now stored on the article.
    EXPECT_TRUE(printed.contains("Zwart snoer 80,00 3 20,00 7,00")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Nooit verkocht"));
    EXPECT_EQ(ui.activeName(), "prtminst") << "stays open for another period";
}

TEST_F(StockPrints, TheComparisonListsEachGroupOfTheLastInventoryAgainstTheOneBefore)
{
    const QDate today = ctx.clock.today();
    addInventory("_000000001", today.addDays(-30));
    // The 99s mark the set that must not be used: set W here, set B in the later inventory. Any
    // mix-up gives amounts far from the expected ones.
    addLine("_000000001", "KB", "K1", "Zwart snoer", 4, 2.5_d, 99, 99);
    addInventory("_000000002", today);
    addLine("_000000002", "KB", "K1", "Zwart snoer", 99, 99, 5, 3);
    addLine("_000000002", "LP", "L1", "Spot", 99, 99, 2, 10);

    ui.open("inventaris_vgl_print");
    const QString printed = runInto("vglinv");
    // The last inventory counts by set W, 5 x 3 = 15, the one before by set B, 4 x 2,5 = 10, and
    // the difference is 5.
    EXPECT_TRUE(printed.contains("KB Kabels 15,00 10,00 5,00")) << printed.toStdString();
    // Lampen had no line in the earlier inventory; the group is still listed, with 0 on that side.
    EXPECT_TRUE(printed.contains("LP Lampen 20,00 0,00 20,00")) << printed.toStdString();
    EXPECT_LT(printed.indexOf("Kabels"), printed.indexOf("Lampen"));
}

} // namespace
} // namespace orbelin::test
