#include "statistics/margin_statistics.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "platform/report/rows.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "statistics/history_document_names.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"
#include "statistics/text_pool.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

namespace {

struct AgentFigures {
    QString name;
    Decimal promar;
    Decimal jromzet;
};

QHash<QString, AgentFigures> agentFigures(Context& ctx)
{
    QHash<QString, AgentFigures> agents;
    for (const db::Row& agent : ctx.db.rows(db::Query(agpx::table)))
        agents.insert(agent[agpx::ag_cod], {agent[agpx::ag_naam], agent[agpx::ag_promar], agent[agpx::ag_jromzet]});
    return agents;
}

/// The fields of a line's amount and its purchase price, after `first`.
std::vector<db::Expr> lineFields(std::vector<db::Expr> first)
{
    std::ranges::copy(HistoryLineAmount::fields(), std::back_inserter(first));
    first.push_back(fh_akp);
    return first;
}

/// The sale and purchase of a document, added up line by line as the lines of the result come.
class DocumentTotals {
public:
    explicit DocumentTotals(Context& ctx) : m_amounts(ctx) {}

    void bind(const db::Cells& lines)
    {
        m_amounts.bind(lines);
        m_akp = lines.indexOf(fh_akp);
        m_ehc = lines.indexOf(fh_ehc);
    }
    void add(const db::Cells& lines)
    {
        const Decimal quantity = m_amounts.signedQuantity(lines);
        sale += m_amounts.netPrice(lines) * quantity;
        purchase += m_amounts.perPiece(lines.number(m_akp), lines.utf8(m_ehc)) * quantity;
    }
    void clear()
    {
        sale = 0;
        purchase = 0;
    }

    Decimal sale;
    Decimal purchase;

private:
    HistoryLineAmount m_amounts;
    int m_akp = -1, m_ehc = -1;
};

} // namespace

Decimal marginPercent(const Decimal& sale, const Decimal& purchase)
{
    if (purchase.isZero())
        return 0;
    return (sale * 100 / purchase - 100).rounded(2);
}

const AgentMarginColumns& agentMarginColumns()
{
    static const AgentMarginColumns columns;
    return columns;
}

const ArticleMarginColumns& articleMarginColumns()
{
    static const ArticleMarginColumns columns;
    return columns;
}

const InvoiceMarginColumns& invoiceMarginColumns()
{
    static const InvoiceMarginColumns columns;
    return columns;
}

const ProfitColumns& profitColumns()
{
    static const ProfitColumns columns;
    return columns;
}

printing::PrintCursor agentMargins(Context& ctx, const AgentMarginSelection& selection)
{
    const AgentMarginColumns& c = agentMarginColumns();
    printing::PrintCursor rows({}, c);
    const QHash<QString, AgentFigures> agents = agentFigures(ctx);

    // Text and programming lines, without an article, sell nothing here.
    const db::Expr document = db::rowId(f_fhhpx::table);
    db::Query query = db::Query(f_fhhpx::table)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .join(f_fhpx::table, fh_dok == fhh_doc && fh_nrf == fhh_nr)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat) && fh_art != "");
    if (!selection.sel_agent.isEmpty())
        query.where(klpx::kl_agt == selection.sel_agent);
    query.select(lineFields({fhh_doc, fhh_nr, fhh_klt, fhh_naam, fhh_dat, klpx::kl_agt, document}))
        .orderBy({klpx::kl_agt, klpx::kl_cod, fhh_dat, document});

    db::Cells lines = ctx.db.cells(query);
    DocumentTotals totals(ctx);
    totals.bind(lines);
    const int at_doc = lines.indexOf(fhh_doc), at_nr = lines.indexOf(fhh_nr), at_klt = lines.indexOf(fhh_klt),
              at_naam = lines.indexOf(fhh_naam), at_dat = lines.indexOf(fhh_dat), at_agt = lines.indexOf(klpx::kl_agt),
              at_id = lines.indexOf(document);
    struct Header {
        QString agent, kind, number, customer, name;
        QDate date;
    } header;
    const auto flush = [&] {
        // A document that sells nothing gives no row.
        if (totals.sale.isZero())
            return;
        const auto known = agents.constFind(header.agent);
        printing::PrintCursor::Line row = rows.add();
        if (known != agents.cend())
            row.set(c.Agent, known.key())
                .set(c.AgNaam, known->name)
                .set(c.AgProMarge, known->promar)
                .set(c.AgJrOmzet, known->jromzet);
        row.set(c.Klant, header.customer)
            .set(c.KlNaam, header.name)
            .set(c.TotVkp, totals.sale)
            .set(c.TotAkp, totals.purchase)
            .set(c.Dok, header.kind)
            .set(c.Factuur, header.number)
            .set(c.Datum, header.date)
            .set(c.Marge, marginPercent(totals.sale, totals.purchase));
    };
    qint64 current = -1;
    while (lines.next()) {
        const qint64 id = lines.number(at_id).toInt();
        if (id != current) {
            if (current >= 0)
                flush();
            current = id;
            totals.clear();
            header = {lines.text(at_agt), lines.text(at_doc),  lines.text(at_nr),
                      lines.text(at_klt), lines.text(at_naam), lines.date(at_dat)};
        }
        totals.add(lines);
    }
    if (current >= 0)
        flush();
    // The customers of an agent that is gone come with those without one, by code, so that the list heads them once.
    rows.sortBy({c.Agent, c.Klant});
    return rows;
}

struct ArticleMargins::Data {
    struct Group {
        QString code;
        QString description;
        bool known = false;
        uint32_t rank = 0;
    };
    struct Line {
        const Group* group;
        const QString* customer;
        const QString* kind;
        const HistoryDocumentNames::Document* document;
        /// Of `utf8`: where the article code and then the description start, and their lengths.
        size_t text;
        uint16_t articleLength, descriptionLength;
        qint64 date;
        Decimal sale, purchase, quantity;
    };

    Utf8Map<Group> groups;
    TextPool customers, kinds;
    std::unique_ptr<HistoryDocumentNames> documents;
    std::deque<Line> lines;
    /// The codes and descriptions of the lines, as the engine gave them, made texts only when a row is read.
    std::string utf8;
    /// The lines in the order of the list.
    std::vector<uint32_t> order;

    std::string_view article(const Line& line) const
    {
        return std::string_view(utf8).substr(line.text, line.articleLength);
    }

    report::Values values(const Line& line) const
    {
        return {
            line.group->code,
            line.group->description,
            *line.customer,
            line.document->name,
            line.sale.rounded(4),
            line.purchase.rounded(4),
            *line.kind,
            line.document->number,
            db::Cells::dateOf(line.date),
            marginPercent(line.sale, line.purchase),
            db::Cells::textOf(article(line)),
            db::Cells::textOf(std::string_view(utf8).substr(line.text + line.articleLength, line.descriptionLength)),
            line.quantity.rounded(4),
            (line.sale * line.quantity).rounded(4),
            (line.purchase * line.quantity).rounded(4)};
    }
};

size_t ArticleMargins::size() const
{
    return m_data ? m_data->order.size() : 0;
}

report::Values ArticleMargins::values(size_t row) const
{
    return m_data->values(m_data->lines.at(m_data->order.at(row)));
}

Value ArticleMargins::value(size_t row, const QString& column) const
{
    const std::vector<printing::CursorColumn>& columns = articleMarginColumns().list();
    const auto found = std::ranges::find_if(columns, [&](const printing::CursorColumn& known) {
        return known.name.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (found == columns.end())
        throw std::logic_error(QString("The article margins have no column %1").arg(column).toStdString());
    return values(row).at(size_t(found - columns.begin()));
}

report::Rows ArticleMargins::rows() const
{
    std::vector<report::Column> columns;
    for (const printing::CursorColumn& column : articleMarginColumns().list())
        columns.emplace_back(column.name, column.type, column.type == ValueType::Number ? column.decimals : -1);
    return report::Rows(std::move(columns), [data = m_data]() -> report::Rows::Reader {
        return [data, at = size_t(0)](report::Values& values) mutable {
            if (!data || at >= data->order.size())
                return false;
            values = data->values(data->lines[data->order[at++]]);
            return true;
        };
    });
}

ArticleMargins articleMargins(Context& ctx, ArticleMarginSelection selection)
{
    auto data = std::make_shared<ArticleMargins::Data>();
    ArticleMargins result;
    if (!selection.vangroep.isEmpty() && selection.totgroep.isEmpty())
        selection.totgroep = selection.vangroep;
    // Only the groups that the groups know are listed, each read once.
    const QHash<QString, QString> known = groupDescriptions(ctx);
    data->documents = std::make_unique<HistoryDocumentNames>(ctx, selection.sel_vandat, selection.sel_totdat);

    // The lines come by date, as the date tag holds them, and are put in the order of group and article once read.
    db::Query query =
        db::Query(f_fhpx::table).where(between(fh_dat, selection.sel_vandat, selection.sel_totdat) && fh_art != "");
    if (!selection.vangroep.isEmpty())
        query.where(between(fh_gro, selection.vangroep, selection.totgroep));
    query.select(lineFields({fh_gro, fh_klt, fh_dok, fh_nrf, fh_dat, fh_art, fh_oms})).orderBy(f_fhpx::tag::datum);

    db::Cells lines = ctx.db.cells(query);
    HistoryLineAmount amounts(ctx);
    amounts.bind(lines);
    const int at_gro = lines.indexOf(fh_gro), at_klt = lines.indexOf(fh_klt), at_dok = lines.indexOf(fh_dok),
              at_nrf = lines.indexOf(fh_nrf), at_dat = lines.indexOf(fh_dat), at_art = lines.indexOf(fh_art),
              at_oms = lines.indexOf(fh_oms), at_akp = lines.indexOf(fh_akp), at_ehc = lines.indexOf(fh_ehc);
    // The article's first bytes sort the lines, as whole numbers; only codes that share them are compared whole.
    struct Key {
        uint32_t group;
        uint32_t line;
        std::array<uint64_t, 3> article;
        size_t length;
    };
    std::vector<Key> keys;
    const auto wordsOf = [](std::string_view text) {
        std::array<uint64_t, 3> words{};
        for (size_t at = 0; at < std::min<size_t>(text.size(), 24); ++at)
            words[at / 8] |= uint64_t(uint8_t(text[at])) << (56 - 8 * (at % 8));
        return words;
    };
    const std::pair<const std::string, ArticleMargins::Data::Group>* groupEntry = nullptr;
    while (lines.next()) {
        const std::string_view code = lines.utf8(at_gro);
        if (!groupEntry || code != groupEntry->first) {
            auto found = data->groups.find(code);
            if (found == data->groups.end()) {
                ArticleMargins::Data::Group made{.code = db::Cells::textOf(code)};
                const auto described = known.constFind(made.code);
                made.known = described != known.cend();
                made.description = made.known ? *described : QString();
                found = data->groups.emplace(std::string(code), std::move(made)).first;
            }
            groupEntry = &*found;
        }
        const ArticleMargins::Data::Group& group = groupEntry->second;
        if (!group.known)
            continue;
        const Decimal sale = amounts.netPrice(lines);
        if (sale.isZero())
            continue;
        const std::string_view article = lines.utf8(at_art);
        const std::string_view description = lines.utf8(at_oms);
        const size_t text = data->utf8.size();
        data->utf8.append(article).append(description);
        const Decimal purchase = amounts.perPiece(lines.number(at_akp), lines.utf8(at_ehc));
        data->lines.push_back({.group = &group,
                               .customer = &data->customers.of(lines.utf8(at_klt)),
                               .kind = &data->kinds.of(lines.utf8(at_dok)),
                               .document = &data->documents->of(lines.utf8(at_dok), lines.utf8(at_nrf)),
                               .text = text,
                               .articleLength = uint16_t(article.size()),
                               .descriptionLength = uint16_t(description.size()),
                               .date = lines.dateDigits(at_dat),
                               .sale = sale,
                               .purchase = purchase,
                               .quantity = amounts.signedQuantity(lines)});
    }
    data->documents->finish();

    // By group and article, by their codes' UTF-8, which orders as their code points do; each article's lines keep
    // the order of date and row id in which they came.
    std::vector<std::pair<const std::string, ArticleMargins::Data::Group>*> groups;
    for (auto& entry : data->groups)
        groups.push_back(&entry);
    std::ranges::sort(groups, {}, [](const auto* entry) -> const std::string& { return entry->first; });
    for (uint32_t at = 0; at < groups.size(); ++at)
        groups[at]->second.rank = at;
    keys.reserve(data->lines.size());
    for (const ArticleMargins::Data::Line& line : data->lines)
        keys.push_back({.group = line.group->rank,
                        .line = uint32_t(keys.size()),
                        .article = wordsOf(data->article(line)),
                        .length = line.articleLength});
    const auto& listed = data->lines;
    std::ranges::sort(keys, [&](const Key& left, const Key& right) {
        if (left.group != right.group)
            return left.group < right.group;
        for (size_t word = 0; word < left.article.size(); ++word)
            if (left.article[word] != right.article[word])
                return left.article[word] < right.article[word];
        if (left.length > 24 || right.length > 24) {
            const std::string_view a = data->article(listed[left.line]), b = data->article(listed[right.line]);
            if (a != b)
                return a < b;
        }
        return left.line < right.line;
    });
    data->order.reserve(keys.size());
    for (const Key& key : keys)
        data->order.push_back(key.line);
    result.m_data = std::move(data);
    return result;
}

printing::PrintCursor invoiceMargins(Context& ctx, const InvoiceMarginSelection& selection)
{
    const InvoiceMarginColumns& c = invoiceMarginColumns();
    printing::PrintCursor rows({}, c);

    // Every line counts, and a document without lines still gives a row.
    const db::Expr document = db::rowId(f_fhhpx::table);
    db::Query query = db::Query(f_fhhpx::table)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .leftJoin(f_fhpx::table, fh_dok == fhh_doc && fh_nrf == fhh_nr)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_klant.isEmpty())
        query.where(fhh_klt == selection.sel_klant);
    query.select(lineFields({fhh_nr, klpx::kl_cod, klpx::kl_nam, fhh_dat, document}))
        .orderBy({klpx::kl_cod, fhh_dat, document});

    db::Cells lines = ctx.db.cells(query);
    DocumentTotals totals(ctx);
    totals.bind(lines);
    const int at_nr = lines.indexOf(fhh_nr), at_cod = lines.indexOf(klpx::kl_cod), at_nam = lines.indexOf(klpx::kl_nam),
              at_dat = lines.indexOf(fhh_dat), at_id = lines.indexOf(document);
    std::optional<printing::PrintCursor::Line> row;
    const auto flush = [&] {
        row->set(c.Akp, totals.purchase)
            .set(c.Vkp, totals.sale)
            .set(c.Marge, marginPercent(totals.sale, totals.purchase));
    };
    qint64 current = -1;
    while (lines.next()) {
        const qint64 id = lines.number(at_id).toInt();
        if (id != current) {
            if (row)
                flush();
            current = id;
            totals.clear();
            row.emplace(rows.add());
            row->set(c.Klant, lines.text(at_cod))
                .set(c.Naam, lines.text(at_nam))
                .set(c.Factuur, lines.text(at_nr))
                .set(c.Datum, lines.date(at_dat));
        }
        totals.add(lines);
    }
    if (row)
        flush();
    // "Klantnaam" orders by the customer's name, then by number; "klantcode" keeps each customer's dates in order.
    if (selection.order == InvoiceMarginSelection::Order::CustomerName)
        rows.sortBy({c.Naam, c.Factuur});
    return rows;
}

printing::PrintCursor profitFigures(Context& ctx, const ProfitSelection& selection)
{
    const ProfitColumns& c = profitColumns();
    printing::PrintCursor rows({}, c);

    const db::Expr line = db::rowId(f_fhpx::table);
    db::Query query =
        db::Query(f_fhpx::table)
            .join(klpx::table, klpx::kl_cod == fh_klt)
            .where(between(fh_dat, selection.sel_vandat, selection.sel_totdat) && fh_gro != "" && fh_art != "");
    if (!selection.sel_klt.isEmpty())
        query.where(fh_klt == selection.sel_klt);
    query.select(lineFields({klpx::kl_cod, klpx::kl_nam, fh_gro})).orderBy({klpx::kl_cod, fh_gro, fh_dat, line});

    db::Cells lines = ctx.db.cells(query);
    // Both prices stay per the line's price unit.
    HistoryLineAmount amounts(ctx, {.perPiece = false});
    amounts.bind(lines);
    const int at_cod = lines.indexOf(klpx::kl_cod), at_nam = lines.indexOf(klpx::kl_nam),
              at_gro = lines.indexOf(fh_gro), at_akp = lines.indexOf(fh_akp);
    while (lines.next())
        rows.add()
            .set(c.Klant, lines.text(at_cod))
            .set(c.Naam, lines.text(at_nam))
            .set(c.Groep, lines.text(at_gro))
            .set(c.Vkp, amounts.netPrice(lines))
            .set(c.Akp, lines.number(at_akp))
            .set(c.Aant, amounts.signedQuantity(lines));
    return rows;
}

} // namespace orbelin
