#include "statistics/forms/sales_statistics_print.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/values/clock.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

enum List { ArticleMonths = 1, ArticleWeeks, CustomerMonths, CustomerWeeks };

const QStringList figureFields{"ST_Jan", "ST_Feb", "ST_Mrt", "ST_Apr", "ST_Mei", "ST_Jun",
                               "ST_Jul", "ST_Aug", "ST_Sep", "ST_Okt", "ST_Nov", "ST_Dec"};
const QStringList monthNames{"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};

/// The fields of a row in their order, as the flat spreadsheet writes them.
std::vector<report::Column> statisticsColumns()
{
    std::vector<report::Column> columns{"ST_Klant", "ST_KlantNaam", "ST_Grc", "ST_Art", "ST_Oms"};
    const auto figure = [&](const QString& name) { columns.emplace_back(name, ValueType::Number, 2); };
    for (int at = 0; at < 4; ++at)
        figure(figureFields[at]);
    columns.emplace_back("ST_GrOms");
    for (int at = 4; at < 12; ++at)
        figure(figureFields[at]);
    figure("ST_Tot");
    columns.emplace_back("ST_Agent");
    columns.emplace_back("St_AgNaam");
    return columns;
}

report::Values valuesOf(const StatisticsRow& row)
{
    report::Values values{row.ST_Klant, row.ST_KlantNaam, row.ST_Grc, row.ST_Art, row.ST_Oms};
    for (size_t at = 0; at < 4; ++at)
        values.emplace_back(row.columns[at].value());
    values.emplace_back(row.ST_GrOms);
    for (size_t at = 4; at < 12; ++at)
        values.emplace_back(row.columns[at].value());
    values.emplace_back(row.ST_Tot.value());
    values.emplace_back(row.ST_Agent);
    values.emplace_back(row.St_AgNaam);
    return values;
}

} // namespace

printing::PrintSource statisticsSource(const SalesStatistics& statistic, const StatisticsSelection& selection)
{
    const bool weeks = selection.period == StatisticsPeriod::Weeks;
    std::vector<report::Values> rows;
    rows.reserve(statistic.rows.size());
    for (const StatisticsRow& row : statistic.rows)
        rows.push_back(valuesOf(row));

    printing::PrintSource source;
    report::Data& data = source.data;
    data.rows = report::Rows(statisticsColumns(), std::move(rows));
    const QDate reference = statistic.reference;
    for (int column = 0; column < 12; ++column) {
        const QDate month = reference.addMonths(column);
        const QString heading = weeks ? QString("Wk %1").arg(selection.sel_week - 11 + column)
                                      : monthNames[month.month() - 1] + month.toString(" yy");
        data.set(QString("kop%1").arg(column + 1), heading);
    }
    const QString period = weeks ? QString("Week %1 tot en met %2, van %3 tot %4")
                                       .arg(selection.sel_week - 11)
                                       .arg(selection.sel_week)
                                       .arg(reference.addDays(-83).toString("dd/MM/yy"), reference.toString("dd/MM/yy"))
                                 : QString("12 maanden vanaf %1").arg(reference.toString("dd/MM/yy"));
    data.set("periode", period);
    data.set("maat", selection.sel_aant ? "Aantallen" : "Netto bedragen");
    data.set("bWeek", weeks);
    return source;
}

KivPrtStat::KivPrtStat(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken verkoopsstatistiek"})
{
    sluiten = false;
    m_settings.bestandscode = "LST";
    m_settings.rapport = "statart";
    declared.add("sel_dat", sel_dat).initially(ctx.clock.today().addDays(-365)).caption("Vanaf datum").asDate();
    declared.add("sel_week", sel_week)
        .initially(int(ctx.ms.ms_eersteweek.daysTo(ctx.clock.today()) / 7) + 1)
        .edit([](KivForm& form, Binding binding) -> Control& { return form.text(std::move(binding)).mask("99"); });
    // The group combo and the article beside it look in the chosen group; no group selects every group.
    declared.add("sel_grc", sel_grc).articleGroup().caption("Artikel");
    declared.add("sel_art", sel_art).articleKey(sel_grc);
    declared.add("sel_klt", sel_klt).customerKey();
    declared.add("sel_agent", sel_agent).agent();
    declared.add("sel_type", sel_type).asOptions({"Prijzen afdrukken", "Aantallen afdrukken"});
    declared.add("sel_aant", sel_aant);
    declared.add("sel_detail", sel_detail).caption("Detail afdrukken").asCheck();
    setLists(
        {
            {"Artikelstatistiek volgende 12 maanden", selections(false, false)},
            {"Artikelstatistiek vorige 12 weken", selections(true, false)},
            {"Klantstatistiek volgende 12 maanden", selections(false, true)},
            {"Klantstatistiek vorige 12 weken", selections(true, true)},
        },
        {"Datum"});
}

Item KivPrtStat::selections(bool weeks, bool customers)
{
    std::vector<Labelled> fields;
    if (weeks)
        fields.emplace_back(customers ? "Tot en met week" : "tot en met week", declared.control(sel_week));
    else
        fields.push_back(declared.line(sel_dat));
    fields.emplace_back("Artikel", declared.control(sel_grc), declared.control(sel_art));
    if (customers) {
        fields.push_back(declared.line(sel_klt));
        fields.push_back(declared.line(sel_agent));
    }
    return Column{
        Group("Afdruk Selecties", Fields(std::move(fields))),
        Group("Afdruk Opties", Column{declared.control(sel_type), declared.control(sel_detail)}),
    };
}

bool KivPrtStat::initvar()
{
    return KivMultiPrint::initvar();
}

std::optional<printing::PrintSource> KivPrtStat::printData()
{
    const bool weeks = lijst == ArticleWeeks || lijst == CustomerWeeks;
    const bool customers = lijst == CustomerMonths || lijst == CustomerWeeks;
    if (!customers) {
        // A customer or agent chosen for the customer lists does not restrict the article lists.
        sel_klt.clear();
        sel_agent.clear();
    }
    sel_aant = sel_type == 2;
    const StatisticsSelection selection{
        .rows = customers ? StatisticsSelection::Rows::Customers : StatisticsSelection::Rows::Articles,
        .period = weeks ? StatisticsPeriod::Weeks : StatisticsPeriod::Months,
        .sel_dat = sel_dat,
        .sel_week = sel_week,
        .sel_grc = sel_grc,
        .sel_art = sel_art,
        .sel_klt = sel_klt,
        .sel_agent = sel_agent,
        .sel_aant = sel_aant,
    };
    const std::optional<SalesStatistics> built = buildStoppableList(
        ctx, [&](Progress* progress) { return salesStatistics(ctx, selection, progress); },
        "Even geduld. Bezig met opbouw rapport ... ");
    if (!built)
        return std::nullopt; // nothing of a statistic stopped halfway is printed
    const SalesStatistics& statistic = *built;
    if (weeks)
        sel_dat = statistic.reference;
    m_settings.rapport = customers ? "StatArtK" : "statart";

    printing::PrintSource source = statisticsSource(statistic, selection);
    source.layoutFolder = ctx.appl.progdir;
    ctx.prompt.notice({});
    return source;
}

} // namespace orbelin
