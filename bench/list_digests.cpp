/*
 * Checks that the statistics lists still give the same rows as before, by comparing a digest of
 * each list with the one stored in a text file. checkListDigests reads the file, computes the
 * lists and either reports the names that differ or, when ORBELIN_WRITE_DIGESTS is 1, writes the
 * file anew.
 */
#include "list_digests.h"

#include "large_firm.h"
#include "statistics/list_rows.h"

#include <QCryptographicHash>
#include <QFile>

#include <map>

namespace orbelin::bench {

namespace {

/// The digests of bench/list_digests.txt, a line each: engine, list, rows and digest.
std::map<std::pair<QString, QString>, QString> storedDigests()
{
    std::map<std::pair<QString, QString>, QString> stored;
    QFile file(QStringLiteral(ORBELIN_LIST_DIGESTS));
    // Without the file the map stays empty, and each list then counts as different.
    if (!file.open(QIODevice::ReadOnly))
        return stored;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList parts = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
        // Other lines are skipped, so neither an engine's nor a list's name may contain a space.
        if (parts.size() == 4)
            stored[{parts[0], parts[1]}] = parts[2] + ' ' + parts[3];
    }
    return stored;
}

} // namespace

void checkListDigests(benchmark::State& state, Context& ctx, const QString& engine)
{
    std::map<std::pair<QString, QString>, QString> stored = storedDigests();
    QStringList differ;
    for (auto _ : state) {
        for (const auto& [name, lines] : test::everyListRows(ctx)) {
            const QByteArray digest =
                QCryptographicHash::hash(lines.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
            // One line is left out of the row count: 11 lines are stored as 10. The digest covers
            // them all.
            const QString now = QString::number(lines.size() - 1) + ' ' + QString::fromLatin1(digest);
            const auto known = stored.find({engine, name});
            if (known == stored.end() || known->second != now)
                differ << name;
            // Replaces only this engine's entry, so that writing the file keeps the digests of
            // other engines.
            stored[{engine, name}] = now;
        }
    }
    if (qEnvironmentVariableIntValue("ORBELIN_WRITE_DIGESTS") == 1) {
        QFile file(QStringLiteral(ORBELIN_LIST_DIGESTS));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return state.SkipWithError("bench/list_digests.txt cannot be written");
        // The map is sorted by engine and list, which keeps the order of the file stable.
        for (const auto& [key, digest] : stored)
            file.write((key.first + ' ' + key.second + ' ' + digest + '\n').toUtf8());
        // Differences are not reported in a run that writes.
        return;
    }
    if (!differ.isEmpty()) {
        const std::string message = ("rows differ from bench/list_digests.txt: " + differ.join(", ")).toStdString();
        state.SkipWithError(message.c_str());
    }
}

namespace {

/// Every list on the large firm with its promotions, on SQLite.
void listDigests(benchmark::State& state)
{
    checkListDigests(state, promotingLargeFirm(), "sqlite");
}
// One iteration is enough, since this compares results and the time is incidental.
BENCHMARK(listDigests)->Name("golden/lists")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace orbelin::bench
