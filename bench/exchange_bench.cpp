#include "activity_counters.h"
#include "large_firm.h"
#include "reading_clerk.h"

#include "core/appl.h"
#include "exchange/price_file_import.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/whole_file.h"
#include "schema/f_arpx.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// One supplier's price file for one group of the large firm: a line for each article of the group that he supplies,
/// with a new price, discount and description.
struct PriceFile {
    QString group;
    QString supplier;
    QString path;
    qint64 lines = 0;
};

constexpr int groupsInFirm = 100;

/// The files of every group and each of its two suppliers: together a line for each of the firm's 200,000 articles,
/// each of which has the supplier's row already.
std::vector<PriceFile> writePriceFiles(Context& ctx, const QString& folder, int round)
{
    using namespace f_arpx;
    std::map<std::pair<QString, QString>, QByteArray> contents;
    ctx.db.each(db::Query(table).select({ar_grc, ar_lev, ar_fabcode}), [&](const db::Record& record) {
        const QString line = record[ar_fabcode].leftJustified(25) +
                             QString("%1,%2").arg(10 + round).arg(round % 100, 2, 10, QChar('0')).leftJustified(12) +
                             QString::number(30 + round % 20).leftJustified(6) +
                             QString("ARTIKEL VAN DE LIJST %1").arg(round).leftJustified(40);
        contents[{record[ar_grc], record[ar_lev]}] += cp1252::encode(line) + "\r\n";
    });
    std::vector<PriceFile> files;
    for (const auto& [key, bytes] : contents) {
        PriceFile file{key.first, key.second, QDir(folder).filePath(key.first + "_" + key.second + ".TXT")};
        file.lines = bytes.count('\n');
        writeFile(file.path, bytes);
        files.push_back(file);
    }
    return files;
}

exchange::PriceFileProfile profileFor(const PriceFile& file)
{
    exchange::PriceFileProfile profile;
    profile.set("ML_Type", "A");
    profile.set("ML_Bestand", file.path);
    profile.set("ML_Groep", file.group);
    profile.set("ML_Lev", file.supplier);
    for (const auto& [code, from, to] :
         {std::tuple{"Ref", 1, 25}, {"Akp", 26, 37}, {"Kor", 38, 43}, {"OmNl", 44, 83}}) {
        profile.set(QString("ML_VN") + code, Decimal(from));
        profile.set(QString("ML_TT") + code, Decimal(to));
    }
    profile.set("ML_UDOmNl", true);
    profile.set("ML_UDKor", true);
    return profile;
}

/// Per line of a supplier's price file that updates existing articles and their supplier rows, over files that
/// hold all 200,000 articles of the large firm.
void priceFileLine(benchmark::State& state)
{
    LargeFirmCopy firm;
    ReadingClerk clerk{Answer::No};
    Context ctx(firm.context().db, firm.context().appl, firm.context().sysvar, firm.context().ms, firm.context().clock,
                clerk);
    QTemporaryDir folder;
    std::vector<PriceFile> files;
    size_t next = 0;
    int round = 0;
    ActivitySum done;
    qint64 lines = 0;
    while (state.KeepRunningBatch(1000)) {
        if (next == files.size()) {
            state.PauseTiming();
            files = writePriceFiles(ctx, folder.path(), ++round);
            next = 0;
            state.ResumeTiming();
        }
        const PriceFile& file = files[next++];
        const db::Activity before = ctx.db.activity();
        // The articles of the group's other supplier stay as they are: only the lines count here.
        const exchange::PriceFileResult result =
            exchange::readPriceFile(ctx, profileFor(file), {.keepDiscontinued = true});
        done.add(ctx.db.activity() - before);
        lines += result.counts.read;
        if (!result.complete || result.counts.updated != file.lines || result.counts.added != 0)
            state.SkipWithError("the file did not update its articles");
    }
    state.counters["lines"] = double(lines);
    done.report(state);
}
BENCHMARK(priceFileLine)
    ->Name("exchange/price_file_line")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(200'000);

} // namespace
} // namespace orbelin::bench
