/*
 * Writes net price lists to text files, for one customer and for the marked ones, and checks their
 * lines. SetUp fills a small firm whose groups, stock flags and calculation methods make the
 * filters visible in the number of lines. Expected prices come partly from the pricing code
 * itself, through netPrice, and partly from a fixed amount. A file starts with six header lines,
 * so each line count below is six plus the articles that pass the filters.
 */
#include "exchange/net_price_files.h"

#include "core/amounts.h"
#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "pricing/selling_price.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

#include <QDir>

#include <gmock/gmock.h>

namespace orbelin {
namespace {

using namespace exchange;

class NetPriceFileTest : public test::FirmTest {
protected:
    void SetUp() override
    {
        using namespace f_grpx;
        // Rounds selling prices to two decimals, which decides the 11,0300 checked below: 12.25
        // less 10 % is 11.025 and becomes 11.03.
        ctx.ms.ms_rndvkp = 2;
        for (const char* group : {"KAB", "LAM", "SCH"}) {
            ctx.db.insert(db::Row(table)
                              .set(gr_cod, group)
                              .set(gr_oms, group)
                              .set(gr_kor1, Decimal(10))
                              .set(gr_verh1, Decimal(100)));
        }
        customer("000001", "Elektro Maes", false);
        customer("000002", "Bouw Peeters", true);
        customer("000003", "Claes", true);
        // Article 20 goes in before 10, so a file that lists 10 first is sorted by key and not by
        // insertion. Haspel and Schakelaar are not in stock; Haspel is the one with method 2.
        article("KAB", "20", "Kabel 3G2,5", true, 1, 49);
        article("KAB", "10", "Kabel 3G1,5", true, 1, 12.25_d);
        article("KAB", "30", "Haspel", false, 2, 80);
        article("LAM", "1", "Lamp", true, 1, 5);
        article("SCH", "7", "Schakelaar", false, 1, 3);
    }

    void customer(const QString& code, const QString& name, bool marked)
    {
        ctx.db.insert(db::Row(klpx::table)
                          .set(klpx::kl_cod, code)
                          .set(klpx::kl_nam, name)
                          .set(klpx::kl_prijsgroep, "1")
                          .set(klpx::kl_disk, marked));
    }

    // The price is stored as ar_vkp, ar_akp and lar_btp alike, so either method starts from the
    // same amount. The blanks in ar_oldart are there for the check on the oArt column.
    void article(const QString& group, const QString& code, const QString& name, bool stock, int method, Decimal price)
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(table)
                          .set(ar_grc, group)
                          .set(ar_cod, code)
                          .set(ar_omn, name)
                          .set(ar_nve, "ST")
                          .set(ar_fabcode, "F" + code)
                          .set(ar_verp, "10")
                          .set(ar_voorraad, stock)
                          .set(ar_berek, Decimal(method))
                          .set(ar_oldgrc, "7")
                          .set(ar_oldart, " 1 2")
                          .set(ar_vkp, price)
                          .set(ar_akp, price));
        ctx.db.insert(db::Row(f_larpx::table)
                          .set(f_larpx::lar_grc, group)
                          .set(f_larpx::lar_cod, code)
                          .set(f_larpx::lar_det, "000020")
                          .set(f_larpx::lar_btp, price)
                          .set(f_larpx::lar_gem, true));
    }

    // Asks the pricing code for price and discount and takes the one off the other. The text form
    // is that of the files: four decimals and a comma.
    QString netPrice(const QString& customer, const QString& group, const QString& code, bool noPromotions)
    {
        const SellingPrice price =
            VykKlPrijsArt(ctx, {.customer = customer, .article = {group, code}, .noPromotions = noPromotions});
        return MinPercent(price.price, price.discount).toString(4).replace('.', ',');
    }

    // Demands a line end after the last line too and cuts it off before the split; otherwise an
    // empty element would follow and each count would be one too high.
    static QStringList lines(const QString& path)
    {
        QString text = cp1252::decode(readFile(path));
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }

    // Only names the folder. A test has to make it first, or put something else in its place.
    QString folder() const { return QDir(ctx.appl.progdir).filePath("uit"); }
};

TEST_F(NetPriceFileTest, OneCustomersFileHoldsTheTickedGroupsAtHisNetPrices)
{
    QDir().mkpath(folder());
    const std::optional<QString> path = writeCustomerNetPrices(ctx, {.customer = "000001",
                                                                     .groups = {"KAB", "SCH"},
                                                                     .stockOnly = true,
                                                                     .folder = folder()}); // without closing separator
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, QDir(folder()).filePath("VYK000001.txt"));
    EXPECT_EQ(prompt.lastText(), "Bestand is aangemaakt!");
    const QStringList written = lines(*path);
    // Six header lines and two articles, KAB/10 and KAB/20. KAB/30 and SCH/7 fall away for stock,
    // LAM/1 because its group is not ticked.
    ASSERT_EQ(written.size(), 8);
    EXPECT_EQ(written[0], "Klant: 000001 " + QString("Elektro Maes").leftJustified(30));
    EXPECT_EQ(written[1], "Intern\tOmschrijving\tNetto vkp\tEenh\tFab code\tVerpakt per");
    EXPECT_EQ(written[2], QString(300, u' '));
    EXPECT_EQ(written[3], "Opmerking");
    EXPECT_EQ(written[4], "De prijzen die u vindt in kolom 3 zijn NETTO prijzen");
    EXPECT_EQ(written[5], QString(300, u' '));
    // In key order, stock articles only, the fixed columns at their widths.
    EXPECT_EQ(written[6], "10\t" + QString("Kabel 3G1,5").leftJustified(42) + "\t" +
                              netPrice("000001", "KAB", "10", true) + "\tST    \t" + QString("F10").leftJustified(25) +
                              "\t" + QString("10").leftJustified(25));
    EXPECT_TRUE(written[7].startsWith("20\tKabel 3G2,5"));
    EXPECT_EQ(written[6].section('\t', 2, 2), "11,0300"); // 12.25 less 10 %, to the cent of selling prices

    // Nothing ticked: the header alone; the same customer again replaces the file.
    writeCustomerNetPrices(ctx, {.customer = "000001", .groups = {}, .folder = folder()});
    EXPECT_EQ(lines(*path).size(), 6);
}

TEST_F(NetPriceFileTest, RefusesWithoutCustomerOrWritableFile)
{
    EXPECT_FALSE(writeCustomerNetPrices(ctx, {.customer = "", .groups = {"KAB"}}));
    EXPECT_EQ(prompt.lastText(), "Gelieve een klant in te vullen!");
    // A code that no customer has is refused like an empty one.
    EXPECT_FALSE(writeCustomerNetPrices(ctx, {.customer = "999999", .groups = {"KAB"}}));

    // A plain file under the folder's name makes it impossible to create a file below it, which
    // brings out the refusal.
    writeFile(folder(), "a file, not a folder");
    EXPECT_FALSE(writeCustomerNetPrices(ctx, {.customer = "000001", .groups = {"KAB"}, .folder = folder()}));
    EXPECT_THAT(prompt.lastText().toStdString(), testing::StartsWith("Bestand kan niet worden aangemaakt ("));

    // Without a folder the file goes to the dossier's.
    const std::optional<QString> path = writeCustomerNetPrices(ctx, {.customer = "000001", .groups = {"LAM"}});
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(ctx.appl.progdir).absoluteFilePath());
}

TEST_F(NetPriceFileTest, MarkedCustomersGetAFileEachForTheGroupRange)
{
    QDir().mkpath(folder());
    QStringList customers;
    const QStringList written =
        writeMarkedCustomersNetPrices(ctx, {.stockOnly = false, .fromGroup = "KAB", .toGroup = "", .folder = folder()},
                                      {.customer = [&](const QString& text) { customers.append(text); }})
            .written;
    // Customer 000001 is not marked and so is not announced; the others come in order of their
    // codes.
    EXPECT_EQ(customers, (QStringList{"Bezig met klant: 000002 Bouw Peeters", "Bezig met klant: 000003 Claes"}));
    ASSERT_EQ(written.size(), 2);
    const QStringList file = lines(written[0]);
    EXPECT_EQ(file[1], "Artikel\tOmschrijving\tNetto vkp\tEenh\tFab code\tIn stock?\toGr\toArt");
    EXPECT_EQ(file[2], QString(350, u' '));
    // An empty toGroup leaves the range open at the top, and without stockOnly all five articles
    // count: three in KAB, one in LAM, one in SCH.
    ASSERT_EQ(file.size(), 6 + 5); // every group from KAB on
    EXPECT_THAT(file[6].toStdString(), testing::StartsWith("KAB/10\t"));
    // The old codes are filled up with zeros: 7 becomes 007, and 1 2 loses its blanks and becomes
    // 0012.
    EXPECT_THAT(file[6].toStdString(), testing::EndsWith("\tOK\t007\t0012"));
    // Priced by net plus markup, the price stands as it comes.
    const QString reel = file[8];
    EXPECT_TRUE(reel.startsWith("KAB/30\t"));
    const SellingPrice price = VykKlPrijsArt(ctx, {.customer = "000002", .article = {"KAB", "30"}});
    EXPECT_EQ(reel.section('\t', 2, 2), price.price.toString(4).replace('.', ','));
    EXPECT_EQ(reel.section('\t', 5, 5), "");

    const QStringList bounded = writeMarkedCustomersNetPrices(
                                    ctx, {.stockOnly = true, .fromGroup = "KAB", .toGroup = "KAB", .folder = folder()})
                                    .written;
    // With both ends at KAB and stock only, articles 10 and 20 remain. The second path is that of
    // customer 000003.
    EXPECT_EQ(lines(bounded[1]).size(), 6 + 2);
}

} // namespace
} // namespace orbelin
