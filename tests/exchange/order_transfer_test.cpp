/*
 * Takes orders through a whole transfer: export to a fixed-width text file, import of that file as
 * new orders, and the bookkeeping around both. An export marks what it has sent. An import claims
 * the waiting file by renaming it, commits orders and reservations, adds the file to histord.txt
 * and then removes the claim. Some tests place files by hand at these stages, to show that a run
 * which stopped there is finished without making its orders twice.
 */
#include "exchange/order_transfer.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

namespace orbelin {
namespace {

using namespace exchange;

class OrderTransferTest : public test::EmptyFirmTest {
protected:
    void SetUp() override
    {
        ctx.ms.ms_zelfdeprijs = true;
        // The import fills a new order's header from this customer: ANDERS comes back as ho_naam,
        // and the fixture stores it nowhere else.
        ctx.db.insert(
            db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_opv, "ANDERS").set(klpx::kl_srt, "U"));
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(f_arpx::ar_grc, "KAB")
                          .set(f_arpx::ar_cod, "XVB3G25")
                          .set(f_arpx::ar_magazijn, "A-12"));
        folder = QDir(ctx.appl.tempdir).filePath("orders");
        QDir().mkpath(folder);
    }

    // Stores an order that the export regards as unsent, because ho_verstuurd is left alone. An
    // empty list of quantities gives a header without lines. The reservation is not touched, so
    // reserved() counts only what imports add.
    void order(const QString& number, const QString& reference, const std::vector<Decimal>& quantities)
    {
        ctx.db.insert(db::Row(f_hopx::table)
                          .set(f_hopx::ho_nr, number)
                          .set(f_hopx::ho_klt, "000001")
                          .set(f_hopx::ho_dat, QDate(2026, 6, 14))
                          .set(f_hopx::ho_ref, reference)
                          .set(f_hopx::ho_totord, Decimal::parse(QString("1234.5")).value()));
        // Detail numbers run in steps of 20: the first line gets 000020 and do_levdd 1, the second
        // 000040 and do_levdd 2. The differing do_levdd later shows from which line an imported
        // header took its value.
        int detail = 20;
        for (const Decimal& quantity : quantities) {
            const QString det = QString::number(detail).rightJustified(6, u'0');
            ctx.db.insert(db::Row(f_dopx::table)
                              .set(f_dopx::do_nr, number)
                              .set(f_dopx::do_rnr, "000020")
                              .set(f_dopx::do_det, det)
                              .set(f_dopx::do_key, number + "000020" + det)
                              .set(f_dopx::do_grc, "KAB")
                              .set(f_dopx::do_art, "XVB3G25")
                              .set(f_dopx::do_aant, quantity)
                              .set(f_dopx::do_vkp, Decimal::parse(QString("1.2345")).value())
                              .set(f_dopx::do_kort, Decimal(10))
                              .set(f_dopx::do_levdd, Decimal(detail / 20)));
            detail += 20;
        }
    }

    QString path() const { return orderTransferPath(folder); }
    QString history() const { return QDir(folder).filePath("histord.txt"); }
    QStringList fileLines() const { return cp1252::readLines(path()); }

    // Looks at the end of ho_ref because the import appends the agent's number there: Werf becomes
    // Werf - Order: A0000001. The exported order keeps plain Werf and is not counted, nor is one
    // whose long reference cut the number off.
    std::vector<db::Row> ordersWithRef(const QString& end)
    {
        std::vector<db::Row> found;
        for (const db::Row& row : ctx.db.rows(db::Query(f_hopx::table).orderBy(f_hopx::tag::code)))
            if (row[f_hopx::ho_ref].endsWith(end))
                found.push_back(row);
        return found;
    }

    // Total reserved for the one article. An import adds the quantities of its lines; a file that
    // is refused or merely finished must leave the total as it was.
    Decimal reserved()
    {
        return ctx.db.lookup(f_arpx::tag::arcod, {QString("KAB"), QString("XVB3G25")}, f_arpx::ar_ibo);
    }

    QString folder;
};

TEST_F(OrderTransferTest, ExportWritesUnsentOrdersInPlacesAndMarksThemOnceTheFileIsClosed)
{
    // The third order has no lines and the one inserted directly is already marked as sent, so
    // three lines are expected: 2 + 1 + 0.
    order("A0000001", "Werf", {Decimal(3), Decimal(5)});
    order("A0000002", "", {Decimal(1)});
    order("A0000003", "", {});
    ctx.db.insert(db::Row(f_hopx::table).set(f_hopx::ho_nr, "A0000000").set(f_hopx::ho_verstuurd, true));

    const OrderExportResult result = exportOrders(ctx, folder + "/");
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.lines, 3);
    const QByteArray bytes = readFile(path());
    EXPECT_EQ(bytes.count("\r\n"), 3);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 636);
    EXPECT_EQ(lines[0].mid(0, 8), "A0000001");
    EXPECT_EQ(lines[0].mid(20, 8), "14.06.26");
    EXPECT_EQ(lines[0].mid(34, 14), "       1234.50");
    // Price, discount and quantity lie side by side: 383 + 16 is 399, and 399 + 8 is 407. A
    // changed width would shift the places after it.
    EXPECT_EQ(lines[0].mid(383, 16), "          1.2345");
    EXPECT_EQ(lines[0].mid(399, 8), "   10.00");
    EXPECT_EQ(lines[1].mid(407, 16), "          5.0000");
    EXPECT_EQ(lines[2].mid(0, 8), "A0000002");
    // A0000003 is marked too, although it put no line in the file.
    for (const QString number : {"A0000001", "A0000002", "A0000003"})
        EXPECT_TRUE(ctx.db.lookup(f_hopx::tag::code, {QString(number)}, f_hopx::ho_verstuurd)) << number.toStdString();

    // Nothing left to send: the waiting file is not replaced by an empty one but kept under a dated name.
    const OrderExportResult second = exportOrders(ctx, folder);
    ASSERT_TRUE(second.ok());
    ASSERT_FALSE(second.keptAs.isEmpty());
    EXPECT_EQ(readFile(second.keptAs), bytes);
    EXPECT_TRUE(readFile(path()).isEmpty());
    // An empty waiting file is simply replaced.
    EXPECT_TRUE(exportOrders(ctx, folder).keptAs.isEmpty());
}

TEST_F(OrderTransferTest, TheDefaultFolderIsMadeTheFirstTimeATypedOneMustExist)
{
    order("A0000001", "Werf", {Decimal(3)});
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QDir(ctx.appl.tempdir).filePath("thuis").toUtf8());
    const QString missing = QDir(ctx.appl.tempdir).filePath("elders");
    const OrderExportResult typed = exportOrders(ctx, missing);
    const OrderExportResult first = exportOrders(ctx, defaultOrderFolder());
    // Looked up before HOME is put back, since the default folder is worked out from it again. The
    // checks come after that, because a failing ASSERT leaves the test at once and HOME would stay
    // changed for later tests.
    const bool written = QFile::exists(orderTransferPath(defaultOrderFolder()));
    qputenv("HOME", home);
    EXPECT_FALSE(typed.ok());
    EXPECT_FALSE(QDir(missing).exists());
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_TRUE(written);
    // The refused export left the order unmarked, so this one still finds it.
    EXPECT_EQ(first.orders, 1);
}

TEST_F(OrderTransferTest, ImportCreatesOrdersWithReservationsAndLastPricesThenKeepsTheHistory)
{
    order("A0000001", QString(50, u'R'), {Decimal(3), Decimal(5)});
    order("A0000002", "", {Decimal(1)});
    ASSERT_TRUE(exportOrders(ctx, folder).ok());
    // Lines of two orders interleaved: each change of the agent's number starts a new order.
    QStringList lines = fileLines();
    lines.append(lines[0]);
    cp1252::writeLines(path(), lines);
    const QByteArray sent = readFile(path());

    const OrderImportResult result = importOrders(ctx, folder);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    // The agent's numbers run A0000001, A0000001, A0000002, A0000001, which makes three orders of
    // 2, 1 and 1 lines. Their quantities 3 + 5 + 1 + 3 give the 12 reserved.
    EXPECT_EQ(result.orders.size(), 3u);
    EXPECT_EQ(result.lines, 4);
    EXPECT_EQ(reserved(), Decimal(12));
    const std::optional<db::Row> first = ctx.db.find(f_hopx::tag::code, {result.orders[0]});
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[f_hopx::ho_ref], QString(38, u'R')); // " - Order: " and the number cut off
    EXPECT_EQ((*first)[f_hopx::ho_naam], "ANDERS");
    EXPECT_EQ((*first)[f_hopx::ho_stbtw], "E");
    EXPECT_EQ((*first)[f_hopx::ho_levdd], Decimal(1)); // from the order's first line
    EXPECT_EQ(ctx.db.lookup(f_hopx::tag::code, {result.orders[1]}, f_hopx::ho_ref), "Order: A0000002");
    const std::vector<db::Row> lineRows =
        ctx.db.rows(db::Query(f_dopx::tag::code, {result.orders[0]}).orderBy(f_dopx::tag::code));
    ASSERT_EQ(lineRows.size(), 2u);
    EXPECT_EQ(lineRows[1][f_dopx::do_det], "000040");
    EXPECT_EQ(lineRows[1][f_dopx::do_nulev], Decimal(5));
    EXPECT_EQ(lineRows[1][f_dopx::do_magazijn], "A-12");
    const std::optional<db::Row> price =
        ctx.db.find(f_oprpx::tag::code, {QString("000001"), QString("KAB"), QString("XVB3G25")});
    ASSERT_TRUE(price);
    // The last price is kept per customer and article, after discount: 1.2345 less 10 % is
    // 1.11105, rounded to four decimals 1.1111.
    EXPECT_EQ((*price)[f_oprpx::op_prijsvv], Decimal::parse(QString("1.1111")).value());

    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(readFile(history()), sent);
    EXPECT_EQ(importOrders(ctx, folder).message, "Bestand " + path() + " Kan niet worden gevonden ! ");
}

TEST_F(OrderTransferTest, AFileIsReadWholeOnceWhateverBreaksOff)
{
    order("A0000001", "Werf", {Decimal(3)});
    ASSERT_TRUE(exportOrders(ctx, folder).ok());
    const QStringList good = fileLines();

    // A line that holds no number: nothing is written and the file stays for the user.
    QStringList bad = good;
    // The fourteen characters of the total are swapped for others of the same length, so the line
    // keeps its 636 characters and fails on the number alone.
    bad.append(good[0].left(34) + "  12,3.4.5    " + good[0].mid(48));
    cp1252::writeLines(path(), bad);
    const OrderImportResult refused = importOrders(ctx, folder);
    EXPECT_TRUE(refused.message.startsWith("Fout in lijn 2")) << refused.message.toStdString();
    EXPECT_TRUE(QFile::exists(path()));
    // The first line was good, yet nothing of it may stay: once the file is mended and read again,
    // its order would otherwise be there twice.
    EXPECT_EQ(reserved(), Decimal());
    EXPECT_EQ(ordersWithRef("Order: A0000001").size(), 0u);

    // A run that died after its claim: the next one reads the claimed file whole.
    cp1252::writeLines(path(), good);
    const QByteArray content = readFile(path());
    // A claimed file has the waiting file's name with .claimed. and a number behind it. An import
    // looks for such names even when no file is waiting.
    const QString claim = path() + ".claimed.1";
    ASSERT_TRUE(QFile::rename(path(), claim));
    const OrderImportResult taken = importOrders(ctx, folder);
    ASSERT_TRUE(taken.ok()) << taken.message.toStdString();
    EXPECT_EQ(taken.orders.size(), 1u);
    EXPECT_TRUE(taken.passedOver.isEmpty());
    EXPECT_EQ(reserved(), Decimal(3));
    EXPECT_EQ(readFile(history()), content);

    // A run that died after its commit and its history, before the claim was removed: the file is only finished,
    // and the user hears that its orders are not made again.
    writeFile(claim, content);
    // The same claim is back after its orders were committed. It counts as no file, is reported in
    // passedOver under the waiting file's name, and leaves orders, reservation and history alone.
    const OrderImportResult finished = importOrders(ctx, folder);
    ASSERT_TRUE(finished.ok());
    EXPECT_TRUE(finished.orders.empty());
    EXPECT_EQ(finished.files, 0);
    EXPECT_TRUE(finished.passedOver.contains(path())) << finished.passedOver.toStdString();
    EXPECT_EQ(reserved(), Decimal(3));
    EXPECT_EQ(ordersWithRef("Order: A0000001").size(), 1u);
    EXPECT_EQ(readFile(history()), content);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"histord.txt", "orders.lock"}));
}

TEST_F(OrderTransferTest, TheSameOrdersSentAgainAsANewFileAreMadeAgain)
{
    order("A0000001", "Werf", {Decimal(3)});
    ASSERT_TRUE(exportOrders(ctx, folder).ok());
    const QByteArray content = readFile(path());
    ASSERT_EQ(importOrders(ctx, folder).orders.size(), 1u);

    // The same bytes now arrive under the waiting file's name and not as a claim. That makes them
    // a new delivery: a second order, 3 + 3 reserved and the content twice in the history.
    writeFile(path(), content);
    const OrderImportResult again = importOrders(ctx, folder);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(again.files, 1);
    EXPECT_EQ(again.orders.size(), 1u);
    EXPECT_TRUE(again.passedOver.isEmpty());
    EXPECT_EQ(ordersWithRef("Order: A0000001").size(), 2u);
    EXPECT_EQ(reserved(), Decimal(6));
    EXPECT_EQ(readFile(history()), content + content);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(OrderTransferTest, TheHistoryGetsEachFileOnceWhereverARunDiedOnTheWay)
{
    order("A0000001", "Werf", {Decimal(3)});
    ASSERT_TRUE(exportOrders(ctx, folder).ok());
    const QByteArray content = readFile(path());
    // A folder where the history belongs: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(history()));
    // The error comes after the commit: the orders exist, and only the history still lacks the
    // file.
    EXPECT_THROW(importOrders(ctx, folder), FileError);
    // The orders are committed, so the file does not come back to be read as a new one.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(ordersWithRef("Order: A0000001").size(), 1u);

    ASSERT_TRUE(QDir(history()).removeRecursively());
    // This run completes what the failed one left: the history gets the file once, no order is
    // made and the reservation stays 3.
    const OrderImportResult finished = importOrders(ctx, folder);
    ASSERT_TRUE(finished.ok()) << finished.message.toStdString();
    EXPECT_TRUE(finished.orders.empty());
    EXPECT_FALSE(finished.passedOver.isEmpty());
    EXPECT_EQ(ordersWithRef("Order: A0000001").size(), 1u);
    EXPECT_EQ(reserved(), Decimal(3));
    EXPECT_EQ(readFile(history()), content);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"histord.txt", "orders.lock"}));

    // One that died while it added its file to the history: what it had written there makes way for the whole file.
    const QString claim = path() + ".claimed.1";
    writeFile(claim, content);
    // The finishing run above settled the earlier commit, so the same name and bytes are taken as
    // a new file here. Its commit is the one that the claim put back next belongs to.
    ASSERT_EQ(importOrders(ctx, folder).files, 1);
    writeFile(claim, content);
    // The note holds the claim's name and the history's length before the append. With it the next
    // run cuts the history back to one whole content, dropping the 100 bytes of the broken
    // attempt, and appends the file in full.
    writeFile(QDir(folder).filePath("histord.pending"), "orders.txt.claimed.1\n" + QByteArray::number(content.size()));
    writeFile(history(), content + content.left(100));
    EXPECT_FALSE(importOrders(ctx, folder).passedOver.isEmpty());
    EXPECT_EQ(readFile(history()), content + content);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"histord.txt", "orders.lock"}));
}

TEST_F(OrderTransferTest, LinesReadBackAsWritten)
{
    OrderTransferLine line;
    line.agentOrder = "12345678";
    line.date = QDate(2026, 1, 31);
    // One decimal more than the place holds: 12.34567 is written as 12.3457. The total, by
    // contrast, fills its 14 characters exactly.
    line.price = Decimal::parse(QString("12.34567")).value();
    line.total = Decimal::parse(QString("99999999999.99")).value();
    line.text = QString(250, u'x');
    line.promotion = true;
    const QString text = formatOrderLine(line);
    ASSERT_EQ(text.size(), 636);
    // A line end inside a text stays inside its place, as a blank.
    OrderTransferLine broken = line;
    broken.text = "Eerste regel\r\nTweede regel";
    const QString kept = formatOrderLine(broken);
    EXPECT_EQ(kept.size(), 636);
    EXPECT_FALSE(kept.contains(u'\r') || kept.contains(u'\n'));
    EXPECT_TRUE(parseOrderLine(kept, QDate(2026, 6, 15)).error.isEmpty());
    EXPECT_EQ(text.mid(383, 16), "         12.3457");
    EXPECT_EQ(text.mid(34, 14), "99999999999.99");
    EXPECT_EQ(text.mid(553, 1), "1");
    const ParsedOrderLine parsed = parseOrderLine(text, QDate(2026, 6, 15));
    ASSERT_TRUE(parsed.error.isEmpty());
    EXPECT_EQ(parsed.line.date, line.date);
    EXPECT_TRUE(parsed.line.promotion);
    // Compared as text, since the parsed price is the rounded 12.3457 and no longer equals the one
    // in line.
    EXPECT_EQ(formatOrderLine(parsed.line), text);
    // A two-digit year lies at most 20 years ahead.
    EXPECT_EQ(parseOrderLine(text.left(20) + "01.01.60" + text.mid(28), QDate(2026, 6, 15)).line.date,
              QDate(1960, 1, 1));
    // The replaced dates keep the width of eight, so the places behind them do not move. Seen from
    // 15 June 2026, year 60 above means 1960, as 2060 would be 34 years ahead; letters in the year
    // are an error.
    EXPECT_FALSE(parseOrderLine(text.left(20) + "31.02.xx" + text.mid(28), QDate(2026, 6, 15)).error.isEmpty());
    // A blank line, or one without the order's number or date, belongs to no order.
    for (const QString& broken :
         {QString(), QString(8, u' ') + text.mid(8), text.left(20) + QString(8, u' ') + text.mid(28)})
        EXPECT_FALSE(parseOrderLine(broken, QDate(2026, 6, 15)).error.isEmpty()) << broken.left(30).toStdString();
}

} // namespace
} // namespace orbelin
