/*
 * Times the merging of a large list into a text document. A blank document gets a heading and a
 * table row with database fields, and each iteration merges the rows into it and packs the result.
 * The time reported is per row, with the merge alone as a separate counter.
 */
#include "office/odf_text.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int listRows = 10000;

office::OdfText listTemplate()
{
    // Both places of %1 are filled by the one call, so "code" becomes the column name and also the
    // visible text <code>.
    auto field = [](const char* name) {
        return QString("<text:database-display text:table-name=\"dataSource\" text:column-name=\"%1\">&lt;%1&gt;"
                       "</text:database-display>")
            .arg(name);
    };
    office::OdfPackage package = office::OdfText::blank().package();
    QString content = QString::fromUtf8(package.entry("content.xml"));
    // Starts just after the bracket that closes the opening tag, whatever attributes that tag has,
    // so only the body is replaced.
    const qsizetype start = content.indexOf('>', content.indexOf("<office:text")) + 1;
    content.replace(start, content.indexOf("</office:text>") - start,
                    "<text:p>Dossiers op " + field("_datum") +
                        "</text:p><table:table><table:table-column table:number-columns-repeated=\"4\"/>"
                        "<table:table-row><table:table-cell><text:p>" +
                        field("code") + "</text:p></table:table-cell><table:table-cell><text:p>" + field("naam") +
                        "</text:p></table:table-cell><table:table-cell><text:p>" + field("datum") +
                        "</text:p></table:table-cell><table:table-cell><text:p>" + field("bedrag") +
                        "</text:p></table:table-cell></table:table-row></table:table>");
    package.setEntry("content.xml", content.toUtf8());
    return office::OdfText(package);
}

/// A list letter of ten thousand rows merged into one document and packed, timed per row.
void mergeList(benchmark::State& state)
{
    const office::OdfText main = listTemplate();
    office::MergeData data;
    // The values of each row below follow this order, with _datum last.
    data.fields = {{"code"}, {"naam"}, {"datum"}, {"bedrag"}, {"_datum"}};
    for (int i = 0; i < listRows; ++i)
        data.rows.push_back({Value(QString::number(100000 + i)), Value(QString("Klant %1 & zonen").arg(i)),
                             Value("15.06.26"), Value("1.234,50"), Value("15.06.26")});
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const office::OdfText list = merge(main, data, office::MergeKind::List);
        // Read before the packing, so merge_us leaves that out while the iteration time includes
        // it.
        const qint64 merged = timer.nsecsElapsed();
        benchmark::DoNotOptimize(list.package().write());
        state.counters["merge_us"] = static_cast<double>(merged) / 1e3 / listRows;
        // In seconds, as the library expects: 500 ms for the 10,000 rows counts as 50
        // microseconds.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9 / listRows);
    }
}
// Each iteration merges all the rows and counts the time of one.
BENCHMARK(mergeList)->Name("office/merge_list")->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace orbelin::bench
