#pragma once

#include "core/context.h"
#include "dataentry/record_editor.h"
#include "platform/db/database.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orbelin::bench {

/// Moves an open form to its next record on every iteration, from the first to the last and round again, letting the
/// form show each one; counts the statements each move costs.
inline void walkRecords(benchmark::State& state, Context& ctx, RecordEditor& editor)
{
    editor.nvGoFirst();
    const qint64 statementsBefore = ctx.db.statementCount();
    for (auto _ : state) {
        if (editor.nveof())
            editor.nvGoFirst();
        else
            editor.nvGoNext();
        QApplication::processEvents();
    }
    state.counters["statements"] = benchmark::Counter(static_cast<double>(ctx.db.statementCount() - statementsBefore),
                                                      benchmark::Counter::kAvgIterations);
}

} // namespace orbelin::bench
