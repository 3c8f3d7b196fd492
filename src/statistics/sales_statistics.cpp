#include "statistics/sales_statistics.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"

#include <QHash>
#include <QRegularExpression>

#include <numeric>

namespace orbelin {

namespace {

using namespace f_fhpx;

constexpr int monthsDays = 365;
constexpr int weeksDays = 84;
constexpr int columns = 12;

/// A price per 100 units is written in the unit: "100", " 100 ST".
Decimal unitsPerPrice(const QString& unit)
{
    static const QRegularExpression leading(R"(^\s*(\d+(\.\d+)?))");
    const QRegularExpressionMatch match = leading.match(unit);
    if (!match.hasMatch())
        return 1;
    const Decimal number = Decimal::parse(match.captured(1)).value_or(Decimal(1));
    return number > 0 ? number : Decimal(1);
}

db::Expr selected(const StatisticsSelection& selection, QDate first, QDate last)
{
    db::Expr where = fh_dat >= first && fh_dat <= last;
    if (!selection.sel_klt.trimmed().isEmpty())
        where = where && fh_klt == selection.sel_klt;
    if (!selection.sel_agent.trimmed().isEmpty())
        where = where && klpx::kl_agt == selection.sel_agent;
    if (selection.sel_grc.trimmed().isEmpty())
        return where && fh_art != "";
    where = where && fh_gro == selection.sel_grc;
    if (selection.sel_art.trimmed().isEmpty())
        return where && fh_art != "";
    return where && fh_art == selection.sel_art;
}

} // namespace

SalesStatistics salesStatistics(Context& ctx, StatisticsSelection selection)
{
    using enum StatisticsSelection::Rows;
    const bool weeks = selection.period == StatisticsPeriod::Weeks;
    SalesStatistics result;
    QDate first;
    QDate last;
    if (weeks) {
        result.reference = ctx.ms.ms_eersteweek.addDays(7 * selection.sel_week - 1);
        first = result.reference.addDays(-weeksDays);
        last = result.reference;
    } else {
        result.reference = selection.sel_dat;
        first = result.reference;
        last = result.reference.addDays(monthsDays);
    }
    if (selection.rows == Articles) {
        selection.sel_klt.clear();
        selection.sel_agent.clear();
    }

    db::Query query =
        db::Query(f_fhpx::table)
            .where(selected(selection, first, last))
            .select({fh_dat, fh_klt, fh_gro, fh_art, fh_oms, fh_aan, fh_ehc, fh_bedbf, fh_kor, fh_glkort, fh_dok});
    // The customer's agent is only joined in to select by it; the names are read once per customer.
    if (!selection.sel_agent.trimmed().isEmpty())
        query.join(klpx::table, klpx::kl_cod == fh_klt);

    struct Customer {
        QString name;
        QString agent;
        QString agentName;
    };
    QHash<QString, Customer> customers;
    const auto customerOf = [&](const QString& code) -> const Customer& {
        auto found = customers.find(code);
        if (found != customers.end())
            return *found;
        Customer customer;
        if (const std::optional<db::Row> row = ctx.db.find(klpx::tag::code, {code})) {
            customer.name = (*row)[klpx::kl_nam];
            if (const std::optional<db::Row> agent = ctx.db.find(agpx::tag::agcod, {(*row)[klpx::kl_agt]})) {
                customer.agent = (*agent)[agpx::ag_cod];
                customer.agentName = (*agent)[agpx::ag_naam];
            }
        }
        return *customers.insert(code, customer);
    };

    QHash<QString, qsizetype> rowOf;
    QHash<QString, QString> groupNames;
    QHash<QString, Decimal> perUnits;
    ctx.db.each(query, [&](const db::Record& line) {
        Decimal quantity = ZeroIsOne(line[fh_aan]);
        if (!selection.sel_aant) {
            const QString& unit = line[fh_ehc];
            auto units = perUnits.find(unit);
            if (units == perUnits.end())
                units = perUnits.insert(unit, unitsPerPrice(unit));
            if (*units != 1)
                quantity = quantity / *units;
        }
        if (line[fh_dok] == "K")
            quantity = -quantity;
        const Decimal value = selection.sel_aant
                                  ? quantity
                                  : MinPercent(MinPercent(line[fh_bedbf], line[fh_kor]), line[fh_glkort]) * quantity;

        const QString article = line[fh_gro] + line[fh_art];
        const QString key = selection.rows == Customers ? line[fh_klt] + "\x1f" + article : article;
        auto found = rowOf.find(key);
        if (found == rowOf.end()) {
            const QString group = line[fh_gro];
            if (!groupNames.contains(group))
                groupNames.insert(group, ctx.db.lookup(f_grpx::tag::grcod, {group}, f_grpx::gr_oms));
            const Customer& customer = customerOf(line[fh_klt]);
            result.rows.push_back({.ST_Klant = line[fh_klt],
                                   .ST_KlantNaam = customer.name,
                                   .ST_Grc = group,
                                   .ST_Art = article,
                                   .ST_Oms = line[fh_oms],
                                   .ST_GrOms = groupNames.value(group),
                                   .ST_Agent = customer.agent,
                                   .St_AgNaam = customer.agentName});
            found = rowOf.insert(key, std::ssize(result.rows) - 1);
        }
        const int column = RelMonth(line[fh_dat], result.reference, selection.period);
        if (column < 1 || column > columns)
            return;
        result.rows[*found].columns[column - 1] += value;
    });

    for (StatisticsRow& row : result.rows) {
        for (Decimal& figure : row.columns) {
            figure = figure.rounded(2);
            row.ST_Tot += figure;
        }
    }
    // The rows are large: sort their places, then move each once.
    std::vector<qsizetype> order(result.rows.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<StatisticsRow>& rows = result.rows;
    if (selection.rows == Articles) {
        std::ranges::sort(order,
                          [&](qsizetype left, qsizetype right) { return rows[left].ST_Art < rows[right].ST_Art; });
    } else {
        std::ranges::stable_sort(order, [&](qsizetype left, qsizetype right) {
            return std::tie(rows[left].ST_Agent, rows[left].ST_KlantNaam, rows[left].ST_Art) <
                   std::tie(rows[right].ST_Agent, rows[right].ST_KlantNaam, rows[right].ST_Art);
        });
    }
    std::vector<StatisticsRow> sorted;
    sorted.reserve(order.size());
    for (const qsizetype at : order)
        sorted.push_back(std::move(result.rows[at]));
    result.rows = std::move(sorted);
    return result;
}

} // namespace orbelin
