/*
 * Works out recycling levies and programming units for an article with queries that join the
 * article to its group. The same column expressions serve a read at once and a read bundled with
 * others, and the values come back by position, so the order of the columns and the indexes used
 * on them must stay in step. Amounts are read in the standard currency; only the surcharges for a
 * sales line are converted.
 */
#include "pricing/levies.h"

#include "core/currency.h"
#include "platform/db/database.h"
#include "platform/db/reads_together.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/prog_tarieven.h"
#include "schema/progeenh.h"
#include "schema/recupel.h"

namespace orbelin {

using namespace f_arpx;
using namespace f_grpx;

namespace {

// The choice is made inside the query, row by row. An article's own code wins and the group's code
// is used only when the article has none.
db::Expr orElse(const db::TextField& ofArticle, const db::TextField& ofGroup)
{
    return iif(isEmpty(ofArticle), ofGroup, ofArticle);
}

db::Expr levy(const db::Expr& code, const db::AnyField& field = recupel::re_tarief)
{
    // A subquery and not a join, so that several levies can be looked up in the same table within
    // one statement.
    return scalar(db::Query(recupel::table).where(recupel::re_code == code).select({field}));
}

db::Query overArticle(const ArticleKey& article, const std::vector<db::Expr>& columns)
{
    // The left join keeps the article in the result when its group does not exist; an inner join
    // would make it look like an unknown article.
    return db::Query(f_arpx::tag::arcod, {article.group, article.code})
        .leftJoin(f_grpx::table, gr_cod == ar_grc)
        .select(columns);
}

/// Empty values when the article does not exist.
std::vector<Value> valuesOf(const std::vector<db::Record>& found, const std::vector<db::Expr>& columns)
{
    if (!found.empty())
        return found.front().values();
    // One empty value of the right type is made per column, so that callers can use their fixed
    // indexes without testing whether the article was found.
    std::vector<Value> empty;
    for (const db::Expr& column : columns)
        empty.push_back(Value::empty(column.type()));
    return empty;
}

/// Columns over the article and its group, in one statement.
std::vector<Value> read(Context& ctx, const ArticleKey& article, const std::vector<db::Expr>& columns)
{
    return valuesOf(ctx.db.records(overArticle(article, columns)), columns);
}

const std::vector<db::Expr>& surchargeColumns()
{
    static const auto unit = db::Query(progeenh::table)
                                 .where(progeenh::pr_cod == orElse(ar_progeenh, gr_progeenh))
                                 .select({progeenh::pr_eenh});
    // surcharges() reads these by position: 0 to 2 are the levies, 3 tells whether a programming
    // row exists and 4 is its units. The separate test keeps a row with 0 units apart from having
    // no row.
    static const std::vector<db::Expr> columns{levy(orElse(ar_recupel, gr_recupel)), levy(ar_bijdrage2),
                                               levy(ar_bijdrage3), exists(unit), scalar(unit)};
    return columns;
}

} // namespace

// Only the address of the result is kept, so surcharges() may be called only after `reads` has run
// and while that result still exists.
SurchargesRead::SurchargesRead(const ArticleKey& article, const QString& currency, db::ReadsTogether& reads)
    : m_currency(currency), m_found(&reads.records(overArticle(article, surchargeColumns())))
{
}

Surcharges SurchargesRead::surcharges(Context& ctx, const ExchangeRateRead* todaysRate) const
{
    const std::vector<Value> values = valuesOf(*m_found, surchargeColumns());
    Surcharges result{.levies = {values[0].number(), values[1].number(), values[2].number()}};
    if (values[3].logical())
        result.programmingUnits = values[4].number();
    // A rate matters only when there is an amount to convert, so three zero levies avoid the
    // look-up.
    if (!std::ranges::all_of(result.levies, &Decimal::isZero)) {
        // The rate passed in must match in both day and currency. One read for a document of
        // yesterday, for instance, is passed over and today's rate is looked up.
        const bool readAlready =
            todaysRate && todaysRate->day() == ctx.clock.today() && todaysRate->currency() == m_currency;
        const std::optional<ExchangeRate> rate =
            readAlready ? todaysRate->rate(ctx) : ExchangeRate::find(ctx, {}, m_currency);
        // Without a rate the levies become 0, so that an amount in the standard currency is not
        // taken for one in the document's currency.
        for (Decimal& amount : result.levies)
            amount = rate ? rate->fromStandard(amount) : 0;
    }
    return result;
}

std::array<QString, 3> levyTexts(Context& ctx, const ArticleKey& article)
{
    using recupel::re_oms_doc;
    // The first levy's amount falls back on the group's code, and so does its text.
    const std::vector<Value> texts = read(ctx, article,
                                          {levy(orElse(ar_recupel, gr_recupel), re_oms_doc),
                                           levy(ar_bijdrage2, re_oms_doc), levy(ar_bijdrage3, re_oms_doc)});
    return {texts[0].text(), texts[1].text(), texts[2].text()};
}

Decimal Get_tot_bijdrage(Context& ctx, const ArticleKey& article)
{
    // Here the second levy also falls back on the group, unlike in surchargeColumns(), and the
    // third is not counted. Levies of 0.10 and 0.05 give 0.15.
    const std::vector<Value> tariffs =
        read(ctx, article, {levy(orElse(ar_recupel, gr_recupel)), levy(orElse(ar_bijdrage2, gr_bijdrage2))});
    return tariffs[0].number() + tariffs[1].number();
}

Decimal programmingTariff(Context& ctx, const QString& code)
{
    return ctx.db.lookup(prog_tarieven::tag::code, {code}, prog_tarieven::pt_tarief);
}

} // namespace orbelin
