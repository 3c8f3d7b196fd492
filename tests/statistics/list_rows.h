#pragma once

#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "projects/project_lists.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/margin_statistics.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"

#include <QStringList>

#include <utility>
#include <vector>

// The rows of the lists over the history as text, a line per row and its cells apart, for keeping them as they are
// and finding the first cell that a change of a list changed: the golden files of the demo firm, and the digests of
// the large firm that scripts/bench checks.

namespace orbelin::test {

inline QString cellText(const Value& value)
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
inline QStringList linesOf(const report::Rows& rows)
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

inline QString figure(const StatisticsFigure& value)
{
    return QString::number(value.cents());
}

inline QStringList linesOf(const SalesStatistics& statistics)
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

inline QStringList linesOf(const std::vector<EpoGroup>& groups)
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

inline QStringList linesOf(const std::vector<PostCalculationRow>& rows)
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

/// Every list over the history, by name, with the selections of a year up to the context's day.
inline std::vector<std::pair<QString, QStringList>> everyListRows(Context& ctx)
{
    const QDate today = ctx.clock.today(), yearAgo = today.addYears(-1).addDays(1);
    const int year = today.year(), month = today.month();
    std::vector<std::pair<QString, QStringList>> lists;
    const auto add = [&](const QString& name, QStringList lines) { lists.emplace_back(name, std::move(lines)); };
    add("group_turnover_months", linesOf(groupTurnover(ctx, {.SEL_MAAND = month, .SEL_JAAR = year}).rows()));
    add("group_turnover_year", linesOf(groupTurnover(ctx, {.SEL_MAAND = 12, .SEL_JAAR = year - 1}).rows()));
    for (const auto list : {AgentTurnoverSelection::List::AgentOrigin, AgentTurnoverSelection::List::OriginAgent,
                            AgentTurnoverSelection::List::Lines})
        add(QString("agent_turnover_%1").arg(int(list)),
            linesOf(agentTurnover(ctx, {.list = list, .sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    add("customer_turnover", linesOf(customerTurnover(ctx, {.sel_maand = month, .sel_jaar = year}).rows()));
    const EpoStatistics epo = epoPerAgent(ctx, {.sel_maand = month, .sel_jaar = year});
    add("epo", linesOf(epo.rows.rows()) << "AlgEpo\t" + epo.AlgEpo.toString());
    add("epo_groups", linesOf(epoGroups(ctx, year)));
    add("margin_agents", linesOf(agentMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    add("margin_articles", linesOf(articleMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    for (const auto order : {InvoiceMarginSelection::Order::CustomerName, InvoiceMarginSelection::Order::CustomerCode})
        add(QString("margin_invoices_%1").arg(int(order)),
            linesOf(invoiceMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today, .order = order}).rows()));
    add("profit", linesOf(profitFigures(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    add("promotion_lines", linesOf(promotionLines(ctx, {.from = yearAgo.addYears(-3), .to = today}).rows()));
    add("group_promotions", linesOf(groupPromotions(ctx, {.from = yearAgo.addYears(-3), .to = today}).rows()));
    for (const auto rows : {StatisticsSelection::Rows::Articles, StatisticsSelection::Rows::Customers})
        for (const bool quantities : {false, true})
            add(QString("twelve_months_%1_%2").arg(int(rows)).arg(quantities),
                linesOf(salesStatistics(ctx, {.rows = rows, .sel_dat = yearAgo.addDays(-1), .sel_aant = quantities})));
    add("twelve_weeks",
        linesOf(salesStatistics(ctx, {.period = StatisticsPeriod::Weeks, .sel_dat = today, .sel_week = 20})));
    add("invoice_history", linesOf(invoiceHistory(ctx.db, {.from = yearAgo})));
    add("invoice_history_credit_notes", linesOf(invoiceHistory(ctx.db, {.kinds = HistoryKinds::CreditNotes})));
    add("post_calculation",
        linesOf(postCalculation(
            ctx, {.list = ProjectListSelection::List::PostCalculation, .datum_van = yearAgo, .datum_tot = today})));
    return lists;
}

} // namespace orbelin::test
