#pragma once

#include "core/context.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {

/// Runs every list over the history once on `ctx` and compares a digest of each one's rows, cell for cell, with
/// bench/list_digests.txt under `engine`: a change that means to keep the lists' rows, such as a faster reading,
/// keeps them there too. ORBELIN_WRITE_DIGESTS=1 writes the engine's digests anew.
void checkListDigests(benchmark::State& state, Context& ctx, const QString& engine);

} // namespace orbelin::bench
