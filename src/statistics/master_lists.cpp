/*
 * Makes the data behind the price and article lists, in two ways. Where the engine can select and
 * order by itself, a function returns a query that has not been run, and the caller reads it. The
 * net prices and the new purchase prices need values worked out in code, so those two functions
 * read the database themselves, sort in memory and return finished rows.
 */
#include "statistics/master_lists.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "pricing/catalogue_prices.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "statistics/article_lists.h"

#include <algorithm>

namespace orbelin {

const NetPriceColumns& netPriceColumns()
{
    static const NetPriceColumns columns;
    return columns;
}

namespace {

/// The articles of the net price list that the engine can select: the group range and the stock articles. The article
/// range is applied as they are priced.
db::Expr netPriceArticles(const NetPriceSelection& s)
{
    using namespace f_arpx;
    db::Expr where;
    // An empty first group switches the group test off, even when a last group is given. From 010
    // without a last group becomes 010 to 010.
    if (!s.fromGroup.isEmpty())
        where = between(ar_grc, s.fromGroup, s.toGroup.isEmpty() ? s.fromGroup : s.toGroup);
    if (s.stockOnly)
        where = where && ar_voorraad;
    return where;
}

} // namespace

std::optional<printing::PrintCursor> netPriceList(Context& ctx, const NetPriceSelection& selection)
{
    const NetPriceColumns& c = netPriceColumns();
    printing::PrintCursor rows({}, c);
    db::Query customers(klpx::tag::code);
    if (!selection.customer.isEmpty())
        customers.where(klpx::kl_cod == selection.customer);
    const std::vector<db::Row> chosen = ctx.db.rows(customers);
    const db::Expr where = netPriceArticles(selection);
    // With a group given, the range of article codes follows the rules of the article lists.
    const ArticleRange range(
        {.fromGroup = selection.fromGroup, .fromArticle = selection.fromArticle, .toArticle = selection.toArticle});
    // Counted before the range of article codes is applied: 3 customers and 200 selected articles
    // make 600 steps, however few rows come out.
    const qint64 articles = ctx.db.count(db::Query(f_arpx::table).where(where));

    Progress progress(ctx.prompt, "Even geduld. Bezig met opbouw prijslijst ...", qint64(chosen.size()) * articles);
    for (const db::Row& customer : chosen) {
        const QString currency = customer[klpx::kl_mnt].trimmed();
        const PriceRequest request{.customer = customer[klpx::kl_cod],
                                   .currency = currency == ctx.ms.ms_munt.trimmed() ? QString() : currency,
                                   .date = ctx.clock.today(),
                                   .noPromotions = true};
        priceCatalogue(ctx, request, {.where = where, .columns = {f_arpx::ar_omn, f_arpx::ar_fabcode}},
                       [&](const db::Record& article, const SellingPrice& price) {
                           // Stepping comes before the range test, because the total includes the
                           // articles that the range leaves out. False ends the run, while true
                           // merely goes on to the next article.
                           if (!progress.step())
                               return false;
                           if (!range.contains(article[f_arpx::ar_cod]))
                               return true;
                           rows.add()
                               .set(c.Klant, customer[klpx::kl_cod])
                               .set(c.Naam, customer[klpx::kl_nam])
                               .set(c.Groep, article[f_arpx::ar_grc])
                               .set(c.Art, article[f_arpx::ar_cod])
                               .set(c.Oms, article[f_arpx::ar_omn])
                               .set(c.Fabcode, article[f_arpx::ar_fabcode])
                               .set(c.Prijs, MinPercent(price.price, price.discount));
                           return true;
                       });
        // A stopped list is dropped whole, with the rows already added. A cursor without rows
        // means instead that nothing matched.
        if (progress.stopped())
            return std::nullopt;
    }
    // The customer is not among the keys, so one article's prices for several customers come
    // together instead of one block per customer.
    switch (selection.order) {
    case NetPriceSelection::Order::Article:
        rows.sortBy({c.Groep, c.Art});
        break;
    case NetPriceSelection::Order::Description:
        rows.sortBy({c.Groep, c.Oms});
        break;
    case NetPriceSelection::Order::ManufacturerCode:
        rows.sortBy({c.Groep, c.Fabcode});
        break;
    }
    return rows;
}

db::Query customerPriceRules(const QString& customer)
{
    using namespace f_klprz;
    // Left joins keep a rule whose customer or group is gone; kp_klt still gives the code where
    // kl_cod is then empty.
    db::Query query = db::Query(f_klprz::table)
                          .leftJoin(klpx::table, klpx::kl_cod == kp_klt)
                          .leftJoin(f_grpx::table, f_grpx::gr_cod == kp_vangrc)
                          .select({klpx::kl_cod, klpx::kl_nam, f_grpx::gr_oms, kp_klt, kp_code, kp_vangrc, kp_vanart,
                                   kp_totart, kp_kort, kp_verh, kp_prijs});
    if (!customer.isEmpty())
        query.where(kp_klt == customer);
    return query.orderBy({kp_klt, kp_code, kp_vangrc, kp_vanart});
}

db::Query customersWithPriceRules(const QString& group)
{
    using namespace f_klprz;
    using namespace klpx;
    // One list serves both the select and the grouping, since SQL wants each plain selected column
    // to be grouped.
    std::vector<db::Expr> columns{kp_klt, kl_nam, kl_str, kl_pnr, kl_wpl, kl_tel, kl_fax};
    db::Query query = db::Query(f_klprz::table).leftJoin(klpx::table, kl_cod == kp_klt);
    if (!group.isEmpty())
        query.where(kp_vangrc == group);
    // Grouped, so that a customer of many rules comes once.
    return query.select(columns).groupBy(columns).orderBy({kp_klt});
}

report::Rows newPurchasePrices(Context& ctx, const NewPriceSelection& s)
{
    using namespace f_larpx;
    // A record without an article stays in, but one whose group is unknown drops out with the
    // inner join.
    db::Query query = db::Query(f_larpx::table)
                          .leftJoin(f_arpx::table, f_arpx::ar_grc == lar_grc && f_arpx::ar_cod == lar_cod)
                          .join(f_grpx::table, f_grpx::gr_cod == lar_grc)
                          .where(!f_grpx::gr_nafd);
    // An empty last group leaves the range open here, whereas the net price list then takes the
    // first group alone.
    if (!s.fromGroup.isEmpty())
        query.where(s.toGroup.isEmpty() ? lar_grc >= s.fromGroup : between(lar_grc, s.fromGroup, s.toGroup));
    // With the flag, a discount going from 10 to 12 counts only beside a new price other than 0,
    // and a new price with an unchanged discount does not count. Without it, either value other
    // than 0 is enough.
    if (s.changedDiscountOnly)
        query.where(lar_kor != lar_nwkor && lar_nwakp != 0);
    else
        query.where(lar_nwakp != 0 || lar_nwkor != 0);
    query.orderBy({lar_grc, lar_cod, lar_det});

    // The engine cannot order by the zero-padded code: the rows are ordered here, each group by it.
    const report::Rows read(ctx.db, query);
    std::vector<report::Column> columns{"Artikel"};
    // Both indexes count in the row as read, without the added Artikel. If lar_grc is the first
    // column read, columns holds 1 entry and group becomes 0; in the padded row it stands at 1,
    // hence the group + 1 below.
    int code = -1, group = -1;
    for (const report::Column& column : read.columns()) {
        if (column.name == "lar_cod")
            code = int(columns.size()) - 1;
        if (column.name == "lar_grc")
            group = int(columns.size()) - 1;
        columns.push_back(column);
    }
    std::vector<report::Values> rows;
    report::Values row;
    for (report::Rows::Reader next = read.read(); next(row);) {
        // The code is padded before the move empties row, which the next read fills again. As text
        // 10 sorts before 9; with leading zeros 9 comes first.
        report::Values padded{NullLead(row[code].text(), 25)};
        std::ranges::move(row, std::back_inserter(padded));
        rows.push_back(std::move(padded));
    }
    // Stable, so records of the same group and padded code keep the lar_det order of the query.
    std::ranges::stable_sort(rows, [&](const report::Values& a, const report::Values& b) {
        if (const int c = a[group + 1].text().compare(b[group + 1].text()))
            return c < 0;
        return a[0].text() < b[0].text();
    });
    return report::Rows(std::move(columns), std::move(rows));
}

db::Query articleGroups()
{
    return db::Query(f_grpx::table).orderBy({f_grpx::gr_cod});
}

namespace {

// LastSold leaves the switch for the final return, which also answers a value outside the enum.
const db::AnyField& dateFieldOf(ArticleDateSelection::DateField field)
{
    switch (field) {
    case ArticleDateSelection::DateField::LastChanged:
        return f_arpx::ar_datw;
    case ArticleDateSelection::DateField::Created:
        return f_arpx::ar_datc;
    case ArticleDateSelection::DateField::LastSold:
        break;
    }
    return f_arpx::ar_datv;
}

} // namespace

db::Query articlesByDate(const ArticleDateSelection& s)
{
    using namespace f_arpx;
    db::Query query = db::Query(f_arpx::table)
                          .join(f_grpx::table, f_grpx::gr_cod == ar_grc)
                          .where(between(dateFieldOf(s.field), s.from, s.to));
    if (!s.group.isEmpty())
        query.where(ar_grc == s.group);
    // The code at the end settles equal descriptions; in code order it only repeats the key.
    return query.orderBy(
        {ar_grc, s.order == ArticleDateSelection::Order::Description ? db::OrderKey(ar_omn) : db::OrderKey(ar_cod),
         ar_cod});
}

QString articlesByDateTitle(const ArticleDateSelection& s)
{
    QString title;
    switch (s.field) {
    case ArticleDateSelection::DateField::LastSold:
        title = "Artikels laatst verkocht tussen ";
        break;
    case ArticleDateSelection::DateField::LastChanged:
        title = "Artikel laatst gewijzigd tussen ";
        break;
    case ArticleDateSelection::DateField::Created:
        title = "Artikel gecreëerd tussen ";
        break;
    }
    // Day and month print with two digits: 1 March 2026 becomes 01.03.26.
    return title + s.from.toString("dd.MM.yy") + " en " + s.to.toString("dd.MM.yy");
}

} // namespace orbelin
