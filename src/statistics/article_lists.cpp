#include "statistics/article_lists.h"

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "pricing/catalogue_prices.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_sarpx.h"
#include "schema/lvpx.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace orbelin {

namespace {

/// Compares two values of articleCodeValue() as the numbers they are.
int compareValues(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int columnOf(const std::vector<report::Column>& columns, const QString& name)
{
    for (size_t at = 0; at < columns.size(); ++at)
        if (columns[at].name == name)
            return int(at);
    throw std::logic_error("article list without column " + name.toStdString());
}

/// What the engine can select of the articles: their printed group, the group range, status, stock and the list's own
/// filters. The article range is applied as the rows are read.
db::Expr articleConditions(const ArticleListSelection& s)
{
    using namespace f_arpx;
    using namespace f_grpx;
    db::Expr where = !gr_nafd;
    const bool articleGiven = !s.fromArticle.trimmed().isEmpty() || !s.toArticle.trimmed().isEmpty();
    const QString from = s.fromGroup.trimmed(), to = s.toGroup.trimmed();
    if (!from.isEmpty() || articleGiven) {
        if (!from.isEmpty())
            where = where && ar_grc >= from;
        if (!to.isEmpty())
            where = where && ar_grc <= to;
    }
    if (!s.type.trimmed().isEmpty())
        where = where && ar_type == s.type.trimmed();
    if (s.stockOnly)
        where = where && ar_voorraad;
    if (s.inStockOnly)
        where = where && ar_vor > 0;
    if (s.list == ArticleList::Prices && s.netOnly)
        where = where && ar_berek == 2;
    if (s.list == ArticleList::Stock && s.belowMinimum)
        where = where && ar_vor <= ar_min;
    return where;
}

/// The articles of the selection with their group and main supplier, and the parts of a composite, in the part of
/// the order that the engine can give.
db::Query articles(const ArticleListSelection& s)
{
    using namespace f_arpx;
    using namespace f_grpx;
    db::Query query(f_arpx::table);
    query.join(f_grpx::table, gr_cod == ar_grc).leftJoin(lvpx::table, lvpx::lv_cod == ar_lev);
    if (s.list == ArticleList::Composites)
        query.leftJoin(f_sarpx::table, f_sarpx::sar_cod == ar_link && ar_link != "");
    query.where(articleConditions(s));

    db::Order order{ar_grc};
    if (s.order == ArticleOrder::LocationCode || s.order == ArticleOrder::LocationDescription)
        order.emplace_back(ar_magazijn);
    if (s.order == ArticleOrder::Description || s.order == ArticleOrder::LocationDescription)
        order.emplace_back(ar_omn);
    order.emplace_back(ar_cod);
    if (s.list == ArticleList::Composites)
        order.emplace_back(f_sarpx::sar_lnr);
    return query.orderBy(std::move(order));
}

QString articleKey(const QString& group, const QString& code)
{
    return group.trimmed() + u'\x1f' + code.trimmed();
}

/// The article's price of a category: its fixed price when it has one, else the computed one.
Decimal categoryPrice(const report::Values& row, int fixed, int computed)
{
    const Decimal price = row[fixed].number();
    return price.isZero() ? row[computed].number() : price;
}

} // namespace

QString articleCodeValue(const QString& code)
{
    const QString text = code.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && text[start] == u'0')
        ++start;
    return text.mid(start, end - start);
}

ArticleRange::ArticleRange(const ArticleListSelection& s)
    : m_low(articleCodeValue(s.fromArticle)), m_high(articleCodeValue(s.toArticle))
{
    const bool fromGroup = !s.fromGroup.trimmed().isEmpty();
    const bool fromArticle = !s.fromArticle.trimmed().isEmpty();
    const bool toArticle = !s.toArticle.trimmed().isEmpty();
    if (!fromArticle && !toArticle)
        m_kind = Kind::All; // the group range alone
    else if (fromGroup && fromArticle && !toArticle)
        m_kind = Kind::Above; // the code given is itself left out
    else
        m_kind = Kind::Between;
}

bool ArticleRange::contains(const QString& code) const
{
    const QString value = articleCodeValue(code);
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::Above:
        return compareValues(value, m_low) > 0;
    case Kind::Between:
        return compareValues(value, m_low) >= 0 && compareValues(value, m_high) <= 0;
    }
    return false;
}

namespace {

/// The rows of the list; with `prices` those of the price list's category.
report::Rows articleRows(Context& ctx, const ArticleListSelection& selection, const QString& currency, bool prices)
{
    const report::Rows read(ctx.db, articles(selection));
    std::vector<report::Column> columns = read.columns();
    const int code = columnOf(columns, "ar_cod");
    const int groupColumn = columnOf(columns, "ar_grc");
    columns.emplace_back("Artikel");
    // The price list's prices are those that a sales line of the category gets, before and after its discount, in
    // the chosen currency; promotions, which end, stay out of a printed list.
    auto priced = std::make_shared<std::unordered_map<QString, std::pair<Decimal, Decimal>>>();
    if (prices) {
        columns.emplace_back("bruto", ValueType::Number, 2);
        columns.emplace_back("prijs", ValueType::Number, 2);
        const PriceRequest request{
            .customer = selection.category.trimmed().left(1), .currency = currency, .noPromotions = true};
        priceCatalogue(ctx, request, {.where = articleConditions(selection)},
                       [&](const db::Record& article, const SellingPrice& price) {
                           const Decimal net = (price.price * (100 - price.discount) / 100).rounded(4);
                           priced->emplace(articleKey(article[f_arpx::ar_grc], article[f_arpx::ar_cod]),
                                           std::pair(price.price, net));
                           return true;
                       });
    }
    const ArticleRange range(selection);
    const auto complete = [=](report::Values& row) {
        row.emplace_back(NullLead(row[code].text(), 25));
        if (prices) {
            const auto found = priced->find(articleKey(row[groupColumn].text(), row[code].text()));
            const auto price = found == priced->end() ? std::pair<Decimal, Decimal>() : found->second;
            row.emplace_back(price.first);
            row.emplace_back(price.second);
        }
    };

    if (selection.order == ArticleOrder::Code || selection.order == ArticleOrder::LocationCode) {
        // The engine cannot order by the zero-padded code: the rows of the selection are ordered here, each group
        // (and location) by the padded code, the parts of a composite staying in their order.
        std::vector<report::Values> rows;
        report::Values row;
        for (report::Rows::Reader next = read.read(); next(row);)
            if (range.contains(row[code].text())) {
                complete(row);
                rows.push_back(std::move(row));
            }
        const int group = columnOf(columns, "ar_grc"), padded = int(columns.size()) - (prices ? 3 : 1);
        const int location = selection.order == ArticleOrder::LocationCode ? columnOf(columns, "ar_magazijn") : -1;
        std::ranges::stable_sort(rows, [&](const report::Values& a, const report::Values& b) {
            if (const int c = a[group].text().compare(b[group].text()))
                return c < 0;
            if (location >= 0)
                if (const int c = a[location].text().compare(b[location].text()))
                    return c < 0;
            return a[padded].text() < b[padded].text();
        });
        return report::Rows(std::move(columns), std::move(rows));
    }
    return report::Rows(std::move(columns), [read, range, code, complete] {
        return [next = read.read(), range, code, complete](report::Values& row) mutable {
            while (next(row))
                if (range.contains(row[code].text())) {
                    complete(row);
                    return true;
                }
            return false;
        };
    });
}

} // namespace

report::Rows articleListRows(Context& ctx, const ArticleListSelection& selection, const QString& currency)
{
    return articleRows(ctx, selection, currency, selection.list == ArticleList::Prices);
}

report::Rows priceSheetRows(Context& ctx, const ArticleListSelection& selection)
{
    const report::Rows articles = articleRows(ctx, selection, {}, false);
    const std::vector<report::Column>& read = articles.columns();
    const int group = columnOf(read, "ar_grc"), code = columnOf(read, "ar_cod"), description = columnOf(read, "ar_omn");
    const int shopFixed = columnOf(read, "ar_avkp1"), shopComputed = columnOf(read, "ar_vkp1");
    const int resaleFixed = columnOf(read, "ar_avkp4"), resaleComputed = columnOf(read, "ar_vkp4");
    std::vector<report::Column> columns{"Groep",
                                        "Artikel",
                                        "Omschrijving",
                                        {"Winkelprijs_Ex", ValueType::Number, 0},
                                        {"Winkelprijs_in", ValueType::Number, 0},
                                        {"Doorverkoop_Ex", ValueType::Number, 0},
                                        {"Doorverkoop_in", ValueType::Number, 0}};
    return report::Rows(std::move(columns), [=] {
        return [=, next = articles.read(), source = report::Values()](report::Values& row) mutable {
            if (!next(source))
                return false;
            // The VAT of 21 % is that of the sheet, whatever the VAT settings say.
            constexpr Decimal vat = 1.21_d;
            const Decimal shop = categoryPrice(source, shopFixed, shopComputed);
            const Decimal resale = categoryPrice(source, resaleFixed, resaleComputed);
            row = {source[group],           source[code],      source[description],      shop.rounded(0),
                   (shop * vat).rounded(0), resale.rounded(0), (resale * vat).rounded(0)};
            return true;
        };
    });
}

} // namespace orbelin
