#include "core/history_list.h"
#include "schema/agpx.h"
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
    std::vector<uint32_t> places;
    HistoryList(nullptr).orderPlaces(places, [&] {
        return ListOrder{{byValue(
                              lines, [](const Kept& line) { return line.id % 2; }, true),
                          byCode(lines, codes, [](const Kept& line) { return line.agent; })}};
    });
    EXPECT_EQ(places, (std::vector<uint32_t>{6, 2, 5, 0, 1, 3, 4}));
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

} // namespace
} // namespace orbelin::test
