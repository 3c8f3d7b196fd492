#pragma once

#include "platform/db/activity.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {

/// The work of a connection summed over the timed parts of a benchmark.
struct ActivitySum {
    qint64 statements = 0;
    qint64 commits = 0;

    void add(const db::Activity& more)
    {
        statements += more.statements;
        commits += more.commits;
    }

    /// Shown per iteration beside the times.
    void report(benchmark::State& state) const
    {
        state.counters["statements"] =
            benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kAvgIterations);
        state.counters["commits"] =
            benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kAvgIterations);
    }
};

} // namespace orbelin::bench
