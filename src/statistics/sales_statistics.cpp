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

    const db::Query query = db::Query(f_fhpx::table)
                                .leftJoin(klpx::table, klpx::kl_cod == fh_klt)
                                .leftJoin(agpx::table, agpx::ag_cod == klpx::kl_agt)
                                .where(selected(selection, first, last))
                                .select({fh_dat, fh_klt, fh_gro, fh_art, fh_oms, fh_aan, fh_ehc, fh_bedbf, fh_kor,
                                         fh_glkort, fh_dok, klpx::kl_nam, agpx::ag_cod, agpx::ag_naam});

    QHash<QString, qsizetype> rowOf;
    QHash<QString, QString> groupNames;
    ctx.db.each(query, [&](const db::Record& line) {
        Decimal quantity = ZeroIsOne(line[fh_aan]);
        if (!selection.sel_aant)
            quantity = quantity / unitsPerPrice(line[fh_ehc]);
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
            result.rows.push_back({.ST_Klant = line[fh_klt],
                                   .ST_KlantNaam = line[klpx::kl_nam],
                                   .ST_Grc = group,
                                   .ST_Art = article,
                                   .ST_Oms = line[fh_oms],
                                   .ST_GrOms = groupNames.value(group),
                                   .ST_Agent = line[agpx::ag_cod],
                                   .St_AgNaam = line[agpx::ag_naam]});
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
    if (selection.rows == Articles) {
        std::ranges::stable_sort(result.rows, {}, &StatisticsRow::ST_Art);
    } else {
        std::ranges::stable_sort(result.rows, [](const StatisticsRow& left, const StatisticsRow& right) {
            return std::tie(left.ST_Agent, left.ST_KlantNaam, left.ST_Art) <
                   std::tie(right.ST_Agent, right.ST_KlantNaam, right.ST_Art);
        });
    }
    return result;
}

} // namespace orbelin
