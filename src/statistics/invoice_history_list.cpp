#include "statistics/invoice_history_list.h"

#include "core/history_list.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "statistics/history_line_amount.h"

#include <algorithm>
#include <array>
#include <future>
#include <limits>
#include <optional>

namespace orbelin {

namespace {

using namespace f_fhpx;

bool given(const QString& value)
{
    return !value.trimmed().isEmpty();
}

/// The fields of `all` that the names read, in their order.
FieldList readFields(const FieldList& all, const QSet<QString>& names)
{
    FieldList read;
    std::ranges::copy_if(all, std::back_inserter(read),
                         [&](const db::AnyField* field) { return report::readsField(names, *field); });
    return read;
}

/// The rows that the lines join by key.
enum Joined { Customer, Currency, Article, Header, joinedTables };

/// The list once read: what it kept of each line, the rows that the lines join, and the order of the lines.
struct History {
    /// A line keeps its article and its header in an extra cell each, and finds its customer and currency by its code.
    History(const FieldList& keptFields, const FieldList& coded) : kept(keptFields, coded, 2) {}
    static size_t extraOf(Joined table) { return table == Article ? 0 : 1; }

    /// For each kept field and each field of a joined table, its column in the list; -1 for none.
    std::vector<int> columnOfKept;
    std::array<std::vector<int>, joinedTables> columnOfJoined;
    /// The empty value of each column, for a line that joins no row of its table.
    report::Values empty;
    KeptCells kept;
    /// The rows that the lines join, each counted from 1, 0 for none: of the article and the header in the line's
    /// extra cells, of the customer and the currency by the line's code (`rowOfCode`, by the code's number, of its
    /// field `codeField`).
    std::array<std::optional<KeyedRows>, joinedTables> joined;
    std::array<std::vector<uint32_t>, joinedTables> rowOfCode;
    std::array<size_t, joinedTables> codeField{};
    /// The lines in the list's order.
    std::vector<uint32_t> order;
    /// The tables that the lines joined.
    std::vector<size_t> tables;

    /// The row of the list at `place` in its order. The lines lie in the order in which they were read, and the rows
    /// they join in no order: the cells of a line some rows ahead are asked for, and then the texts and joined rows
    /// that they lead to, so that the processor's misses of several rows overlap.
    void fill(size_t place, report::Values& row) const
    {
        constexpr size_t ahead = 16;
        if (place + ahead < order.size())
            kept.prefetchRow(order[place + ahead]);
        if (place + ahead / 2 < order.size()) {
            const size_t soon = order[place + ahead / 2];
            kept.prefetchTexts(soon);
            for (const size_t table : tables)
                if (const uint32_t joinedRow = rowOf(soon, table))
                    joined[table]->cells().prefetchRow(joinedRow - 1);
        }
        if (place + ahead / 4 < order.size()) {
            const size_t sooner = order[place + ahead / 4];
            for (const size_t table : tables)
                if (const uint32_t joinedRow = rowOf(sooner, table))
                    joined[table]->cells().prefetchTexts(joinedRow - 1);
        }
        fillLine(order[place], row);
    }

    uint32_t rowOf(size_t line, size_t table) const
    {
        if (table == Customer || table == Currency)
            return rowOfCode[table][kept.code(line, codeField[table])];
        return kept.extra(line, extraOf(Joined(table)));
    }

    void fillLine(size_t line, report::Values& row) const
    {
        row.resize(empty.size());
        kept.set(line, columnOfKept, row);
        for (const size_t table : tables) {
            if (const uint32_t joinedRow = rowOf(line, table)) {
                joined[table]->cells().set(joinedRow - 1, columnOfJoined[table], row);
            } else {
                for (const int column : columnOfJoined[table])
                    if (column >= 0)
                        row[size_t(column)] = empty[size_t(column)];
            }
        }
    }
};

/// The lines of the history that pass the selection, but for the project, which their header holds.
db::Query linesOf(const InvoiceHistorySelection& selection)
{
    db::Query lines(f_fhpx::table);
    if (selection.from.isValid())
        lines.where(fh_dat >= selection.from);
    if (given(selection.customer))
        lines.where(fh_klt == selection.customer);
    if (given(selection.article))
        lines.where(fh_gro == selection.group && fh_art == selection.article);
    else if (given(selection.group))
        lines.where(fh_gro == selection.group);
    if (given(selection.number))
        lines.where(fh_dok == selection.kind && fh_nrf == selection.number);
    if (selection.kinds == HistoryKinds::Invoices)
        lines.where(fh_dok == codes::invoiceLetter);
    else if (selection.kinds == HistoryKinds::CreditNotes)
        lines.where(fh_dok == codes::creditNoteLetter);
    return lines.inAnyOrder();
}

/// The lines of a list up to this many find their articles through the engine; a longer one reads every article once,
/// which costs about as much as the engine's look-ups of this many lines.
constexpr size_t fewLines = 20'000;

/// The articles that `lines` lines name: for a few lines those that the engine finds for them, else those of the
/// selection's group or article.
db::Query articlesOf(const InvoiceHistorySelection& selection, size_t lines)
{
    using namespace f_arpx;
    if (lines <= fewLines) {
        db::Query named = linesOf(selection).join(f_arpx::table, ar_grc == fh_gro && ar_cod == fh_art);
        if (given(selection.project))
            named.join(f_fhhpx::table, f_fhhpx::fhh_doc == fh_dok && f_fhhpx::fhh_nr == fh_nrf)
                .where(f_fhhpx::fhh_pj == selection.project);
        return named.distinct();
    }
    db::Query articles(f_arpx::table);
    if (given(selection.article))
        articles.where(ar_grc == selection.group && ar_cod == selection.article);
    else if (given(selection.group))
        articles.where(ar_grc == selection.group);
    return articles;
}

/// Where the fields that the list sorts by are kept.
struct SortFields {
    size_t customer, date, kind, number, code;
};

/// The kept lines by customer, date newest first, kind, number and line code, as the engine ordered them (texts by
/// code point, the empty date first and so last here), and then as stored.
ListOrder listOrder(const KeptCells& kept, std::vector<qint64> ids, const SortFields& at)
{
    std::vector<qint64> days(ids.size());
    for (size_t line = 0; line < ids.size(); ++line)
        days[line] = qint64(kept.cell(line, at.date));
    const qint64 noDay = QDate().toJulianDay();
    // The keys are moved in, since each holds a number for every line.
    ListOrder order{.ties = std::move(ids)};
    order.keys.reserve(5);
    order.keys.push_back(kept.rankKey(at.customer));
    order.keys.push_back(valueRanks(days, true, [noDay](qint64 day) { return day == noDay; }));
    for (const size_t field : {at.kind, at.number, at.code})
        order.keys.push_back(kept.rankKey(field));
    return order;
}

/// The fields that the list reads: those of the line, its customer, currency, article and header that the layout
/// shows, and what it keeps of each line, which also holds what it sorts and joins by.
struct ListFields {
    FieldList line, customer, currency, article, header, kept;

    explicit ListFields(const QSet<QString>& names)
        : line(readFields(f_fhpx::table.fields(), names)), customer(readFields(klpx::table.fields(), names)),
          currency(readFields(mntpx::table.fields(), names)), article(readFields({&f_arpx::ar_fabcode}, names)),
          header(readFields({&f_fhhpx::fhh_pj}, names)), kept(line)
    {
        FieldList sortsAndJoinsBy{&fh_klt, &fh_dat, &fh_dok, &fh_nrf, &fh_det};
        if (!currency.empty())
            sortsAndJoinsBy.push_back(&fh_mnt);
        if (!article.empty())
            sortsAndJoinsBy.insert(sortsAndJoinsBy.end(), {&fh_gro, &fh_art});
        for (const db::AnyField* field : sortsAndJoinsBy)
            if (std::ranges::find(kept, field) == kept.end())
                kept.push_back(field);
    }
    /// Where the line keeps the field; one past the last for a field that it does not keep.
    int at(const db::AnyField& field) const { return int(std::ranges::find(kept, &field) - kept.begin()); }
};

/// The columns in the order of the line's, the customer's and the currency's fields, then the article's and the
/// header's, with where each kept or joined field goes among them and the empty row.
std::vector<report::Column> listColumns(History& history, const ListFields& fields)
{
    std::vector<report::Column> columns;
    history.columnOfKept.assign(fields.kept.size(), -1);
    for (const db::AnyField* field : fields.line) {
        history.columnOfKept[size_t(fields.at(*field))] = int(columns.size());
        columns.emplace_back(*field);
        history.empty.push_back(Value::empty(field->type));
    }
    const auto joinedColumns = [&](const FieldList& joinedFields, Joined joined) {
        for (const db::AnyField* field : joinedFields) {
            history.columnOfJoined[joined].push_back(int(columns.size()));
            columns.emplace_back(*field);
            history.empty.push_back(Value::empty(field->type));
        }
    };
    joinedColumns(fields.customer, Customer);
    joinedColumns(fields.currency, Currency);
    joinedColumns(fields.article, Article);
    joinedColumns(fields.header, Header);
    if (fields.header.empty())
        history.columnOfJoined[Header] = {-1}; // the project that a selection asks for, which the list does not show
    return columns;
}

/// Keeps each line, with its row id in `ids` and the row of its header, which is looked up again only when its key
/// changes from the line before (the lines of one document come together); with `byProject` only the lines whose
/// header has the project.
class LineKeeper {
public:
    LineKeeper(History& history, const ListFields& fields, bool byProject, std::vector<qint64>& ids)
        : m_history(history), m_byProject(byProject), m_ids(ids), at_dok(fields.at(fh_dok)), at_nrf(fields.at(fh_nrf)),
          at_id(int(fields.kept.size()))
    {
    }

    void operator()(const db::Cells& lines)
    {
        const std::optional<KeyedRows>& headers = m_history.joined[Header];
        if (headers) {
            m_key.clear();
            addKeyPart(m_key, lines.utf8(at_dok));
            addKeyPart(m_key, lines.utf8(at_nrf));
            if (!m_known || m_key != m_lastKey) {
                m_known = true;
                m_lastKey.assign(m_key);
                m_header = headers->find(m_key);
            }
            if (m_byProject && !m_header)
                return;
        }
        KeptCells& kept = m_history.kept;
        const size_t line = kept.size();
        kept.keep(lines);
        m_ids.push_back(lines.number(at_id).toInt());
        kept.extra(line, History::extraOf(Header)) = m_header;
    }

private:
    History& m_history;
    const bool m_byProject;
    std::vector<qint64>& m_ids;
    const int at_dok, at_nrf, at_id;
    bool m_known = false;
    std::string m_key, m_lastKey;
    uint32_t m_header = 0;
};

} // namespace

report::Rows invoiceHistory(db::Database& database, const InvoiceHistorySelection& selection,
                            const QSet<QString>& names, Progress* progress)
{
    using namespace f_fhhpx;

    const ListFields fields(names);
    const FieldList &customerFields = fields.customer, &currencyFields = fields.currency,
                    &articleFields = fields.article;
    const bool byProject = given(selection.project);
    // The texts that the list sorts by, and the currency, which it looks up per code.
    auto history = std::make_shared<History>(fields.kept, FieldList{&fh_klt, &fh_dok, &fh_nrf, &fh_det, &fh_mnt});
    std::vector<report::Column> columns = listColumns(*history, fields);

    auto& [customers, currencies, articles, headers] = history->joined;
    if (byProject || !fields.header.empty()) {
        // Only the headers with a project matter: a line without one reads an empty project either way.
        db::Query withProject(f_fhhpx::table);
        withProject.where(byProject ? fhh_pj == selection.project : !db::isEmpty(fhh_pj));
        headers.emplace(database, withProject, std::vector<db::Expr>{fhh_doc, fhh_nr}, FieldList{&fhh_pj},
                        FieldList{&fhh_pj});
    }
    if (!currencyFields.empty())
        currencies.emplace(database, db::Query(mntpx::table), std::vector<db::Expr>{mntpx::mt_cod}, currencyFields,
                           currencyFields);

    // The lines, in the order in which the engine finds them.
    HistoryQuery lines{linesOf(selection), {}};
    for (const db::AnyField* field : fields.kept)
        lines.fields.emplace_back(*field);
    lines.fields.push_back(db::rowId(f_fhpx::table));

    // A list that may be long reads its customers and its articles beside its lines, on a thread of its own, where
    // the engine lets it; it then takes every article of the selection's group. Else they are read after the lines,
    // when it is known how many articles the lines name.
    const std::vector<db::Expr> customerKey{klpx::kl_cod}, articleKey{f_arpx::ar_grc, f_arpx::ar_cod};
    const bool mayBeLong = !given(selection.customer) && !given(selection.article) && !given(selection.number);
    std::future<void> readBeside;
    if (database.readsSideBySide() && mayBeLong && (!customerFields.empty() || !articleFields.empty())) {
        std::optional<db::Cells> customerRows, articleRows;
        if (!customerFields.empty())
            customerRows = KeyedRows::open(database, db::Query(klpx::table), customerKey, customerFields);
        if (!articleFields.empty())
            articleRows = KeyedRows::open(database, articlesOf(selection, std::numeric_limits<size_t>::max()),
                                          articleKey, articleFields);
        readBeside = std::async(std::launch::async, [&customers, &articles, &customerFields, &articleFields,
                                                     customerRows = std::move(customerRows),
                                                     articleRows = std::move(articleRows)]() mutable {
            if (customerRows)
                customers.emplace(std::move(*customerRows), 1, customerFields, customerFields);
            if (articleRows)
                articles.emplace(std::move(*articleRows), 2, articleFields);
        });
    }

    std::vector<qint64> ids;
    KeptCells& kept = history->kept;
    const SortFields sortFields{size_t(fields.at(fh_klt)), size_t(fields.at(fh_dat)), size_t(fields.at(fh_dok)),
                                size_t(fields.at(fh_nrf)), size_t(fields.at(fh_det))};
    HistoryList list(progress);
    // The list's order is made beside the joins, which write only the cells that it does not read.
    list.read(database, lines, LineKeeper(*history, fields, byProject, ids))
        .orderPlacesBeside(history->order, [&] { return listOrder(kept, std::move(ids), sortFields); })
        .then([&] {
            if (readBeside.valid()) {
                readBeside.get();
                return;
            }
            if (!customerFields.empty())
                customers.emplace(database, db::Query(klpx::table), customerKey, customerFields, customerFields);
            if (!articleFields.empty())
                articles.emplace(database, articlesOf(selection, kept.size()), articleKey, articleFields);
        });
    history->codeField[Customer] = size_t(fields.at(fh_klt));
    history->codeField[Currency] = size_t(fields.at(fh_mnt));
    for (const Joined table : {Customer, Currency})
        if (history->joined[table])
            list.joinCodes(*history->joined[table], kept, history->codeField[table], history->rowOfCode[table]);
    if (articles)
        list.joinByKey(*articles, kept, size_t(fields.at(fh_gro)), size_t(fields.at(fh_art)),
                       History::extraOf(Article));
    return list.rows(report::Rows(), [&] {
        kept.finish();
        for (size_t table = 0; table < joinedTables; ++table)
            if (history->joined[table])
                history->tables.push_back(table);
        return report::Rows(std::move(columns), [history = std::shared_ptr<const History>(std::move(history))] {
            return report::Rows::Reader([history, next = size_t(0)](report::Values& row) mutable {
                if (next == history->order.size())
                    return false;
                history->fill(next++, row);
                return true;
            });
        });
    });
}

} // namespace orbelin
