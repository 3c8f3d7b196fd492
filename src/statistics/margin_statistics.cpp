#include "statistics/margin_statistics.h"

#include "core/amounts.h"
#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "platform/report/rows.h"
#include "platform/report/text_pool.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "statistics/history_document_names.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

namespace {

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

    /// The fields that bind() finds, for a query's select().
    static std::vector<db::Expr> fields() { return lineFields({}); }
    void bind(const db::Cells& lines)
    {
        m_amounts.bind(lines);
        m_akp = lines.indexOf(fh_akp);
        m_ehc = lines.indexOf(fh_ehc);
    }
    void add(const db::Cells& lines) { addTo(lines, sale, purchase); }
    /// To the sums of a document of one's own.
    void addTo(const db::Cells& lines, Decimal& sale, Decimal& purchase)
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

namespace {

/// The documents of the period of the customers that the agents' margins take, read apart from their lines so that
/// the engine reads each document once and not with each of its lines. Their texts stay as the engine gave them, and
/// become texts only for the rows that are printed.
class AgentMarginDocuments {
public:
    struct Document {
        qint64 id;
        uint32_t customer, agent; ///< of the code tables
        uint32_t texts;           ///< where its kind, number and name start in m_texts
        uint16_t kindLength, numberLength, nameLength;
        qint64 date;
        Decimal sale, purchase;
    };

    explicit AgentMarginDocuments(const AgentMarginSelection& selection)
        : m_selection(selection), m_chosenAgent(selection.sel_agent.toStdString())
    {
    }

    /// The customers, by whose agents the list takes their documents.
    KeyedRows& customerRows() { return m_customerRows; }
    /// The documents kept, found by their row ids.
    RowsById& ids() { return m_ids; }

    /// The documents of the period, each with its row id.
    HistoryQuery query() const
    {
        return {db::Query(f_fhhpx::table).where(between(fhh_dat, m_selection.sel_vandat, m_selection.sel_totdat)),
                {fhh_doc, fhh_nr, fhh_klt, fhh_naam, fhh_dat, db::rowId(f_fhhpx::table)}};
    }

    /// Keeps the current document of the result of query(), when the list takes its customer.
    void keep(const db::Cells& read)
    {
        enum { at_doc, at_nr, at_klt, at_naam, at_dat, at_id };
        const uint32_t customer = m_customers.of(read.utf8(at_klt));
        if (customer == m_agentOf.size()) {
            const uint32_t known = m_customerRows.findCode(m_customers.utf8(customer));
            const std::string_view agent = m_customerRows.text(known, CustomerMaster::agent);
            const bool chosen = known != 0 && (m_chosenAgent.empty() || agent == m_chosenAgent);
            m_agentOf.push_back(chosen ? int64_t(m_agents.of(agent)) : -1);
        }
        if (m_agentOf[customer] < 0)
            return;
        const std::string_view kind = read.utf8(at_doc), number = read.utf8(at_nr), name = read.utf8(at_naam);
        m_ids.add(read.number(at_id).toInt());
        m_documents.push_back({.id = read.number(at_id).toInt(),
                               .customer = customer,
                               .agent = uint32_t(m_agentOf[customer]),
                               .texts = uint32_t(m_texts.size()),
                               .kindLength = uint16_t(kind.size()),
                               .numberLength = uint16_t(number.size()),
                               .nameLength = uint16_t(name.size()),
                               .date = read.dateDigits(at_dat)});
        m_texts.append(kind).append(number).append(name);
    }

    std::vector<Document>& documents() { return m_documents; }
    QString kind(const Document& document) const { return text(document.texts, document.kindLength); }
    QString number(const Document& document) const
    {
        return text(document.texts + document.kindLength, document.numberLength);
    }
    QString name(const Document& document) const
    {
        return text(document.texts + document.kindLength + document.numberLength, document.nameLength);
    }
    const CodeTable& customers() const { return m_customers; }
    const CodeTable& agents() const { return m_agents; }

private:
    QString text(size_t at, size_t length) const
    {
        return db::Cells::textOf(std::string_view(m_texts).substr(at, length));
    }

    const AgentMarginSelection m_selection;
    const std::string m_chosenAgent; ///< as UTF-8
    KeyedRows m_customerRows = CustomerMaster::rows();
    RowsById m_ids;
    std::vector<int64_t> m_agentOf; ///< of each customer, none for one that the list leaves out
    CodeTable m_customers, m_agents;
    std::vector<Document> m_documents;
    std::string m_texts;
};

} // namespace

printing::PrintCursor agentMargins(Context& ctx, const AgentMarginSelection& selection, Progress* progress)
{
    const AgentMarginColumns& c = agentMarginColumns();
    struct Agents {
        KeyedRows rows = AgentMaster::rows();
    };
    const auto agents = std::make_shared<Agents>();
    auto documents = std::make_shared<AgentMarginDocuments>(selection);

    // Text and programming lines, without an article, sell nothing here. The lines are added up per document of a
    // customer that the list takes.
    const HistoryQuery lines{db::Query(f_fhpx::table)
                                 .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                                 .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat) && fh_art != ""),
                             {db::rowId(f_fhhpx::table)}};
    DocumentTotals totals(ctx);
    const auto keep = [&](const db::Cells& line, uint32_t place) {
        AgentMarginDocuments::Document& document = documents->documents()[place];
        totals.addTo(line, document.sale, document.purchase);
    };

    // Of each agent code of the documents, its text and its row of the agents (0: none).
    auto agentCodes = std::make_shared<std::vector<QString>>();
    auto agentRow = std::make_shared<std::vector<uint32_t>>();
    // By the agent as listed, the customers of an agent that is gone with those without one, then by customer, and
    // each customer's documents by date and as stored. A document that sells nothing gives no row.
    auto order = std::make_shared<std::vector<const AgentMarginDocuments::Document*>>();
    using Document = const AgentMarginDocuments::Document*;
    const auto orderOf = [&] {
        *agentCodes = documents->agents().texts();
        for (const AgentMarginDocuments::Document& document : documents->documents())
            if (!document.sale.isZero())
                order->push_back(&document);
        // The agent of those whose agent is gone has no code, which comes before every other.
        const std::vector<uint32_t> agentRank = documents->agents().ranks();
        std::vector<uint32_t> listedRank(agentRank.size() + 1, 0);
        for (size_t agent = 0; agent < agentRank.size(); ++agent)
            listedRank[agent] = agentRank[agent] + 1;
        const auto listed = [&](Document document) {
            return (*agentRow)[document->agent] != 0 ? document->agent : uint32_t(agentRank.size());
        };
        return ListOrder{{byCode(*order, listedRank, listed),
                          byCode(*order, documents->customers(), [](Document document) { return document->customer; }),
                          byCode(*order, agentRank, [](Document document) { return document->agent; }),
                          byValue(*order, [](Document document) { return document->date; })},
                         valuesOf(*order, [](Document document) { return document->id; })};
    };
    const auto rows = [&] {
        return printing::PrintCursor(
            {}, c, order->size(),
            [documents, order, agents, agentCodes, agentRow, &c](size_t at, printing::PrintCursor::Line& row) {
                const AgentMarginDocuments::Document& document = *(*order)[at];
                if (const uint32_t known = (*agentRow)[document.agent]; known != 0)
                    row.set(c.Agent, (*agentCodes)[document.agent])
                        .set(c.AgNaam, textOf(agents->rows, known, AgentMaster::name))
                        .set(c.AgProMarge, agents->rows.number(known, AgentMaster::margin))
                        .set(c.AgJrOmzet, agents->rows.number(known, AgentMaster::yearTurnover));
                row.set(c.Klant, documents->customers().text(document.customer))
                    .set(c.KlNaam, documents->name(document))
                    .set(c.TotVkp, document.sale)
                    .set(c.TotAkp, document.purchase)
                    .set(c.Dok, documents->kind(document))
                    .set(c.Factuur, documents->number(document))
                    .set(c.Datum, db::Cells::dateOf(document.date))
                    .set(c.Marge, marginPercent(document.sale, document.purchase));
            });
    };
    return HistoryList(progress)
        .readKeyed(ctx.db, agents->rows)
        .readKeyed(ctx.db, documents->customerRows())
        .read(ctx.db, documents->query(), [&](const db::Cells& document) { documents->keep(document); })
        .readJoinedById(ctx.db, lines, totals, documents->ids(), 0, keep)
        .joinCodes(agents->rows, documents->agents(), *agentRow)
        .order(*order, orderOf)
        .rows(printing::PrintCursor({}, c), rows);
}

struct ArticleMargins::Data {
    struct Group {
        QString code;
        uint32_t number = 0; ///< of its code in `groupCodes`
        QString description;
        bool known = false;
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
        qint64 id; ///< of the history line
        Decimal sale, purchase, quantity;
    };

    /// The groups by the number of their codes.
    CodeTable groupCodes;
    std::deque<Group> groups;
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

namespace {

/// The article lines of the period as the article margins keep them, one line of the history after another.
class ArticleMarginLines {
public:
    ArticleMarginLines(Context& ctx, ArticleMargins::Data& data, const KeyedRows& groupRows)
        : m_data(data), m_groupRows(groupRows), m_amounts(ctx)
    {
    }

    /// The row id of a line, one expression for the query and the reading of its result.
    static const db::Expr& lineId()
    {
        static const db::Expr id = db::rowId(f_fhpx::table);
        return id;
    }
    /// The fields that bind() finds, for the query of the lines.
    static std::vector<db::Expr> fields()
    {
        return lineFields({fh_gro, fh_klt, fh_dok, fh_nrf, fh_dat, fh_art, fh_oms, lineId()});
    }

    void bind(const db::Cells& lines)
    {
        m_amounts.bind(lines);
        at_gro = lines.indexOf(fh_gro);
        at_klt = lines.indexOf(fh_klt);
        at_dok = lines.indexOf(fh_dok);
        at_nrf = lines.indexOf(fh_nrf);
        at_dat = lines.indexOf(fh_dat);
        at_art = lines.indexOf(fh_art);
        at_oms = lines.indexOf(fh_oms);
        at_akp = lines.indexOf(fh_akp);
        at_ehc = lines.indexOf(fh_ehc);
        at_id = lines.indexOf(lineId());
    }

    /// The current line: kept when its group is known and it sells for anything.
    void keep(const db::Cells& lines)
    {
        ArticleMargins::Data& data = m_data;
        const uint32_t number = data.groupCodes.of(lines.utf8(at_gro));
        if (number == data.groups.size()) {
            ArticleMargins::Data::Group& made = data.groups.emplace_back(
                ArticleMargins::Data::Group{.code = data.groupCodes.text(number), .number = number});
            const uint32_t row = m_groupRows.findCode(data.groupCodes.utf8(number));
            made.known = row != 0;
            made.description = textOf(m_groupRows, row, GroupMaster::description);
        }
        const ArticleMargins::Data::Group& group = data.groups[number];
        if (!group.known)
            return;
        const Decimal sale = m_amounts.netPrice(lines);
        if (sale.isZero())
            return;
        const std::string_view article = lines.utf8(at_art);
        const std::string_view description = lines.utf8(at_oms);
        const size_t text = data.utf8.size();
        data.utf8.append(article).append(description);
        const Decimal purchase = m_amounts.perPiece(lines.number(at_akp), lines.utf8(at_ehc));
        data.lines.push_back({.group = &group,
                              .customer = &data.customers.of(lines.utf8(at_klt)),
                              .kind = &data.kinds.of(lines.utf8(at_dok)),
                              .document = &data.documents->of(lines.utf8(at_dok), lines.utf8(at_nrf)),
                              .text = text,
                              .articleLength = uint16_t(article.size()),
                              .descriptionLength = uint16_t(description.size()),
                              .date = lines.dateDigits(at_dat),
                              .id = lines.number(at_id).toInt(),
                              .sale = sale,
                              .purchase = purchase,
                              .quantity = m_amounts.signedQuantity(lines)});
    }

    /// By group and article, each article's lines by date and row id, as the history holds them. The article codes
    /// are too many and too scattered to be numbered line by line: they order by their own bytes.
    ListOrder order() const
    {
        using Line = ArticleMargins::Data::Line;
        const ArticleMargins::Data& data = m_data;
        std::vector<qint64> dates, ids;
        dates.reserve(data.lines.size());
        ids.reserve(data.lines.size());
        for (const Line& line : data.lines) {
            dates.push_back(line.date);
            ids.push_back(line.id);
        }
        return ListOrder{
            .keys = {byCode(data.lines, data.groupCodes, [](const Line& line) { return line.group->number; }),
                     byText(data.lines, [&](const Line& line) { return data.article(line); }), valueRanks(dates)},
            .ties = std::move(ids)};
    }

private:
    ArticleMargins::Data& m_data;
    const KeyedRows& m_groupRows;
    HistoryLineAmount m_amounts;
    int at_gro = -1, at_klt = -1, at_dok = -1, at_nrf = -1, at_dat = -1, at_art = -1, at_oms = -1, at_akp = -1,
        at_ehc = -1, at_id = -1;
};

} // namespace

ArticleMargins articleMargins(Context& ctx, ArticleMarginSelection selection, Progress* progress)
{
    auto data = std::make_shared<ArticleMargins::Data>();
    ArticleMargins result;
    if (!selection.vangroep.isEmpty() && selection.totgroep.isEmpty())
        selection.totgroep = selection.vangroep;
    // Only the groups that the groups know are listed.
    KeyedRows groupRows = GroupMaster::rows();
    data->documents = std::make_unique<HistoryDocumentNames>(ctx, selection.sel_vandat, selection.sel_totdat);

    db::Query query =
        db::Query(f_fhpx::table).where(between(fh_dat, selection.sel_vandat, selection.sel_totdat) && fh_art != "");
    if (!selection.vangroep.isEmpty())
        query.where(between(fh_gro, selection.vangroep, selection.totgroep));
    ArticleMarginLines lines(ctx, *data, groupRows);
    return HistoryList(progress)
        .readKeyed(ctx.db, groupRows)
        .read(ctx.db, data->documents->headers(), *data->documents)
        .read(ctx.db, {std::move(query), ArticleMarginLines::fields()}, lines)
        .then([&] { data->documents->finish(); })
        .orderPlaces(data->order, [&] { return lines.order(); })
        .rows(result, [&] {
            result.m_data = std::move(data);
            return result;
        });
}

printing::PrintCursor invoiceMargins(Context& ctx, const InvoiceMarginSelection& selection, Progress* progress)
{
    const InvoiceMarginColumns& c = invoiceMarginColumns();

    // The documents of the period, of customers that the customers know, are read apart from their lines, so that a
    // document without lines still gives a row; every line counts, added up to its document, found by its row id.
    KeyedRows customerRows = CustomerMaster::rows();
    db::Query headers = db::Query(f_fhhpx::table).where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fh_dok == fhh_doc && fh_nrf == fhh_nr)
                          .where(between(fhh_dat, selection.sel_vandat, selection.sel_totdat));
    if (!selection.sel_klant.isEmpty()) {
        headers.where(fhh_klt == selection.sel_klant);
        query.where(fhh_klt == selection.sel_klant);
    }
    enum { at_nr, at_klt, at_dat, at_id };
    DocumentTotals totals(ctx);
    struct Document {
        qint64 id;
        uint32_t customer; ///< the number of its code
        QString name, number;
        qint64 date;
        Decimal sale, purchase;
    };
    std::vector<Document> documents;
    RowsById ids;
    CodeTable customerCodes;
    // Of each code, whether the customers know it, and its name, made once.
    std::vector<bool> known;
    std::vector<QString> names;
    const auto document = [&](const db::Cells& header) {
        const uint32_t customer = customerCodes.of(header.utf8(at_klt));
        if (customer == known.size()) {
            const uint32_t row = customerRows.findCode(header.utf8(at_klt));
            known.push_back(row != 0);
            names.push_back(textOf(customerRows, row, CustomerMaster::name));
        }
        if (!known[customer])
            return;
        const qint64 id = header.number(at_id).toInt();
        ids.add(id);
        documents.push_back({id, customer, names[customer], header.text(at_nr), header.dateDigits(at_dat)});
    };
    const auto keep = [&](const db::Cells& lines, uint32_t place) {
        totals.addTo(lines, documents[place].sale, documents[place].purchase);
    };
    // By customer code, date and row id. "Klantnaam" orders by the customer's name, then by number, and keeps that
    // order within each.
    const auto orderOf = [&] {
        ListOrder order{{byCode(documents, customerCodes, [](const Document& document) { return document.customer; }),
                         byValue(documents, [](const Document& document) { return document.date; })},
                        valuesOf(documents, [](const Document& document) { return document.id; })};
        if (selection.order == InvoiceMarginSelection::Order::CustomerName) {
            // As the cursor holds them, cut to their columns.
            CodeTable cut;
            std::vector<uint32_t> nameAndNumber;
            for (const Document& document : documents)
                nameAndNumber.push_back(cut.of(QStringView(document.name).left(30).toUtf8().toStdString() + '\0' +
                                               QStringView(document.number).left(8).toUtf8().toStdString()));
            order.keys.insert(order.keys.begin(),
                              codeRanks(documents.size(), cut.ranks(), [&](size_t at) { return nameAndNumber[at]; }));
        }
        return order;
    };
    const auto rows = [&] {
        printing::PrintCursor rows({}, c);
        rows.reserve(documents.size());
        const std::vector<QString> customers = customerCodes.texts();
        for (const Document& header : documents)
            rows.add()
                .set(c.Klant, customers[header.customer])
                .set(c.Naam, header.name)
                .set(c.Factuur, header.number)
                .set(c.Datum, db::Cells::dateOf(header.date))
                .set(c.Akp, header.purchase)
                .set(c.Vkp, header.sale)
                .set(c.Marge, marginPercent(header.sale, header.purchase));
        return rows;
    };
    return HistoryList(progress)
        .readKeyed(ctx.db, customerRows)
        .read(ctx.db, {std::move(headers), {fhh_nr, fhh_klt, fhh_dat, db::rowId(f_fhhpx::table)}}, document)
        .readJoinedById(ctx.db, {std::move(query), {db::rowId(f_fhhpx::table)}}, totals, ids, 0, keep)
        .order(documents, orderOf)
        .rows(printing::PrintCursor({}, c), rows);
}

printing::PrintCursor profitFigures(Context& ctx, const ProfitSelection& selection, Progress* progress)
{
    const ProfitColumns& c = profitColumns();

    // The customers' names are read once; the lines as the engine finds them, put in order once read.
    KeyedRows customerRows = CustomerMaster::rows();
    db::Query query =
        db::Query(f_fhpx::table)
            .where(between(fh_dat, selection.sel_vandat, selection.sel_totdat) && fh_gro != "" && fh_art != "");
    if (!selection.sel_klt.isEmpty())
        query.where(fh_klt == selection.sel_klt);
    enum { at_klt, at_gro, at_dat, at_id, at_akp };
    // Both prices stay per the line's price unit.
    HistoryLineAmount amounts(ctx, {.perPiece = false});
    struct Line {
        uint32_t customer, group; ///< the numbers of their codes
        qint64 date, id;          ///< yyyymmdd, the row id
        Decimal vkp, akp, aant;
    };
    CodeTable customerCodes, groups;
    std::vector<uint32_t> customerOf; ///< of each code, its row of the customers
    std::vector<Line> read;
    const auto keep = [&](const db::Cells& lines) {
        // A line of a customer that the customers lack counts nowhere.
        const uint32_t customer = customerCodes.of(lines.utf8(at_klt));
        if (customer == customerOf.size())
            customerOf.push_back(customerRows.findCode(lines.utf8(at_klt)));
        if (customerOf[customer] == 0)
            return;
        read.push_back({.customer = customer,
                        .group = groups.of(lines.utf8(at_gro)),
                        .date = lines.dateDigits(at_dat),
                        .id = lines.number(at_id).toInt(),
                        .vkp = amounts.netPrice(lines),
                        .akp = lines.number(at_akp),
                        .aant = amounts.signedQuantity(lines)});
    };
    // By customer and group, then as the history: by date and row id.
    std::vector<uint32_t> order;
    const auto orderOf = [&] {
        return ListOrder{{byCode(read, customerCodes, [](const Line& line) { return line.customer; }),
                          byCode(read, groups, [](const Line& line) { return line.group; }),
                          byValue(read, [](const Line& line) { return line.date; })},
                         valuesOf(read, [](const Line& line) { return line.id; })};
    };
    // The rows are made as the report reads them, in that order, from the lines and each code's text once.
    const auto rows = [&] {
        struct Made {
            std::vector<Line> lines;
            std::vector<uint32_t> order;
            std::vector<QString> customers, names, groups;
        };
        auto made = std::make_shared<Made>(Made{.lines = std::move(read), .order = std::move(order)});
        made->customers = customerCodes.texts();
        for (const uint32_t customer : customerOf)
            made->names.push_back(textOf(customerRows, customer, CustomerMaster::name));
        made->groups = groups.texts();
        const size_t size = made->lines.size();
        return printing::PrintCursor({}, c, size, [made, &c](size_t row, printing::PrintCursor::Line& into) {
            const Line& line = made->lines[made->order[row]];
            into.set(c.Klant, made->customers[line.customer])
                .set(c.Naam, made->names[line.customer])
                .set(c.Groep, made->groups[line.group])
                .set(c.Vkp, line.vkp)
                .set(c.Akp, line.akp)
                .set(c.Aant, line.aant);
        });
    };
    return HistoryList(progress)
        .readKeyed(ctx.db, customerRows)
        .read(ctx.db, {std::move(query), {fh_klt, fh_gro, fh_dat, db::rowId(f_fhpx::table), fh_akp}}, amounts, keep)
        .orderPlaces(order, orderOf)
        .rows(printing::PrintCursor({}, c), rows);
}

} // namespace orbelin
