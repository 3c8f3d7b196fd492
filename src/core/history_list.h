#pragma once

#include "core/list_reading.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "platform/report/code_table.h"
#include "platform/report/keyed_rows.h"
#include "platform/report/rank_order.h"

#include <future>
#include <iterator>
#include <utility>
#include <vector>

// A list over the history in one shape. The list states its stages: the lines that it reads and the fields of each,
// its amount rule, what it keeps of a line, the keys of its order, the rows that its lines join by key, and how it
// makes its rows and totals. The pipeline runs them in that order, and asks the user's Progress every `stepLines` lines
// and between two stages whether to go on: once he stopped it, no stage runs any more and the list gives no row.

namespace orbelin {

/// The amount rule of a list whose figures are not the amount of a history line: it reads no field.
struct NoLineAmount {
    static std::vector<db::Expr> fields() { return {}; }
    void bind(const db::Cells&) {}
};

/// The lines that a list reads, and the fields of each that it keeps. The result holds these fields in their order,
/// from column 0, and then those of the list's amount rule.
struct HistoryQuery {
    db::Query lines;
    std::vector<db::Expr> fields;
};

/// The order of a list's lines: by its keys, the first key first, each a code column by the engine's text order of its
/// codes (`byCode`, or `byText` for codes too many to number) or a number or day (`byValue`, `valueRanks`); lines
/// equal in every key by `ties` (the row ids, the smallest first), or as they were read when it is empty. Each key and
/// the ties hold one entry per line.
struct ListOrder {
    std::vector<RankKey> keys;
    std::vector<qint64> ties = {};
};

/// A key of the order by a code column: each line's code, a number of `table`, by the code's place in the engine's
/// text order.
template <class Lines, class CodeOf>
RankKey byCode(const Lines& lines, const CodeTable& table, CodeOf codeOf)
{
    return codeRanks(lines.size(), table.ranks(), [&](size_t at) { return codeOf(lines[at]); });
}

/// A key of the order by a code column whose codes' ranks the list made itself, as for codes it chose among.
template <class Lines, class CodeOf>
RankKey byCode(const Lines& lines, const std::vector<uint32_t>& ranks, CodeOf codeOf)
{
    return codeRanks(lines.size(), ranks, [&](size_t at) { return codeOf(lines[at]); });
}

/// A key of the order by a code column whose codes the lines keep as their UTF-8 (`textOf`), in the engine's text
/// order: for codes such as the articles of a year's lines, too many and too scattered to be numbered line by line.
/// The texts must stay where they are until the lines are ordered.
template <class Lines, class TextOf>
RankKey byText(const Lines& lines, TextOf textOf)
{
    return textKey(lines.size(), [&](size_t at) { return std::string_view(textOf(lines[at])); });
}

/// Each line's value, as a key (`valueRanks`) or as the ties of an order.
template <class Line, class ValueOf>
std::vector<qint64> valuesOf(const std::vector<Line>& lines, ValueOf valueOf)
{
    std::vector<qint64> values(lines.size());
    for (size_t at = 0; at < lines.size(); ++at)
        values[at] = qint64(valueOf(lines[at]));
    return values;
}

/// A key of the order by a number or day of each line, the smallest first, or the largest when `descending`.
template <class Line, class ValueOf>
RankKey byValue(const std::vector<Line>& lines, ValueOf valueOf, bool descending = false)
{
    return valueRanks(valuesOf(lines, valueOf), descending);
}

/// The stages of one run of a list over the history.
class HistoryList {
public:
    explicit HistoryList(Progress* progress) : m_progress(progress) {}

    /// Whether the user stopped the list: no stage runs any more, and the list gives no row.
    bool stopped() const { return m_stopped; }

    /// Reads the lines of `query`, with its fields and then those of `amounts` (which it binds to them), in the order
    /// in which the engine finds them, and hands each to `keep`: a callable of the line's cells, or an object whose
    /// `bind(cells)` finds its fields once and whose `keep(cells)` takes each line.
    template <class Amounts, class Keep>
    HistoryList& read(db::Database& database, const HistoryQuery& query, Amounts& amounts, Keep&& keep)
    {
        if (m_stopped)
            return *this;
        std::vector<db::Expr> fields = query.fields;
        std::ranges::copy(amounts.fields(), std::back_inserter(fields));
        db::Query lines = query.lines;
        db::Cells cells = database.cells(lines.select(std::move(fields)).inAnyOrder());
        amounts.bind(cells);
        return read(cells, std::forward<Keep>(keep));
    }

    template <class Keep>
    HistoryList& read(db::Database& database, const HistoryQuery& query, Keep&& keep)
    {
        NoLineAmount none;
        return read(database, query, none, std::forward<Keep>(keep));
    }

    /// Reads rows that the list opened itself, as `read` above reads the lines.
    template <class Keep>
    HistoryList& read(db::Cells& cells, Keep&& keep)
    {
        if (m_stopped)
            return *this;
        if constexpr (requires { keep.bind(cells); })
            keep.bind(cells);
        m_stopped = !readLines(cells, m_progress, [&] {
            if constexpr (requires { keep.keep(cells); })
                keep.keep(cells);
            else
                keep(cells);
        });
        return *this;
    }

    /// Puts `lines` in the order that `orderOf()` gives (ListOrder): one stable counting sort per key, over the
    /// ranks of its codes or values.
    template <class Line, class OrderOf>
    HistoryList& order(std::vector<Line>& lines, OrderOf&& orderOf)
    {
        if (goesOn()) {
            const ListOrder order = orderOf(); // which may make the lines
            putInOrder(lines, orderOfLines(lines.size(), order));
        }
        return *this;
    }

    /// The same order, as the places of lines kept elsewhere (KeptCells, a list's codes), into `places`.
    template <class OrderOf>
    HistoryList& orderPlaces(std::vector<uint32_t>& places, OrderOf&& orderOf)
    {
        if (goesOn())
            places = placesOf(orderOf());
        return *this;
    }

    /// The same order into `places`, made on a thread of its own while the next stages run on this one, so that a
    /// long list orders its lines beside its joins: those stages may write only what the order does not read, and none
    /// but the rows reads `places`. The rows wait for it.
    template <class OrderOf>
    HistoryList& orderPlacesBeside(std::vector<uint32_t>& places, OrderOf&& orderOf)
    {
        if (goesOn())
            m_beside = std::async(std::launch::async, [&places, orderOf = std::forward<OrderOf>(orderOf)]() mutable {
                places = placesOf(orderOf());
            });
        return *this;
    }

    /// Joins each kept line to the row of `rows` whose key is its texts at `first` and `second`, into its extra cell
    /// `joined` (joinByKey).
    HistoryList& joinByKey(const KeyedRows& rows, KeptCells& kept, size_t first, size_t second, size_t joined)
    {
        if (goesOn())
            orbelin::joinByKey(rows, kept, first, second, joined);
        return *this;
    }

    /// Joins each kept line to the row of `rows` whose key is its coded text at `field` (joinByCode).
    HistoryList& joinByCode(const KeyedRows& rows, KeptCells& kept, size_t field, size_t joined)
    {
        if (goesOn())
            orbelin::joinByCode(rows, kept, field, joined);
        return *this;
    }

    /// Joins each code of `codes` to the row of `rows` whose key it is, into `rowOf` by the code's number (counted from
    /// 1, 0 for none): for rows that a list adds its lines up into, which keep the numbers of their codes
    /// (rowsOfCodes).
    HistoryList& joinCodes(const KeyedRows& rows, const CodeTable& codes, std::vector<uint32_t>& rowOf)
    {
        if (goesOn())
            rowOf = rowsOfCodes(rows, codes);
        return *this;
    }

    /// The same of the codes of the kept lines' coded field `field`: each line finds its row by its code's number.
    HistoryList& joinCodes(const KeyedRows& rows, const KeptCells& kept, size_t field, std::vector<uint32_t>& rowOf)
    {
        if (goesOn())
            rowOf = rowsOfCodes(rows, kept, field);
        return *this;
    }

    /// A stage of the list's own, between two others: a join that is not by key, or what the rows need made once.
    template <class Stage>
    HistoryList& then(Stage&& stage)
    {
        if (goesOn())
            stage();
        return *this;
    }

    /// The list's rows and totals, as `make` makes them once every stage ran; `none` once the user stopped it.
    template <class Rows, class Make>
    Rows rows(Rows none, Make&& make)
    {
        if (m_beside.valid())
            m_beside.get();
        return goesOn() ? make() : std::move(none);
    }

private:
    /// The places of the lines of `order`, in that order.
    static std::vector<uint32_t> placesOf(const ListOrder& order)
    {
        return orderOfLines(order.keys.empty() ? order.ties.size() : order.keys.front().size(), order);
    }
    static std::vector<uint32_t> orderOfLines(size_t count, const ListOrder& order)
    {
        if (order.ties.empty())
            return orderByRanks(count, order.keys);
        return orderByRanks(orderOfValues(order.ties), order.keys);
    }

    /// Whether the user goes on, asked once more.
    bool asked()
    {
        if (m_progress && !m_progress->step())
            m_stopped = true;
        return !m_stopped;
    }
    /// Between two stages: false once the user stopped the list, now or before.
    bool goesOn() { return !m_stopped && asked(); }

    Progress* m_progress;
    bool m_stopped = false;
    /// The order made beside the later stages; its end is waited for, also when the list stops.
    std::future<void> m_beside;
};

} // namespace orbelin
