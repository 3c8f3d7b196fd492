/*
 * Runs the statistics lists with fixed selections around the context's day and turns each result
 * into lines of text that can be compared or stored. everyListRows makes the calls and pairs each
 * result with a name; the linesOf overloads flatten the different result types, and cellText
 * writes the single cells of report rows. Workbooks go through a function the caller passes in, so
 * one caller can keep the raw bytes and another a readable description. Several lists are computed
 * from the lines of an earlier one, so those lines are kept in a variable and handed on.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "projects/project_lists.h"
#include "schema/f_fhhpx.h"
#include "schema/f_ofhpx.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/margin_statistics.h"
#include "statistics/order_margins.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// The rows of the lists over the history, and of the margins of the open quotes and orders, as text, a line per row and
// its cells apart, for keeping them as they are and finding the first cell that a change of a list changed: the golden
// files of the demo firm, and the digests of the large firm that scripts/bench checks.

namespace orbelin::test {

// Each value becomes one cell without a real tab or line break, since those separate cells and
// rows in the result. An invalid date or time gives an empty cell.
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
        // Backslashes are doubled before the other two replacements add theirs. In the reverse
        // order a line break would end up as two backslashes and an n, the same as a text that
        // really contains a backslash followed by n.
        return value.toString().replace('\\', "\\\\").replace('\n', "\\n").replace('\t', "\\t");
    }
}

/// The column names, then a line per row of tab-separated cells.
inline QStringList linesOf(const report::Rows& rows)
{
    QStringList names;
    for (const report::Column& column : rows.columns())
        names << column.name;
    // The header line is there even when no rows follow, so an empty list still shows a change in
    // its columns.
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

// Writes what cents() returns instead of a formatted amount, so no decimal sign or rounding for
// display enters the text.
inline QString figure(const StatisticsFigure& value)
{
    return QString::number(value.cents());
}

inline QStringList linesOf(const SalesStatistics& statistics)
{
    // The reference date comes first, so a shift of the period shows even if the figures happen to
    // stay equal.
    QStringList lines{statistics.reference.toString(Qt::ISODate)};
    for (const StatisticsRow& row : statistics.rows) {
        QStringList cells{row.ST_Klant, row.ST_KlantNaam, row.ST_Grc, row.ST_Art, row.ST_Oms, row.ST_GrOms};
        for (const StatisticsFigure& column : row.columns)
            cells << figure(column);
        // The total follows the period columns, and the agent's two texts close the line. Moving a
        // cell changes every stored line of these lists.
        cells << figure(row.ST_Tot) << row.ST_Agent << row.St_AgNaam;
        lines << cells.join('\t');
    }
    return lines;
}

inline QStringList linesOf(const std::vector<EpoGroup>& groups)
{
    // There is no header line here, so no groups give an empty list.
    QStringList lines;
    for (const EpoGroup& group : groups) {
        QStringList cells{group.Groep};
        // Going through pointers lets one loop write both sets of months without copying them:
        // first all of months1, then all of months2.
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
    // Six cells per project, again without a header; within each pair of amounts the period comes
    // before the total.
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

/// A workbook as the bytes of its file, 64 to a line in hexadecimal, after a line with their count.
inline QStringList workbookBytes(const Workbook& book)
{
    const QByteArray bytes = book.bytes();
    QStringList lines{QString::number(bytes.size())};
    // Each line holds 64 bytes as 128 digits, and the last one whatever is left. A book of 150
    // bytes gives "150", two full lines and one of 44 digits for the remaining 22 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += 64)
        lines << QString::fromLatin1(bytes.mid(at, 64).toHex());
    return lines;
}

using WorkbookLines = std::function<QStringList(const Workbook&)>;

/// The first value of `field` in code order that is not empty, in the rows that `query` reads; empty where none is.
inline QString firstGiven(Context& ctx, const db::TextField& field, db::Query query)
{
    // Sorting by the field itself makes the choice depend on the stored values and not on the
    // order of storage, so repeated runs pick the same one.
    const std::optional<db::Row> row = ctx.db.first(query.where(!db::isEmpty(field)).orderBy({field}));
    return row ? (*row)[field] : QString();
}

/// Every list over the history, and those of the open quotes and orders, by name, with the selections of a year up
/// to the context's day; a workbook in the lines that `workbook` makes of it.
inline std::vector<std::pair<QString, QStringList>> everyListRows(Context& ctx,
                                                                  const WorkbookLines& workbook = workbookBytes)
{
    // The extra day makes the span exactly one year with both ends counted: for 2026-06-15 it runs
    // from 2025-06-16.
    const QDate today = ctx.clock.today(), yearAgo = today.addYears(-1).addDays(1);
    const int year = today.year(), month = today.month();
    std::vector<std::pair<QString, QStringList>> lists;
    // The golden test uses the name as a file name and sorts lists into its tests by "promotion"
    // in the name or "open_" at its start. Names therefore have to be unique, and renaming a list
    // can move it to another test as well as another file.
    const auto add = [&](const QString& name, QStringList lines) { lists.emplace_back(name, std::move(lines)); };
    const printing::PrintCursor groupLines = groupTurnover(ctx, {.SEL_MAAND = month, .SEL_JAAR = year});
    add("group_turnover_months", linesOf(groupLines.rows()));
    add("group_turnover_year", linesOf(groupTurnover(ctx, {.SEL_MAAND = 12, .SEL_JAAR = year - 1}).rows()));
    using GroupList = GroupTurnoverSelection::List;
    add("group_turnover_totals_1", linesOf(groupTurnoverTotals(groupLines, GroupList::Agents).rows()));
    // The totals per customer need lines selected for the Customers list, so the lines made above
    // for the agents cannot serve here.
    const printing::PrintCursor customerGroupLines =
        groupTurnover(ctx, {.list = GroupList::Customers, .SEL_MAAND = month, .SEL_JAAR = year});
    add("group_turnover_totals_2", linesOf(groupTurnoverTotals(customerGroupLines, GroupList::Customers).rows()));
    for (const auto list : {AgentTurnoverSelection::List::AgentOrigin, AgentTurnoverSelection::List::OriginAgent,
                            AgentTurnoverSelection::List::Lines}) {
        const printing::PrintCursor lines =
            agentTurnover(ctx, {.list = list, .sel_vandat = yearAgo, .sel_totdat = today});
        // The number in the name is the value of the enumerator, so reordering that enumeration
        // would rename the lists.
        add(QString("agent_turnover_%1").arg(int(list)), linesOf(lines.rows()));
        // Totals exist for the two grouped lists only, so this loop adds three lists of lines and
        // two of totals.
        if (list != AgentTurnoverSelection::List::Lines)
            add(QString("agent_turnover_totals_%1").arg(int(list)), linesOf(agentTurnoverTotals(lines).rows()));
    }
    const printing::PrintCursor customers = customerTurnover(ctx, {.sel_maand = month, .sel_jaar = year});
    add("customer_turnover", linesOf(customers.rows()));
    add("customer_turnover_agents", linesOf(customerTurnoverPerAgent(customers).rows()));
    const EpoStatistics epo = epoPerAgent(ctx, {.sel_maand = month, .sel_jaar = year});
    // AlgEpo is a single figure outside the rows, so it is added as a last line of its own;
    // otherwise a change in it would go unseen.
    add("epo", linesOf(epo.rows.rows()) << "AlgEpo\t" + epo.AlgEpo.toString());
    // Computed once and used three times, so the text and both workbooks describe the same
    // figures.
    const std::vector<EpoGroup> groups = epoGroups(ctx, year);
    add("epo_groups", linesOf(groups));
    add("epo_totals_workbook", workbook(epoTotalsWorkbook(groups, year)));
    add("epo_figures_workbook", workbook(epoFiguresWorkbook(groups, year)));
    add("margin_agents", linesOf(agentMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    add("margin_articles", linesOf(articleMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    for (const auto order : {InvoiceMarginSelection::Order::CustomerName, InvoiceMarginSelection::Order::CustomerCode})
        add(QString("margin_invoices_%1").arg(int(order)),
            linesOf(invoiceMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = today, .order = order}).rows()));
    add("profit", linesOf(profitFigures(ctx, {.sel_vandat = yearAgo, .sel_totdat = today}).rows()));
    // Starts three years before yearAgo, so it spans four years: for 2026-06-15 it begins on
    // 2022-06-16.
    const printing::PrintCursor promotions = promotionLines(ctx, {.from = yearAgo.addYears(-3), .to = today});
    add("promotion_lines", linesOf(promotions.rows()));
    add("promotion_article_totals", linesOf(promotionArticleTotals(promotions).rows()));
    add("group_promotions", linesOf(groupPromotions(ctx, {.from = yearAgo.addYears(-3), .to = today}).rows()));
    // Both kinds of rows are combined with both settings of sel_aant, which gives four lists; the
    // flag appears in the name as 0 or 1. The date passed is one day before yearAgo, the same day
    // as today a year earlier.
    for (const auto rows : {StatisticsSelection::Rows::Articles, StatisticsSelection::Rows::Customers})
        for (const bool quantities : {false, true})
            add(QString("twelve_months_%1_%2").arg(int(rows)).arg(quantities),
                linesOf(salesStatistics(ctx, {.rows = rows, .sel_dat = yearAgo.addDays(-1), .sel_aant = quantities})));
    add("twelve_weeks",
        linesOf(salesStatistics(ctx, {.period = StatisticsPeriod::Weeks, .sel_dat = today, .sel_week = 20})));
    add("invoice_history", linesOf(invoiceHistory(ctx.db, {.from = yearAgo})));
    // No start date is given, so credit notes of any age are listed.
    add("invoice_history_credit_notes", linesOf(invoiceHistory(ctx.db, {.kinds = HistoryKinds::CreditNotes})));
    // The project is taken from the stored headers, so the call works on any firm without a
    // project number written here.
    const QString project = firstGiven(ctx, f_fhhpx::fhh_pj, db::Query(f_fhhpx::table));
    add("invoice_history_project", linesOf(invoiceHistory(ctx.db, {.project = project})));
    add("post_calculation",
        linesOf(postCalculation(
            ctx, {.list = ProjectListSelection::List::PostCalculation, .datum_van = yearAgo, .datum_tot = today})));
    const QDate since = yearAgo.addYears(-3);
    // Orders are run with sel_afdruk 1 and 2. The quotes below run once with the default and once
    // with 2 for a single agent.
    for (const int prices : {1, 2})
        add(QString("open_order_margins_%1").arg(prices),
            linesOf(documentMargins(ctx, {.kind = SalesDocument::Orders, .sel_datum = since, .sel_afdruk = prices})
                        .rows()));
    add("open_quote_margins",
        linesOf(documentMargins(ctx, {.kind = SalesDocument::Quotes, .sel_datum = since}).rows()));
    // Chosen from the stored quotes and orders in the same way as the project above.
    const QString agent = firstGiven(ctx, f_ofhpx::oh_vtw, db::Query(f_ofhpx::table));
    add("open_quote_margins_agent",
        linesOf(
            documentMargins(ctx, {.kind = SalesDocument::Quotes, .sel_datum = since, .sel_afdruk = 2, .agent = agent})
                .rows()));
    add("open_ad_hoc_quotes", linesOf(adHocPrices(ctx, {.kind = SalesDocument::Quotes, .sel_datum = since}).rows()));
    add("open_ad_hoc_orders", linesOf(adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = since}).rows()));
    return lists;
}

} // namespace orbelin::test
