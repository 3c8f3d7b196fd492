/*
 * Holds customers, articles, prices and counters in memory, so that each sale builds on the
 * effects of those before it. The constructor loads them and books the opening stock, `makeSale`
 * draws a sale, and `moveStock` and `notePrices` record what it changes. A `Sale` refers to the
 * market's own customer and articles, so changes made through it last. `close` has to come at the
 * end: it writes the last prices, the stock figures, the customers and the counters.
 */
#include "setup/sample/market.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/recupel.h"
#include "setup/model_dossier.h"
#include "setup/sample/masters.h"

namespace orbelin::sample {

using namespace f_arpx;
using namespace f_bvpx;

namespace {

constexpr std::array origins{model::origin, "TB", "TEL", "EM"};
constexpr std::array dutchSites{"Nieuwbouw woning",  "Renovatie kantoren", "Appartementen", "Winkelinrichting",
                                "Uitbreiding loods", "Sporthal",           "Rusthuis",      "Onderhoud"};
constexpr std::array frenchSites{"Maison neuve", "Rénovation bureaux", "Appartements", "Hall de stockage", "Entretien"};

Article articleOf(const db::Record& record, const db::Row& group, const QHash<QString, Decimal>& levies)
{
    Article article;
    article.group = record[ar_grc];
    article.code = record[ar_cod];
    article.supplier = record[ar_lev];
    article.reference = record[ar_fabcode];
    article.location = record[ar_magazijn];
    article.dutchName = record[ar_omn];
    article.frenchName = record[ar_omf];
    article.dutchUnit = record[ar_nve];
    article.frenchUnit = record[ar_fve];
    article.grossPrice = record[ar_vkp];
    article.supplierDiscount = record[ar_kort];
    article.cost = record[ar_akp];
    for (size_t category = 0; category < article.categoryPrices.size(); ++category) {
        // Either the gross price less the group's percentage for the category, or the cost plus
        // one: 100 less 25 % is 75.00, and 60 plus 20 % is 72.00.
        const Decimal price = record[ar_berek] == 1 ? MinPercent(article.grossPrice, group[*f_grpx::gr_kor_n[category]])
                                                    : PlusPercent(article.cost, group[*f_grpx::gr_verh_n[category]]);
        article.categoryPrices[category] = price.rounded(2);
    }
    // The article's own levy code goes before that of its group. The second levy has no such
    // fallback, and a code without a tariff gives no levy.
    article.levy = levies[record[ar_recupel].isEmpty() ? group[f_grpx::gr_recupel] : record[ar_recupel]];
    article.secondLevy = levies[record[ar_bijdrage2]];
    // At least 1, as `makeSale` multiplies by it and would otherwise sell a quantity of zero.
    article.packing = std::max(xVAL(record[ar_verp]), Decimal(1));
    article.minimum = record[ar_min];
    article.maximum = record[ar_max];
    article.stock = record[ar_vor];
    return article;
}

db::Row movement(const Article& article, QDate date, const QString& type, const Decimal& quantity)
{
    db::Row row(f_bvpx::table);
    row.set(bv_dat, date).set(bv_dok, type).set(bv_aant, quantity).set(bv_ehc, article.dutchUnit);
    row.set(bv_grc, article.group).set(bv_art, article.code).set(bv_oms, article.dutchName);
    return row;
}

QString priceKey(const db::Row& customer, const Article& article)
{
    // The constructor builds the keys of `m_fixedPrices` in this same order, customer, group,
    // article. Change both together, or the fixed prices are no longer found.
    return customer[klpx::kl_cod] + article.group + article.code;
}

} // namespace

Decimal Sale::goods() const
{
    Decimal total;
    for (const SaleLine& line : lines)
        total += line.amount();
    return total;
}

Decimal Sale::levies() const
{
    Decimal total;
    // Each levy is rounded per line before it is added: 3 pieces with two levies of 0.042 give
    // 0.13 + 0.13 = 0.26, where rounding the sum would give 0.25.
    for (const SaleLine& line : lines)
        total += (line.quantity * line.article.levy).rounded(2) + (line.quantity * line.article.secondLevy).rounded(2);
    return total;
}

Market::Market(Context& context, QDate openingDay)
    : ctx(context), rows(context.db), m_customers(context.db.rows(db::Query(klpx::table).where(!klpx::kl_geblok)))
{
    using namespace f_klprz;
    readArticles(openingDay);
    for (const db::Row& rule : ctx.db.rows(db::Query(f_klprz::tag::artikel, {"K"})))
        m_fixedPrices[rule[kp_klt] + rule[kp_vangrc] + rule[kp_vanart]] = rule[kp_prijs];
}

void Market::readArticles(QDate openingDay)
{
    // Groups and levies are read first because `articleOf` needs them for each article. An article
    // whose group does not exist makes `at` throw.
    std::map<QString, db::Row> groups;
    for (const db::Row& group : ctx.db.rows(db::Query(f_grpx::table)))
        groups.emplace(group[f_grpx::gr_cod], group);
    QHash<QString, Decimal> levies;
    for (const db::Row& levy : ctx.db.rows(db::Query(recupel::table)))
        levies[levy[recupel::re_code]] = levy[recupel::re_tarief];

    // A field that `articleOf` or the code below reads from the record has to be in this
    // selection.
    const auto articles =
        db::Query(f_arpx::table).select({ar_grc,   ar_cod,     ar_lev,       ar_fabcode, ar_magazijn, ar_omn,
                                         ar_omf,   ar_nve,     ar_fve,       ar_vkp,     ar_kort,     ar_akp,
                                         ar_berek, ar_recupel, ar_bijdrage2, ar_verp,    ar_min,      ar_max,
                                         ar_vor,   ar_type,    ar_bobijn,    ar_bvkp,    ar_progeenh});
    ctx.db.each(articles, [&](const db::Record& record) {
        // `m_assortment` keeps the addresses of these elements, so `m_articles` must not move or
        // remove them afterwards. It holds all articles, while only those that pass the next test
        // can be sold.
        Article& article = m_articles.emplace_back(articleOf(record, groups.at(record[ar_grc]), levies));
        if (record[ar_type] == "C" && !record[ar_bobijn] && !record[ar_bvkp] && record[ar_progeenh].isEmpty())
            m_assortment.push_back(&article);
        // The opening movement carries the whole stock, so that the movements add up to the stock
        // figure from the start.
        if (!article.stock.isZero())
            rows.add(movement(article, openingDay, "W", article.stock).set(bv_bew, "K").set(bv_inf, "Beginvoorraad"));
    });
}

Sale Market::makeSale(QDate date, int lineCount)
{
    db::Row& customer = dice.pickFavourite(m_customers);
    const bool french = customer[klpx::kl_t] == "F";
    // Price group 1 is index 0. An empty or unreadable group gives -1, on which `at` below throws,
    // even if the customer has a fixed price.
    const int category = customer[klpx::kl_prijsgroep].toInt() - 1;
    // A weekend date moves back to the Friday: Saturday is 5 - 6 = -1 day and Sunday -2, while
    // weekdays stay. Braces evaluate their members in the written order, which keeps the dice
    // throws in a fixed sequence.
    Sale sale{.customer = customer,
              .date = date.addDays(std::min(0, Qt::Friday - date.dayOfWeek())),
              .reference = french ? dice.pick(frenchSites) : dice.pick(dutchSites),
              .origin = dice.pick(origins),
              .vatCode = customer[klpx::kl_srt] == "U" ? "E" : ctx.ms.ms_btw};

    // An article that is already in the sale is drawn again, so `lineCount` may not exceed the
    // number of different articles that can be drawn.
    while (std::ssize(sale.lines) < lineCount) {
        Article& article = pickArticle();
        if (std::ranges::any_of(sale.lines, [&](const SaleLine& line) { return &line.article == &article; }))
            continue;
        // A fixed price of this customer goes before the price of his category.
        const Decimal price = m_fixedPrices.value(priceKey(customer, article), article.categoryPrices.at(category));
        sale.lines.push_back({article, french ? article.frenchName : article.dutchName,
                              french ? article.frenchUnit : article.dutchUnit, article.packing * dice.between(1, 4),
                              price});
    }
    return sale;
}

QString Market::nextNumber(const QString& series)
{
    // A series that was not used before starts at 1, so its first number is 00000001.
    return NullLead(++m_lastNumbers[series], 8);
}

void Market::moveStock(const Sale& sale, const SaleLine& line, const QString& type, const QString& document)
{
    Article& article = line.article;
    const Decimal change = type == "K" || type == "R" ? line.quantity : -line.quantity;
    // Replenishes before the sale is taken off, so that the stock ends at the maximum. With stock
    // 5, minimum 4, maximum 20 and 3 sold, 18 come in: 5 + 18 - 3 = 20.
    if (article.stock + change < article.minimum)
        replenish(article, article.maximum - article.stock - change, sale.date);
    article.stock += change;
    article.figuresChanged = true;

    db::Row row = movement(article, sale.date, type, change);
    row.set(bv_bew, type == "R" ? "I" : "O").set(bv_nrd, document).set(bv_klt, sale.customer[klpx::kl_cod]);
    row.set(bv_akp, article.cost).set(bv_vkp, line.price).set(bv_munt, model::euro);
    rows.add(row);
}

void Market::replenish(Article& article, const Decimal& quantity, QDate date)
{
    // Leaves `figuresChanged` to `moveStock`, which sets it after this call.
    article.stock += quantity;
    db::Row row = movement(article, date, "A", quantity);
    row.set(bv_bew, "I").set(bv_lev, article.supplier).set(bv_akp, article.cost).set(bv_munt, model::euro);
    rows.add(row);
}

void Market::notePrices(const Sale& sale)
{
    using namespace f_oprpx;
    const QString& customer = sale.customer[klpx::kl_cod];
    for (const SaleLine& line : sale.lines) {
        // The row is made at the first sale of an article to a customer and overwritten by later
        // ones, so the latest call decides the price that `close` stores.
        db::Row& row = m_lastPrices.try_emplace(priceKey(sale.customer, line.article), f_oprpx::table).first->second;
        row.set(op_klt, customer).set(op_grc, line.article.group).set(op_art, line.article.code);
        row.set(op_prijs, line.price).set(op_prijsvv, line.price).set(op_aant, line.quantity);
        row.set(op_dat, sale.date).set(op_datvk, sale.date);
    }
}

void Market::storeStockFigures()
{
    for (const Article& article : m_articles) {
        if (!article.figuresChanged)
            continue;
        // Runs only for articles with `figuresChanged` set, so a change of `reserved` or `onOrder`
        // needs that flag as well.
        ctx.db.update(f_arpx::table, f_arpx::tag::arcod.matches({article.group, article.code}),
                      {db::assign(ar_vor, article.stock), db::assign(ar_ibo, article.reserved),
                       db::assign(ar_ilb, article.onOrder)});
    }
}

void Market::close()
{
    for (const auto& [key, row] : m_lastPrices)
        rows.add(row);
    // Has to follow the loop above, or the last prices would stay behind in an unfinished batch.
    rows.flush();
    storeStockFigures();
    for (db::Row& customer : m_customers)
        ctx.db.save(customer);
    // Stores the last number given out in each series, so that numbering can go on after it.
    for (const auto& [series, last] : m_lastNumbers)
        setCounter(ctx, series, last);
}

QString lineCode(size_t index)
{
    // Index 0 gives 000020 and index 1 gives 000040, which leaves room for lines in between.
    return NullLead((index + 1) * 20, 6);
}

} // namespace orbelin::sample
