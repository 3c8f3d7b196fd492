#include "list_rows.h"
#include "schema/f_dopx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ofdpx.h"
#include "setup/demo_firm.h"
#include "support/data/workbook_reader.h"
#include "support/firm/firm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// Every list over the history and the margins of the open quotes and orders, on the demo firm, row for row and cell
// for cell as kept in tests/statistics/golden, the EPO workbooks as a spreadsheet reads them back:
// a change of how a list reads, joins, sorts or adds up its lines that changes a single cell of a single row shows
// here, on either engine. ORBELIN_WRITE_GOLDEN=1 writes the files anew, for a change that means to change the rows.

namespace orbelin::test {
namespace {

/// A workbook as a spreadsheet reads it back: each sheet's orientation, margins, widths and joined ranges, its rows
/// of cells, and the look of each cell written; then a digest of the file's bytes.
QStringList workbookLines(const Workbook& book)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("book.xls");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(book.bytes()) > 0);
    file.close();
    const std::vector<std::vector<QStringList>> sheets = readWorkbook(path);
    const std::vector<SheetLooks> looks = readWorkbookLooks(path);
    EXPECT_EQ(sheets.size(), looks.size());
    QStringList lines{"sheets\t" + QString::number(sheets.size())};
    for (size_t sheet = 0; sheet < std::min(sheets.size(), looks.size()); ++sheet) {
        const SheetLooks& look = looks[sheet];
        QStringList margins, widths;
        for (const auto& [side, inches] : look.margins)
            margins << side + ' ' + QString::number(inches);
        for (const auto& [column, width] : look.widths)
            widths << QString::number(column) + ' ' + QString::number(width);
        lines << QStringList{"sheet " + QString::number(sheet + 1), look.orientation, margins.join(", "),
                             widths.join(", "), look.merged.join(' ')}
                     .join('\t');
        for (const QStringList& row : sheets[sheet])
            lines << row.join('\t');
        for (const auto& [address, text] : look.cells)
            lines << address + '\t' + text;
    }
    return lines << "bytes\t" + QCryptographicHash::hash(book.bytes(), QCryptographicHash::Sha256).toHex();
}

class ListRowsGolden : public FirmTest {
protected:
    void SetUp() override { fillDemoFirm(ctx); }

    /// Compares the lines with the golden file `name`, or writes it.
    void expectGolden(const QString& name, const QStringList& lines)
    {
        SCOPED_TRACE(name.toStdString());
        const QString path = QStringLiteral(ORBELIN_GOLDEN) + "/" + name + ".txt";
        const QByteArray text = (lines.join('\n') + '\n').toUtf8();
        if (qEnvironmentVariableIntValue("ORBELIN_WRITE_GOLDEN") == 1) {
            QDir().mkpath(QStringLiteral(ORBELIN_GOLDEN));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text);
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing: ORBELIN_WRITE_GOLDEN=1";
        const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
        const QStringList got = QString::fromUtf8(text).split('\n');
        ASSERT_GT(got.size(), 2) << "a list without rows proves nothing";
        for (qsizetype line = 0; line < std::max(expected.size(), got.size()); ++line) {
            const QString want = expected.value(line, "(no line)"), have = got.value(line, "(no line)");
            ASSERT_EQ(have.toStdString(), want.toStdString()) << "line " << line + 1 << " of " << path.toStdString();
        }
    }
};

TEST_F(ListRowsGolden, EveryList)
{
    for (const auto& [name, lines] : everyListRows(ctx, workbookLines))
        if (!name.contains("promotion") && !name.startsWith("open_"))
            expectGolden(name, lines);
}

TEST_F(ListRowsGolden, Promotions)
{
    // The demo firm sells nothing at a promotion: the lines of its first two groups are sold so, and those groups carry
    // points.
    QStringList groups;
    for (const db::Row& row : ctx.db.rows(db::Query(f_grpx::table).orderBy({f_grpx::gr_cod}).limit(2)))
        groups << row[f_grpx::gr_cod];
    ASSERT_EQ(groups.size(), 2);
    ctx.db.transaction([&] {
        for (const QString& group : groups) {
            ctx.db.update(f_fhpx::table, f_fhpx::fh_gro == group, {db::assign(f_fhpx::fh_promotie, true)});
            ctx.db.update(f_grpx::table, f_grpx::gr_cod == group, {db::assign(f_grpx::gr_punten, 2)});
        }
    });
    fillPromotionCodes(ctx);
    for (const auto& [name, lines] : everyListRows(ctx, workbookLines))
        if (name.contains("promotion"))
            expectGolden(name, lines);
}

TEST_F(ListRowsGolden, OpenDocuments)
{
    // The demo firm's quotes and orders keep the proposed prices and are bought at the last purchase price: the lines
    // of the group of the first quote line and of the first order line get a discount of 5 %, which puts them below
    // the system price, and an average purchase price 5 % above the last one.
    const QString quoteGroup = firstGiven(ctx, f_ofdpx::od_grc, db::Query(f_ofdpx::table));
    const QString orderGroup = firstGiven(ctx, f_dopx::do_grc, db::Query(f_dopx::table));
    ASSERT_FALSE(quoteGroup.isEmpty() || orderGroup.isEmpty());
    ctx.db.transaction([&] {
        ctx.db.update(
            f_ofdpx::table, f_ofdpx::od_grc == quoteGroup,
            {db::assign(f_ofdpx::od_kort, Decimal(5)), db::assign(f_ofdpx::od_gak, f_ofdpx::od_akp * 1.05_d)});
        ctx.db.update(f_dopx::table, f_dopx::do_grc == orderGroup,
                      {db::assign(f_dopx::do_kort, Decimal(5)), db::assign(f_dopx::do_gak, f_dopx::do_akp * 1.05_d)});
    });
    for (const auto& [name, lines] : everyListRows(ctx, workbookLines))
        if (name.startsWith("open_"))
            expectGolden(name, lines);
}

} // namespace
} // namespace orbelin::test
