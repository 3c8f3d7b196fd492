#include "list_rows.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "setup/demo_firm.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

#include <functional>

// Every list over the history, on the demo firm, row for row and cell for cell as kept in tests/statistics/golden:
// a change of how a list reads, joins, sorts or adds up its lines that changes a single cell of a single row shows
// here, on either engine. ORBELIN_WRITE_GOLDEN=1 writes the files anew, for a change that means to change the rows.

namespace orbelin::test {
namespace {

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
    for (const auto& [name, lines] : everyListRows(ctx))
        if (!name.contains("promotion"))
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
    for (const auto& [name, lines] : everyListRows(ctx))
        if (name.contains("promotion"))
            expectGolden(name, lines);
}

} // namespace
} // namespace orbelin::test
