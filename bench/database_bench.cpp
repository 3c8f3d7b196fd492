/*
 * Measures database work on the large firm, mostly through bare SQLite statements whose "floor/"
 * times serve as a lower mark for the application's own layer. The keyed read exists in both forms
 * and takes the same scattered articles, so those two results can be compared directly. The reads
 * use the shared dossier, while the document benchmark writes to the writable copy and removes its
 * rows afterwards. Keys and statements are prepared before the loops, so the times cover the
 * repeated work alone.
 */
#include "large_firm.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "raw_sqlite.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns, so callers may pass
// temporaries such as the result of toUtf8(). Parameters are numbered from 1.
void bindText(const RawSqlite::Statement& statement, int number, const QByteArray& text)
{
    sqlite3_bind_text(statement.get(), number, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void rawKeyedRead(benchmark::State& state)
{
    // The keys are converted to UTF-8 ahead of the loop, which keeps the conversion out of the
    // floor's time.
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const auto& [group, code] : scatteredArticles())
        keys.emplace_back(group.toUtf8(), code.toUtf8());
    RawSqlite database(largeFirmDossier().sqliteFile());
    const auto select = database.prepare("SELECT * FROM f_arpx WHERE ar_grc=? AND ar_cod=?");

    size_t next = 0;
    for (auto _ : state) {
        const auto& [group, code] = keys[next++ % keys.size()];
        bindText(select, 1, group);
        bindText(select, 2, code);
        if (!database.step(select))
            return state.SkipWithError("An article is missing.");
        RawSqlite::readRow(select);
        // The statement still stands on its row after one step. Without the reset, SQLite would
        // refuse the next binding.
        sqlite3_reset(select.get());
    }
}
BENCHMARK(rawKeyedRead)->Name("floor/keyed_read")->Unit(benchmark::kMicrosecond)->UseRealTime();

void keyedRead(benchmark::State& state)
{
    const std::vector<LargeFirmArticle>& keys = scatteredArticles();
    // A connection of its own starts with as empty a cache as that of the floor.
    const std::unique_ptr<db::Database> database = largeFirmDossier().open();

    size_t next = 0;
    for (auto _ : state) {
        // The index wraps round, so the run may have more iterations than there are keys.
        const auto& [group, code] = keys[next++ % keys.size()];
        if (!database->find(f_arpx::tag::arcod, {group, code}))
            return state.SkipWithError("An article is missing.");
    }
}
BENCHMARK(keyedRead)->Name("db/keyed_read")->Unit(benchmark::kMicrosecond)->UseRealTime();

/// A prepared insert of bound and fixed values; the other fields take their defaults.
RawSqlite::Statement prepareInsert(RawSqlite& database, const db::Table& table, const QStringList& boundFields,
                                   const QString& fixedFields, const QString& fixedValues)
{
    // Three bound fields give "?,?,?," and the fixed values follow directly. The last comma is the
    // separator, so there must be at least one fixed value.
    return database.prepare(QString("INSERT INTO %1 (%2,%3) VALUES (%4%5)")
                                .arg(table.name(), boundFields.join(','), fixedFields,
                                     QString("?,").repeated(boundFields.size()), fixedValues));
}

void rawDocument(benchmark::State& state)
{
    RawSqlite database(writableLargeFirm().dossier().sqliteFile());
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first insert.
    const auto begin = database.prepare("BEGIN IMMEDIATE");
    const auto commit = database.prepare("COMMIT");
    const auto header = prepareInsert(database, f_hfpx::table, {"hf_nr", "hf_klt", "hf_naam"},
                                      "hf_doc,hf_dat,hf_mnt,hf_detail", "'F',20260615,'000020',1");
    const auto line = prepareInsert(database, f_dfpx::table, {"df_nr", "df_det", "df_grc", "df_art"},
                                    "df_doc,df_rnr,df_oms,df_aant,df_vkp,df_btw,df_imp",
                                    "'F','000020','SCHAKELAAR ENKELPOLIG WIT',10000,59000,'3','700000'");
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();

    // Static, because the library may call this function several times with different iteration
    // counts; the numbering then simply goes on.
    static int lastNumber = 90'000'000; // far from the numbers that other benchmarks draw
    size_t next = 0;
    for (auto _ : state) {
        const QByteArray number = QByteArray::number(++lastNumber);
        // The ten lines below advance the same counter, so successive documents go to customers 1,
        // 11, 21 and so on, wrapping at the number of customers.
        const QByteArray customer = NullLead(next % LargeFirmSize().customers + 1, 6).toUtf8();
        database.step(begin);
        bindText(header, 1, number);
        bindText(header, 2, customer);
        bindText(header, 3, "KLANT " + customer);
        database.step(header);
        // Codes 20, 40 and so on up to 200 make ten lines. With the header, that is eleven inserts
        // in one transaction.
        for (int code = 20; code <= 200; code += 20) {
            const LargeFirmArticle& article = articles[next++ % articles.size()];
            bindText(line, 1, number);
            bindText(line, 2, NullLead(code, 6).toUtf8());
            bindText(line, 3, article.group.toUtf8());
            bindText(line, 4, article.code.toUtf8());
            database.step(line);
        }
        // The commit is inside the loop, so its cost counts for each document.
        database.step(commit);
    }
    // The comparison is between texts, which agrees with the numeric order because the drawn
    // numbers all have eight digits. This runs after the loop and is not timed.
    database.step(database.prepare("DELETE FROM f_dfpx WHERE df_doc='F' AND df_nr>'90000000'"));
    database.step(database.prepare("DELETE FROM f_hfpx WHERE hf_doc='F' AND hf_nr>'90000000'"));
}
BENCHMARK(rawDocument)->Name("floor/document")->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The last year of the history, with the fields that a turnover statistic needs.
void rawHistoryScan(benchmark::State& state)
{
    RawSqlite database(largeFirmDossier().sqliteFile());
    const auto select =
        database.prepare("SELECT fh_dok,fh_dat,fh_klt,fh_gro,fh_art,fh_oms,fh_aan,fh_ehc,fh_bedbf,fh_kor,fh_glkort"
                         " FROM f_fhpx WHERE fh_dat>? AND fh_dat<=?");
    // Dates are compared as whole numbers, 15 June 2026 being 20260615. The lower bound is
    // exclusive and the upper one inclusive, so the same calendar day is not counted at both ends.
    sqlite3_bind_int(select.get(), 1, largeFirmDay.addYears(-1).toString("yyyyMMdd").toInt());
    sqlite3_bind_int(select.get(), 2, largeFirmDay.toString("yyyyMMdd").toInt());

    for (auto _ : state) {
        int lines = 0;
        for (; database.step(select); ++lines)
            RawSqlite::readRow(select);
        state.counters["lines"] = lines;
    }
}
BENCHMARK(rawHistoryScan)->Name("floor/history_scan")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
