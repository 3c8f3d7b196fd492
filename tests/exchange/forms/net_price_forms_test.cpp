/*
 * Runs the two forms that write a customer's net prices to a text file. The first takes one
 * customer and the ticked groups and stays open; the second takes the marked customers and closes
 * once it has written. Both read the same small stock of two groups with one article each, so both
 * files must end in exactly two article lines.
 */
#include "core/appl.h"
#include "exchange/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "support/forms/form_test.h"

#include <QDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class NetPriceFormsTest : public FormTest {
protected:
    NetPriceFormsTest()
    {
        registerExchangeForms(ui.forms());
        for (const char* group : {"KAB", "LAM"})
            ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, group).set(f_grpx::gr_oms, group));
        // With kl_disk set the customer counts as marked, so the second form writes its file
        // without anyone entering a code.
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_nam, "Maes").set(klpx::kl_disk, true));
        for (const auto& [group, code] : {std::pair{"KAB", "1"}, {"LAM", "2"}}) {
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(f_arpx::ar_grc, group)
                              .set(f_arpx::ar_cod, code)
                              .set(f_arpx::ar_voorraad, true));
        }
        folder = QDir(ctx.appl.progdir).filePath("uit");
        QDir().mkpath(folder);
        ctx.sysvar.filepath = folder + "/";
    }

    // The file name carries the customer code in full. Empty lines are dropped, so they do not
    // count in the indexes used below.
    QStringList written() const
    {
        return cp1252::decode(readFile(QDir(folder).filePath("VYK000001.txt"))).split("\r\n", Qt::SkipEmptyParts);
    }

    QString folder;
};

TEST_F(NetPriceFormsTest, OneCustomerForTheTickedGroups)
{
    ui.open("kltdisk");
    EXPECT_EQ(ui.text("path"), folder + "/");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Gelieve een klant in te vullen!");
    EXPECT_EQ(ui.focused(), "klant");

    // A short code is enough: 1 is completed to 000001, as the file name shows.
    ui.fill("klant", "1");
    ASSERT_EQ(ui.focused(), "groepen");
    ui.type("la");
    EXPECT_EQ(ui.form().caption(), "Groep <LA>");
    EXPECT_TRUE(ui.text("groepen").startsWith("LAM|")) << ui.text("groepen").toStdString();
    ui.click("cmdAlles");
    ui.click("ok");
    EXPECT_EQ(ui.answer(), "Bestand is aangemaakt!");
    EXPECT_EQ(ui.activeName(), "kltdisk"); // it stays open for the next customer
    const QStringList lines = written();
    // Six lines come before the articles, so those of KAB and LAM are at 6 and 7.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[6].startsWith("1\t"));
    EXPECT_TRUE(lines[7].startsWith("2\t"));
}

TEST_F(NetPriceFormsTest, MarkedCustomersCloseTheFormWhenDone)
{
    ui.open("kltdsk2");
    // A folder that does not exist: the user is told and can choose another.
    const QString missing = QDir(folder).filePath("ontbreekt/");
    ui.fill("path", missing);
    ui.click("ok");
    EXPECT_THAT(ui.answer().toStdString(), testing::StartsWith("Bestand kan niet worden aangemaakt ("));
    ASSERT_EQ(ui.activeName(), "kltdsk2");
    EXPECT_EQ(ui.text("path"), missing);

    // Given without a closing slash this time; the file must still land inside the folder.
    ui.fill("path", folder);
    ui.click("ok");
    EXPECT_NE(ui.activeName(), "kltdsk2");
    const QStringList lines = written();
    ASSERT_EQ(lines.size(), 8);
    // Here the article code follows its group, where the other form writes the code alone.
    EXPECT_TRUE(lines[6].startsWith("KAB/1\t"));
}

} // namespace
} // namespace orbelin::test
