#include "platform/report/rows.h"
#include "projects/project_lists.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "setup/demo_firm.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/margin_statistics.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"
#include "support/firm/firm.h"

#include <QDir>
#include <QFile>

#include <functional>

// Every list over the history, on the demo firm, row for row and cell for cell as kept in tests/statistics/golden:
// a change of how a list reads, joins, sorts or adds up its lines that changes a single cell of a single row shows
// here, on either engine. ORBELIN_WRITE_GOLDEN=1 writes the files anew, for a change that means to change the rows.

namespace orbelin::test {
namespace {

QString cellText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Number:
        return value.number().toString();
    case ValueType::Date:
        return value.date().isValid() ? value.date().toString(Qt::ISODate) : QString();
    case ValueType::DateTime:
        return value.dateTime().isValid() ? value.dateTime().toString(Qt::ISODate) : QString();
    case ValueType::Logical:
        return value.logical() ? "T" : "F";
    default:
        return value.toString().replace('\\', "\\\\").replace('\n', "\\n").replace('\t', "\\t");
    }
}

/// The column names, then a line per row of tab-separated cells.
QStringList linesOf(const report::Rows& rows)
{
    QStringList names;
    for (const report::Column& column : rows.columns())
        names << column.name;
    QStringList lines{names.join('\t')};
    report::Values values;
    for (auto read = rows.read(); read(values);) {
        QStringList cells;
        for (const Value& value : values)
            cells << cellText(value);
        lines << cells.join('\t');
    }
    return lines;
}

QString figure(const StatisticsFigure& value)
{
    return QString::number(value.cents());
}

QStringList linesOf(const SalesStatistics& statistics)
{
    QStringList lines{statistics.reference.toString(Qt::ISODate)};
    for (const StatisticsRow& row : statistics.rows) {
        QStringList cells{row.ST_Klant, row.ST_KlantNaam, row.ST_Grc, row.ST_Art, row.ST_Oms, row.ST_GrOms};
        for (const StatisticsFigure& column : row.columns)
            cells << figure(column);
        cells << figure(row.ST_Tot) << row.ST_Agent << row.St_AgNaam;
        lines << cells.join('\t');
    }
    return lines;
}

QStringList linesOf(const std::vector<EpoGroup>& groups)
{
    QStringList lines;
    for (const EpoGroup& group : groups) {
        QStringList cells{group.Groep};
        for (const auto* months : {&group.months1, &group.months2})
            for (const Decimal& month : *months)
                cells << month.toString();
        cells << group.Tot1.toString() << group.Tot2.toString();
        for (const Decimal& index : group.epo)
            cells << index.toString();
        lines << cells.join('\t');
    }
    return lines;
}

QStringList linesOf(const std::vector<PostCalculationRow>& rows)
{
    QStringList lines;
    for (const PostCalculationRow& row : rows)
        lines << QStringList{row.project,
                             row.description,
                             row.performedPeriod.toString(),
                             row.performedTotal.toString(),
                             row.invoicedPeriod.toString(),
                             row.invoicedTotal.toString()}
                     .join('\t');
    return lines;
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

    QDate today() const { return ctx.clock.today(); }
    QDate yearAgo() const { return today().addYears(-1).addDays(1); }
};

TEST_F(ListRowsGolden, Turnover)
{
    const int year = today().year(), month = today().month();
    expectGolden("group_turnover_months", linesOf(groupTurnover(ctx, {.SEL_MAAND = month, .SEL_JAAR = year}).rows()));
    expectGolden("group_turnover_year", linesOf(groupTurnover(ctx, {.SEL_MAAND = 12, .SEL_JAAR = year - 1}).rows()));
    for (const auto list : {AgentTurnoverSelection::List::AgentOrigin, AgentTurnoverSelection::List::OriginAgent,
                            AgentTurnoverSelection::List::Lines})
        expectGolden(
            QString("agent_turnover_%1").arg(int(list)),
            linesOf(agentTurnover(ctx, {.list = list, .sel_vandat = yearAgo(), .sel_totdat = today()}).rows()));
    expectGolden("customer_turnover", linesOf(customerTurnover(ctx, {.sel_maand = month, .sel_jaar = year}).rows()));
    const EpoStatistics epo = epoPerAgent(ctx, {.sel_maand = month, .sel_jaar = year});
    expectGolden("epo", linesOf(epo.rows.rows()) << "AlgEpo\t" + epo.AlgEpo.toString());
    expectGolden("epo_groups", linesOf(epoGroups(ctx, year)));
}

TEST_F(ListRowsGolden, Margins)
{
    expectGolden("margin_agents", linesOf(agentMargins(ctx, {.sel_vandat = yearAgo(), .sel_totdat = today()}).rows()));
    expectGolden("margin_articles",
                 linesOf(articleMargins(ctx, {.sel_vandat = yearAgo(), .sel_totdat = today()}).rows()));
    for (const auto order : {InvoiceMarginSelection::Order::CustomerName, InvoiceMarginSelection::Order::CustomerCode})
        expectGolden(
            QString("margin_invoices_%1").arg(int(order)),
            linesOf(invoiceMargins(ctx, {.sel_vandat = yearAgo(), .sel_totdat = today(), .order = order}).rows()));
    expectGolden("profit", linesOf(profitFigures(ctx, {.sel_vandat = yearAgo(), .sel_totdat = today()}).rows()));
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
    expectGolden("promotion_lines",
                 linesOf(promotionLines(ctx, {.from = yearAgo().addYears(-3), .to = today()}).rows()));
    expectGolden("group_promotions",
                 linesOf(groupPromotions(ctx, {.from = yearAgo().addYears(-3), .to = today()}).rows()));
}

TEST_F(ListRowsGolden, StatisticsHistoryAndProjects)
{
    for (const auto rows : {StatisticsSelection::Rows::Articles, StatisticsSelection::Rows::Customers})
        for (const bool quantities : {false, true})
            expectGolden(QString("twelve_months_%1_%2").arg(int(rows)).arg(quantities),
                         linesOf(salesStatistics(
                             ctx, {.rows = rows, .sel_dat = yearAgo().addDays(-1), .sel_aant = quantities})));
    expectGolden("twelve_weeks", linesOf(salesStatistics(
                                     ctx, {.period = StatisticsPeriod::Weeks, .sel_dat = today(), .sel_week = 20})));
    expectGolden("invoice_history", linesOf(invoiceHistory(ctx.db, {.from = yearAgo()})));
    expectGolden("invoice_history_credit_notes", linesOf(invoiceHistory(ctx.db, {.kinds = HistoryKinds::CreditNotes})));
    expectGolden("post_calculation", linesOf(postCalculation(ctx, {.list = ProjectListSelection::List::PostCalculation,
                                                                   .datum_van = yearAgo(),
                                                                   .datum_tot = today()})));
}

} // namespace
} // namespace orbelin::test
