#include "core/history_list.h"
#include "schema/agpx.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/klpx.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using HistoryListTest = EmptyFirmTest;

/// What the list of the tests keeps of a customer: its agent's code as a number, and its row id.
struct Kept {
    uint32_t agent;
    qint64 id;
};

// The stop question is asked at the first line, every `stepLines` lines and before every later stage; once the user
// said stop, no stage runs any more and the list gives no rows.
TEST_F(HistoryListTest, AsksEveryStepLinesAndBetweenStagesAndStopsForGood)
{
    const qint64 customers = 2 * stepLines + 1;
    ctx.db.transaction([&] {
        for (qint64 at = 0; at < customers; ++at)
            ctx.db.insert(
                db::Row(klpx::table).set(klpx::kl_cod, QString::number(at)).set(klpx::kl_agt, at % 2 ? "B" : "A"));
    });
    struct Run {
        size_t read = 0;
        bool ordered = false, joined = false;
        int rows = 0;
    };
    const auto run = [&](Progress* progress) {
        Run done;
        CodeTable agents;
        std::vector<Kept> lines;
        done.rows =
            HistoryList(progress)
                .read(ctx.db, {db::Query(klpx::table), {klpx::kl_agt}},
                      [&](const db::Cells& line) {
                          ++done.read;
                          lines.push_back({agents.of(line.utf8(0)), 0});
                      })
                .order(lines,
                       [&] {
                           done.ordered = true;
                           return ListOrder{{byCode(lines, agents, [](const Kept& line) { return line.agent; })}};
                       })
                .then([&] { done.joined = true; })
                .rows(-1, [&] { return int(lines.size()); });
        return done;
    };

    prompt.willStopAt(-1);
    {
        Progress progress(prompt, "Bezig");
        const Run full = run(&progress);
        EXPECT_EQ(full.rows, customers);
        EXPECT_TRUE(full.ordered && full.joined);
    }
    // Three looks while reading (lines 0, stepLines and twice that), then before the order, the join and the rows.
    EXPECT_EQ(prompt.progressSteps, 6);
    const std::vector<std::tuple<qint64, size_t, bool, bool>> stops{
        // stop at, lines read, ordered, joined
        {1, 0, false, false},         {2, stepLines, false, false}, {3, 2 * stepLines, false, false},
        {4, customers, false, false}, {5, customers, true, false},  {6, customers, true, true},
    };
    for (const auto& [stop, read, ordered, joined] : stops) {
        SCOPED_TRACE(stop);
        prompt.willStopAt(stop);
        Progress progress(prompt, "Bezig");
        const Run stopped = run(&progress);
        EXPECT_EQ(stopped.rows, -1);
        EXPECT_EQ(stopped.read, read);
        EXPECT_EQ(stopped.ordered, ordered);
        EXPECT_EQ(stopped.joined, joined);
        EXPECT_TRUE(progress.stopped());
    }
    // Without a window to ask, every stage runs.
    EXPECT_EQ(run(nullptr).rows, customers);
}

// The order is by the codes' texts as the engine orders them (by code point: capitals before small letters, an accent
// after both), stable: lines of one code keep the order of their ties, or the order in which they were read.
TEST_F(HistoryListTest, OrdersByCodesInTheEnginesTextOrderStably)
{
    CodeTable codes;
    std::vector<Kept> lines;
    for (const auto& [code, id] : std::vector<std::pair<std::string, qint64>>{
             {"b", 5}, {"é", 1}, {"a", 9}, {"B", 4}, {"b", 2}, {"a", 3}, {"", 7}})
        lines.push_back({codes.of(code), id});
    const auto order = [&](std::vector<Kept> ordered, bool byIds) {
        HistoryList(nullptr).order(ordered, [&] {
            ListOrder order{{byCode(ordered, codes, [](const Kept& line) { return line.agent; })}};
            if (byIds)
                order.ties = valuesOf(ordered, [](const Kept& line) { return line.id; });
            return order;
        });
        std::vector<qint64> ids;
        for (const Kept& line : ordered)
            ids.push_back(line.id);
        return ids;
    };
    EXPECT_EQ(order(lines, false), (std::vector<qint64>{7, 4, 9, 3, 5, 2, 1}));
    EXPECT_EQ(order(lines, true), (std::vector<qint64>{7, 4, 3, 9, 2, 5, 1}));

    // A later key orders within the first (odd ids before even ones); places of lines kept elsewhere are ordered the
    // same way.
    const auto byParityAndCode = [&] {
        return ListOrder{{byValue(
                              lines, [](const Kept& line) { return line.id % 2; }, true),
                          byCode(lines, codes, [](const Kept& line) { return line.agent; })}};
    };
    std::vector<uint32_t> places;
    HistoryList(nullptr).orderPlaces(places, byParityAndCode);
    EXPECT_EQ(places, (std::vector<uint32_t>{6, 2, 5, 0, 1, 3, 4}));
    // Made beside the later stages, the order is there when the rows are made.
    std::vector<uint32_t> beside;
    bool joined = false;
    EXPECT_EQ(HistoryList(nullptr)
                  .orderPlacesBeside(beside, byParityAndCode)
                  .then([&] { joined = true; })
                  .rows(std::vector<uint32_t>(), [&] { return beside; }),
              places);
    EXPECT_TRUE(joined);
}

// A line joins the row whose key is its two texts, and none where no row has both.
TEST_F(HistoryListTest, JoinsByKey)
{
    for (const auto& [code, name, phone] :
         std::vector<std::tuple<QString, QString, QString>>{{"A", "Ann", "01"}, {"B", "Bert", "02"}})
        ctx.db.insert(db::Row(agpx::table).set(agpx::ag_cod, code).set(agpx::ag_naam, name).set(agpx::ag_tel, phone));
    for (const auto& [code, agent, name] : std::vector<std::tuple<QString, QString, QString>>{
             {"1", "B", "Bert"}, {"2", "A", "Bert"}, {"3", "A", "Ann"}, {"4", "X", "Ann"}})
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_agt, agent).set(klpx::kl_nam, name));
    KeptCells kept({&klpx::kl_cod, &klpx::kl_agt, &klpx::kl_nam}, {}, 1);
    const KeyedRows agents(ctx.db, db::Query(agpx::table), {agpx::ag_cod, agpx::ag_naam}, {&agpx::ag_tel});
    HistoryList(nullptr)
        .read(ctx.db, {db::Query(klpx::table), {klpx::kl_cod, klpx::kl_agt, klpx::kl_nam}},
              [&](const db::Cells& line) { kept.keep(line); })
        .joinByKey(agents, kept, 1, 2, 0);
    std::map<QString, QString> phoneOf;
    for (size_t line = 0; line < kept.size(); ++line) {
        const uint64_t row = kept.extra(line, 0);
        phoneOf[db::Cells::textOf(kept.textAt(line, 0))] =
            row == 0 ? QString("-") : db::Cells::textOf(agents.cells().textAt(row - 1, 0));
    }
    EXPECT_EQ(phoneOf, (std::map<QString, QString>{{"1", "02"}, {"2", "-"}, {"3", "01"}, {"4", "-"}}));
}

// The masters that the lines look their codes up in are read as a stage, found by code; the lines join the documents
// kept, read apart and in any order, by row id: a line of a document that the list left out is left too. Stopped at
// any of its looks, the list gives nothing.
TEST_F(HistoryListTest, ReadsMastersAndJoinsLinesToTheirDocumentsByRowId)
{
    using namespace f_fhhpx;
    using namespace f_fhpx;
    ctx.db.transaction([&] {
        for (const auto& [code, name, margin, selected] : std::vector<std::tuple<QString, QString, Decimal, bool>>{
                 {"A", "Ann", 12.5_d, true}, {"B", "Bert", 0, false}})
            ctx.db.insert(db::Row(agpx::table)
                              .set(agpx::ag_cod, code)
                              .set(agpx::ag_naam, name)
                              .set(agpx::ag_promar, margin)
                              .set(agpx::ag_sel, selected));
        for (const char* number : {"1", "2", "3"})
            ctx.db.insert(db::Row(f_fhhpx::table).set(fhh_doc, codes::invoiceLetter).set(fhh_nr, number));
        // The lines of one document do not come together.
        for (const char* number : {"3", "1", "3", "2", "1"})
            ctx.db.insert(db::Row(f_fhpx::table).set(fh_dok, codes::invoiceLetter).set(fh_nrf, number));
    });
    struct Run {
        QStringList agents;
        std::vector<std::pair<uint32_t, QString>> joined; ///< the document's place, the line's number
        int rows = 0;
    };
    const auto run = [&](Progress* progress) {
        Run done;
        KeyedRows agents(db::Query(agpx::table), {agpx::ag_cod}, {&agpx::ag_naam, &agpx::ag_promar, &agpx::ag_sel});
        RowsById documents;
        // Kept newest first, without the second.
        db::Cells headers = ctx.db.cells(
            db::Query(f_fhhpx::table).select({fhh_nr, db::rowId(f_fhhpx::table)}).orderBy({db::descending(fhh_nr)}));
        const HistoryQuery lines{db::Query(f_fhpx::table).join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf),
                                 {fh_nrf, db::rowId(f_fhhpx::table)}};
        done.rows = HistoryList(progress)
                        .readKeyed(ctx.db, agents)
                        .read(headers,
                              [&](const db::Cells& header) {
                                  if (header.utf8(0) != "2")
                                      documents.add(header.number(1).toInt());
                              })
                        .readJoinedById(ctx.db, lines, documents, 1,
                                        [&](const db::Cells& line, uint32_t place) {
                                            done.joined.emplace_back(place, line.text(0));
                                        })
                        .rows(-1, [&] {
                            for (const char* code : {"B", "A", "X"}) {
                                const uint32_t row = agents.findCode(code);
                                done.agents << QString("%1 %2 %3 %4")
                                                   .arg(code, db::Cells::textOf(agents.text(row, 0)),
                                                        agents.number(row, 1).toString())
                                                   .arg(agents.logical(row, 2));
                            }
                            return int(done.joined.size());
                        });
        std::ranges::sort(done.joined);
        return done;
    };

    const Run full = run(nullptr);
    EXPECT_EQ(full.agents, (QStringList{"B Bert 0 0", "A Ann 12.5 1", "X  0 0"}));
    EXPECT_EQ(full.joined, (std::vector<std::pair<uint32_t, QString>>{{0, "3"}, {0, "3"}, {1, "1"}, {1, "1"}}));
    EXPECT_EQ(full.rows, 4);

    prompt.willStopAt(-1);
    const qint64 before = prompt.progressSteps;
    {
        Progress progress(prompt, "Bezig");
        EXPECT_EQ(run(&progress).rows, 4);
    }
    // The first line of each read, before the join and before the rows.
    const qint64 steps = prompt.progressSteps - before;
    EXPECT_EQ(steps, 5);
    for (qint64 stop = 1; stop <= steps; ++stop) {
        SCOPED_TRACE(stop);
        prompt.willStopAt(stop);
        Progress progress(prompt, "Bezig");
        const Run stopped = run(&progress);
        EXPECT_EQ(stopped.rows, -1);
        EXPECT_TRUE(stopped.agents.isEmpty());
    }
}

// The totals add up each run of rows next to each other that agree in every key, and take the run's last row for the
// rest; a stop while adding up leaves no total.
TEST_F(HistoryListTest, TotalsAddUpRunsOfEqualKeys)
{
    std::vector<report::Values> lines;
    for (const auto& [agent, origin, name, total] :
         std::vector<std::tuple<QString, QString, QString, Decimal>>{{"A1", "BE", "first", 100.25_d},
                                                                     {"A1", "BE", "last", 50_d},
                                                                     {"A1", "NL", "nl", 7_d},
                                                                     {"A2", "NL", "other agent", 3_d},
                                                                     {"A1", "NL", "again", 1_d}})
        lines.push_back({agent, origin, name, total});
    for (qint64 at = 0; at < 2 * stepLines; ++at)
        lines.push_back({QString("Z"), QString(), QString("many"), Decimal(1)});
    const report::Rows rows({"agent", "origin", "name", {"total", ValueType::Number}}, lines);
    const auto totals = [&](Progress* progress) {
        QStringList made;
        return HistoryList(progress)
            .totals(rows, {0, 1}, {3},
                    [&](const report::Values& last, const std::vector<Decimal>& sums) {
                        made << last[0].text() + ' ' + last[1].text() + ' ' + last[2].text() + ' ' + sums[0].toString();
                    })
            .rows(QStringList(), [&] { return made; });
    };
    EXPECT_EQ(totals(nullptr), (QStringList{"A1 BE last 150.25", "A1 NL nl 7", "A2 NL other agent 3", "A1 NL again 1",
                                            QString("Z  many %1").arg(2 * stepLines)}));
    // Asked at the first row and every stepLines rows, then before the rows.
    for (const qint64 stop : {1, 2, 3, 4}) {
        SCOPED_TRACE(stop);
        prompt.willStopAt(stop);
        Progress progress(prompt, "Bezig");
        EXPECT_TRUE(totals(&progress).isEmpty());
    }
}

} // namespace
} // namespace orbelin::test
