/*
 * Takes one order out through the export dialog and back in through the import dialog, both
 * working on a file in a chosen folder. A refusal must change nothing and keep the dialog open, so
 * that the user can pick another folder. The second test feeds the import a file whose orders were
 * already made.
 */
#include "exchange/forms/register_forms.h"
#include "exchange/order_transfer.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "support/forms/form_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class OrderTransferFormsTest : public FormTest {
protected:
    OrderTransferFormsTest() { registerExchangeForms(ui.forms()); }

    QTemporaryDir folder;
};

TEST_F(OrderTransferFormsTest, ARefusedTransferLeavesTheDialogOpenForAnotherFolder)
{
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "A0000001").set(f_hopx::ho_dat, QDate(2026, 6, 1)));
    ctx.db.insert(db::Row(f_dopx::table)
                      .set(f_dopx::do_nr, "A0000001")
                      .set(f_dopx::do_rnr, "000020")
                      .set(f_dopx::do_det, "000020")
                      .set(f_dopx::do_key, "A0000001000020000020")
                      .set(f_dopx::do_aant, Decimal(2)));
    // A plain file where the folder should be: nothing can be made in it.
    const QString blocked = folder.filePath("blocked");
    writeFile(blocked, "x");

    ui.open("expord");
    ui.fill("txtMap", blocked + "/orders");
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Bestand kan niet worden aangemaakt"));
    EXPECT_EQ(ui.activeName(), "expord");
    // The order may be marked as sent only once its file exists; marked earlier, a failed export
    // would leave it looking transferred.
    EXPECT_FALSE(ctx.db.lookup(f_hopx::tag::code, {QString("A0000001")}, f_hopx::ho_verstuurd));

    ui.fill("txtMap", folder.path());
    ui.click("OK");
    EXPECT_NE(ui.activeName(), "expord");
    EXPECT_TRUE(QFile::exists(exchange::orderTransferPath(folder.path())));
    EXPECT_TRUE(ctx.db.lookup(f_hopx::tag::code, {QString("A0000001")}, f_hopx::ho_verstuurd));

    // The import of a folder without the file says so and stays for another folder.
    const QString empty = folder.filePath("leeg");
    QDir().mkpath(empty);
    ui.open("impord");
    ui.fill("txtMap", empty);
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("Kan niet worden gevonden"));
    EXPECT_EQ(ui.activeName(), "impord");
    ui.fill("txtMap", folder.path());
    ui.click("OK");
    EXPECT_NE(ui.activeName(), "impord");
    // A completed import takes the file away, so the same orders are not offered again.
    EXPECT_FALSE(QFile::exists(exchange::orderTransferPath(folder.path())));
    // The original order is still in this database, so the import adds a second one beside it
    // instead of overwriting it.
    EXPECT_EQ(ctx.db.count(db::Query(f_hopx::table)), 2);
}

TEST_F(OrderTransferFormsTest, AFileLeftBehindAfterItsOrdersWereMadeIsNotSaidToBeRead)
{
    // A run that died after its commit, before its claim was removed.
    const QString claim = exchange::orderTransferPath(folder.path()) + ".claimed.1";
    writeFile(claim, QByteArray());
    // The first import handles the claim and records it. Writing the same content back under the
    // same name then imitates the leftover.
    ASSERT_EQ(exchange::importOrders(ctx, folder.path()).files, 1);
    writeFile(claim, QByteArray());

    ui.open("impord");
    ui.fill("txtMap", folder.path());
    ui.click("OK");
    EXPECT_THAT(ui.answer().toStdString(), testing::HasSubstr("al eerder ingelezen"));
    // Unlike a missing file this is no reason to choose another folder: the dialog closes, without
    // the notice of success, and the leftover is cleared away.
    EXPECT_NE(ui.activeName(), "impord");
    EXPECT_NE(ui.notice(), "Orders zijn ingelezen");
    EXPECT_FALSE(QFile::exists(claim));
}

} // namespace
} // namespace orbelin::test
