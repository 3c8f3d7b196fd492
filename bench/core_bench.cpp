#include "large_firm.h"

#include "core/appl.h"
#include "core/keyed_rows.h"
#include "core/translation.h"
#include "schema/vertaal.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A caption in French while translation is on: the user's table, then the standard one.
void translatedCaption(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    const QString key = "KLANTEN.CAPTION";
    ctx.db.insertIfAbsent(rowWithKey(vertaal::tag::code, {"F", key}).set(vertaal::vt_oms, "Clients"));
    ctx.appl.taaldb = true;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(KiesTaal(ctx, "F", key));
    ctx.appl.taaldb = false;
}
BENCHMARK(translatedCaption)->Name("core/translated_caption");

/// A document word that the tables leave empty, so that every source is asked before the built-in word answers.
void documentWord(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    ctx.appl.taaldb = true;
    KiesTaal(ctx, "E", "FAK");
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(KiesTaal(ctx, "E", "FAK"));
    ctx.appl.taaldb = false;
}
BENCHMARK(documentWord)->Name("core/document_word");

} // namespace
} // namespace orbelin::bench
