/*
 * Times the statistics and project lists on a PostgreSQL copy of the large firm, and checks the
 * digests of their rows there. Whichever benchmark runs first makes the copy, before its timed
 * loop starts, and the others share it. The floor opens a connection of its own to the same
 * database and reads history lines with bare libpq calls, so that a list's time can be set against
 * the cost of fetching alone. The lists go through the session's context, and each reports its
 * number of rows beside its time. Without a server, everything here is skipped with a message.
 */
#include "large_firm.h"
#include "list_digests.h"

#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "platform/report/rows.h"
#include "projects/invoiced.h"
#include "projects/project_lists.h"
#include "schema/catalogue.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/margin_statistics.h"
#include "statistics/order_margins.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"

#include <QUuid>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <iostream>

// The lists over the history on the large firm on PostgreSQL, each beside a floor that reads a year of history lines
// straight through libpq in the same run. The server is the one that ORBELIN_TEST_POSTGRES names (scripts/bench starts
// one); the firm is copied there once per run, without the tables that no list reads.

namespace orbelin::bench {
namespace {

/// The names that the invoice history's own layout reads, as its print passes them to the rows.
QSet<QString> historyNames()
{
    // Loading the layout and planning it happens once, so only the first call of the invoice
    // history pays for it.
    static const QSet<QString> names = report::Plan(report::Library().load("histor"), nullptr, {}).names;
    return names;
}

/// The tables that the lists do not read, which would only lengthen the copy. The margins of the open orders read
/// the order lines.
bool listsRead(const db::Table& table)
{
    // A table named here is not copied, so a list that begins to read one must have it taken out.
    // A table that is missing here only makes the copy longer.
    static const QStringList unread{"f_larpx", "f_bvpx", "f_klprz", "f_oprpx", "hipx", "hvkd", "ordhist", "f_rfpx"};
    return !unread.contains(table.name());
}

// The copy in a database of its own, with a session on it. The connection string is kept so that
// the floor can reach the same rows without the data layer.
class LargeFirmOnPostgres {
public:
    LargeFirmOnPostgres()
        : m_connection(qEnvironmentVariable("ORBELIN_TEST_POSTGRES") + " dbname=large_" +
                       QUuid::createUuid().toString(QUuid::Id128))
    {
        // Goes to the error stream, so that results written to standard output stay free of it.
        std::cerr << "Copying the large firm to PostgreSQL\n";
        // The name holds a fresh UUID, so the database does not exist yet and has to be created.
        auto database = std::make_unique<db::Database>(db::Location::postgres(m_connection), schema::catalogue(),
                                                       db::OpenOptions{.create = true});
        // The choice is made table by table, and the source is the shared large firm, which may
        // itself be built at this point.
        db::Maintenance(largeFirm().db).copySelectionTo(*database, {.choose = [](const db::Table& table) {
            return db::Maintenance::CopyChoice{.copies = listsRead(table)};
        }});
        // The session keeps the large firm's dossier but works on the copy. It takes over the
        // database, so the copying must be finished before this line.
        m_session.emplace(largeFirmDossier(), std::move(database), Clock(QDateTime(largeFirmDay, QTime(10, 30))));
        // Done through the new session, after the copy, so the promotions land in the PostgreSQL
        // database and not in the shared firm it was copied from.
        givePromotions(m_session->context());
    }

    Context& context() { return m_session->context(); }
    const QString& connection() const { return m_connection; }

private:
    QString m_connection;
    std::optional<SetupSession> m_session;
};

/// Null, after telling the benchmark why, when there is no server.
LargeFirmOnPostgres* onPostgres(benchmark::State& state)
{
    if (qEnvironmentVariable("ORBELIN_TEST_POSTGRES").isEmpty()) {
        state.SkipWithError("ORBELIN_TEST_POSTGRES names no server; scripts/bench starts one");
        return nullptr;
    }
    // Constructed at the first call that gets past the test above. Should the constructor throw,
    // the next call tries again.
    static LargeFirmOnPostgres firm;
    return &firm;
}

// Takes over the result and frees it in every case. The status is read before that, while the
// message comes from the connection and so is still there afterwards.
void check(PGconn* connection, PGresult* result)
{
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(connection));
}

/// The last year of the history, with the fields that a turnover statistic needs, fetched 2,000 rows at a time as
/// the data layer fetches them; every value is taken from the result.
void rawHistoryScanOnPostgres(benchmark::State& state)
{
    const LargeFirmOnPostgres* firm = onPostgres(state);
    if (!firm)
        return;
    // PQfinish runs on every way out, the early returns included. PQconnectdb returns an object
    // even when connecting failed, hence the test of the status that follows.
    std::unique_ptr<PGconn, void (*)(PGconn*)> connection(PQconnectdb(firm->connection().toUtf8()), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return state.SkipWithError(PQerrorMessage(connection.get()));
    // The query leaves out the first date and includes the last: with 30 June 2026 as the last
    // day, this is 30 June 2025 and the first lines read are those of 1 July. Both byte arrays
    // must live as long as the pointers to them in values.
    const QByteArray from = largeFirmDay.addYears(-1).toString(Qt::ISODate).toUtf8();
    const QByteArray to = largeFirmDay.toString(Qt::ISODate).toUtf8();
    const char* values[] = {from.constData(), to.constData()};
    for (auto _ : state) {
        PGconn* pg = connection.get();
        // A cursor declared without HOLD exists only within a transaction.
        check(pg, PQexec(pg, "BEGIN"));
        // The dates go as text and the server infers their types; the final 0 asks for text
        // results too.
        check(pg, PQexecParams(pg,
                               "DECLARE scan NO SCROLL CURSOR FOR SELECT fh_dok,fh_dat,fh_klt,fh_gro,fh_art,fh_oms,"
                               "fh_aan,fh_ehc,fh_bedbf,fh_kor,fh_glkort FROM f_fhpx WHERE fh_dat>$1 AND fh_dat<=$2",
                               2, nullptr, values, nullptr, nullptr, 0));
        qint64 lines = 0;
        // Ends at the first empty batch, not at the first short one: 4,500 lines take fetches of
        // 2,000, 2,000, 500 and 0 rows.
        for (;;) {
            PGresult* batch = PQexec(pg, "FETCH 2000 FROM scan");
            // Tested by hand and not through check, which would free the batch before its values
            // are read. The transaction left open here ends with the connection.
            if (PQresultStatus(batch) != PGRES_TUPLES_OK) {
                PQclear(batch);
                return state.SkipWithError(PQerrorMessage(pg));
            }
            const int rows = PQntuples(batch), columns = PQnfields(batch);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    benchmark::DoNotOptimize(PQgetvalue(batch, row, column));
            PQclear(batch);
            lines += rows;
            if (rows == 0)
                break;
        }
        check(pg, PQexec(pg, "CLOSE scan"));
        check(pg, PQexec(pg, "COMMIT"));
        state.counters["lines"] = double(lines);
    }
}
BENCHMARK(rawHistoryScanOnPostgres)->Name("floor/history_scan_postgres")->Unit(benchmark::kMillisecond)->UseRealTime();

/// Every list on the large firm with its promotions, on PostgreSQL.
void listDigestsOnPostgres(benchmark::State& state)
{
    // With no server, the state has already been marked as skipped, so nothing more is needed.
    if (LargeFirmOnPostgres* firm = onPostgres(state))
        checkListDigests(state, firm->context(), "postgres");
}
// One iteration, as this is a comparison of rows and repeating it would tell nothing new.
BENCHMARK(listDigestsOnPostgres)->Name("golden/lists_postgres")->Iterations(1)->Unit(benchmark::kSecond);

/// A list on PostgreSQL, its rows counted.
template <class List>
void onPostgresList(benchmark::State& state, const List& list)
{
    // Fetched before the loop, so that making the copy is not counted in the first list's time.
    LargeFirmOnPostgres* firm = onPostgres(state);
    if (!firm)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(list(firm->context()));
}

// Counting both ends, the span up to largeFirmDay is exactly one year, such as 1 July 2025 to 30
// June 2026.
const QDate yearAgo = largeFirmDay.addYears(-1).addDays(1);

// Counts in days, not years: when the span holds a 29 February, it starts a day later than a step
// back of one year would.
BENCHMARK_CAPTURE(onPostgresList, twelve_months,
                  [](Context& ctx) {
                      return salesStatistics(ctx, {.sel_dat = largeFirmDay.addDays(-365)}).rows.size();
                  })
    ->Name("postgres/twelve_months")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Asks for month 12 of the year, whereas the customer turnover and epo below take the month of
// largeFirmDay itself.
BENCHMARK_CAPTURE(onPostgresList, group_turnover,
                  [](Context& ctx) {
                      return groupTurnover(ctx, {.SEL_MAAND = 12, .SEL_JAAR = largeFirmDay.year()}).size();
                  })
    ->Name("postgres/group_turnover")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, agent_turnover,
                  [](Context& ctx) {
                      return agentTurnover(ctx, {.sel_vandat = yearAgo, .sel_totdat = largeFirmDay}).size();
                  })
    ->Name("postgres/agent_turnover")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(
    onPostgresList, customer_turnover,
    [](Context& ctx) {
        return customerTurnover(ctx, {.sel_maand = largeFirmDay.month(), .sel_jaar = largeFirmDay.year()}).size();
    })
    ->Name("postgres/customer_turnover")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(
    onPostgresList, epo,
    [](Context& ctx) {
        return epoPerAgent(ctx, {.sel_maand = largeFirmDay.month(), .sel_jaar = largeFirmDay.year()}).rows.size();
    })
    ->Name("postgres/epo")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, epo_groups, [](Context& ctx) { return epoGroups(ctx, largeFirmDay.year()).size(); })
    ->Name("postgres/epo_groups")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, margin_articles,
                  [](Context& ctx) {
                      return articleMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = largeFirmDay}).size();
                  })
    ->Name("postgres/margin_articles")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_CAPTURE(onPostgresList, margin_agents,
                  [](Context& ctx) {
                      return agentMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = largeFirmDay}).size();
                  })
    ->Name("postgres/margin_agents")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, margin_invoices,
                  [](Context& ctx) {
                      return invoiceMargins(ctx, {.sel_vandat = yearAgo, .sel_totdat = largeFirmDay}).size();
                  })
    ->Name("postgres/margin_invoices")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, profit,
                  [](Context& ctx) {
                      return profitFigures(ctx, {.sel_vandat = yearAgo, .sel_totdat = largeFirmDay}).size();
                  })
    ->Name("postgres/profit")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// This list and the next get only a starting date, with no end.
BENCHMARK_CAPTURE(onPostgresList, order_margins,
                  [](Context& ctx) { return documentMargins(ctx, {.sel_datum = yearAgo}).size(); })
    ->Name("postgres/order_margins")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, order_ad_hoc,
                  [](Context& ctx) {
                      return adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = yearAgo}).size();
                  })
    ->Name("postgres/order_ad_hoc")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The promotions that this list and the next look for were added by the firm's constructor.
BENCHMARK_CAPTURE(onPostgresList, promotion_lines,
                  [](Context& ctx) { return promotionLines(ctx, {.from = yearAgo, .to = largeFirmDay}).size(); })
    ->Name("postgres/promotion_lines")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, group_promotions,
                  [](Context& ctx) { return groupPromotions(ctx, {.from = yearAgo, .to = largeFirmDay}).size(); })
    ->Name("postgres/group_promotions")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, invoice_history,
                  [](Context& ctx) {
                      // The result is read row by row, so the list has to be run to its end to
                      // count it and to time all of its work. The same values object receives each
                      // row in turn.
                      const report::Rows rows = invoiceHistory(ctx.db, {.from = yearAgo}, historyNames());
                      report::Values values;
                      size_t count = 0;
                      for (auto read = rows.read(); read(values);)
                          ++count;
                      return count;
                  })
    ->Name("postgres/invoice_history")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(onPostgresList, post_calculation,
                  [](Context& ctx) {
                      return postCalculation(ctx, {.list = ProjectListSelection::List::PostCalculation,
                                                   .datum_van = yearAgo,
                                                   .datum_tot = largeFirmDay})
                          .size();
                  })
    ->Name("postgres/post_calculation")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Yields a single figure and no rows, so the counter only tells whether it was zero: 1 means that
// an amount was found.
BENCHMARK_CAPTURE(onPostgresList, hour_overview,
                  [](Context& ctx) { return bereken_gefactureerd(ctx, {.status = 3}).isZero() ? 0 : 1; })
    ->Name("postgres/hour_overview")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace orbelin::bench
