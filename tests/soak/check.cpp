/*
 * Reads a dossier back through one session and compares its tables with each other: stock with the
 * movement log, deliveries with notes and invoices, booked documents with booking lines. Each
 * check collects its faults as texts and hands them to one shared Findings, which prints a line
 * and remembers a failure, so faults in one check do not keep the next from running. The lock
 * check comes last and tries to lock rows itself. The closing row counts are only printed; the
 * result comes from Findings alone.
 */
#include "check.h"

#include "session.h"
#include "soak_firm.h"

#include "platform/db/database.h"
#include "platform/db/postgres/connection.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"
#include "setup/model_dossier.h"

#include <cstdio>

namespace orbelin::soak {

namespace {

class Findings {
public:
    void pass(const QString& what, const QString& figures)
    {
        std::printf("ok    %-10s %s\n", qPrintable(what), qPrintable(figures));
    }
    void fail(const QString& what, const QStringList& faults)
    {
        m_failed = true;
        std::printf("FAIL  %-10s %lld faults, first: %s\n", qPrintable(what), static_cast<long long>(faults.size()),
                    qPrintable(faults.mid(0, 5).join("; ")));
    }
    void report(const QString& what, const QStringList& faults, const QString& figures)
    {
        faults.isEmpty() ? pass(what, figures) : fail(what, faults);
    }
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

void checkStock(Context& ctx, const QString& home, Findings& findings)
{
    QStringList faults;
    const StartingPoints start = readStartingStock(home);
    for (const auto& [article, point] : start) {
        const Decimal stock = ctx.db.lookup(f_arpx::tag::arcod, {model::articleGroup, article}, f_arpx::ar_vor);
        // The log may already hold movements when the starting point is taken, so only the growth
        // since then counts. A start of 100 with 5 logged and a log total of -7 now gives 100 +
        // (-7) - 5 = 88.
        const Decimal expected = point.stock + loggedMovements(ctx, article) - point.logged;
        if (stock != expected)
            faults
                << QString("%1 has %2, its start and log say %3").arg(article, stock.toString(), expected.toString());
    }
    const qint64 movements = ctx.db.count(db::Query(f_bvpx::table));
    findings.report("stock", faults, QString("%1 articles, %2 movements in the log").arg(start.size()).arg(movements));
}

/// A line is known by its text, which names the clerk, the order and the line.
void checkBilling(Context& ctx, Findings& findings)
{
    QStringList faults;
    std::map<QString, Decimal> delivered;
    for (const db::Row& row :
         ctx.db.rows(db::Query(ordhist::table)
                         .where(ordhist::or_levbon != "" && ordhist::or_art != "" && ordhist::or_dok != "K")))
        delivered[row[ordhist::or_oms]] += row[ordhist::or_aantal];

    std::map<QString, Decimal> onNotes;
    for (const db::Row& row : ctx.db.rows(db::Query(f_dlpx::table).where(f_dlpx::dl_art != "")))
        onNotes[row[f_dlpx::dl_oms]] += row[f_dlpx::dl_aant];

    std::map<QString, int> billedTimes;
    std::map<QString, Decimal> billed;
    // A text may be billed on one line only. The fault is added at exactly the second occurrence,
    // so a third adds no further message, while the quantity keeps growing and can also fail the
    // comparison below.
    const auto bill = [&](const QString& text, const Decimal& quantity) {
        if (++billedTimes[text] == 2)
            faults << "\"" + text + "\" is billed twice";
        billed[text] += quantity;
    };
    for (const db::Row& row :
         ctx.db.rows(db::Query(f_dfpx::table).where(f_dfpx::df_doc == "F" && f_dfpx::df_art != "")))
        bill(row[f_dfpx::df_oms], row[f_dfpx::df_aant]);
    // Goes into the same tallies as the table before, so a line present in both counts as billed
    // twice.
    for (const db::Row& row :
         ctx.db.rows(db::Query(f_fhpx::table).where(f_fhpx::fh_dok == "F" && f_fhpx::fh_art != "")))
        bill(row[f_fhpx::fh_oms], row[f_fhpx::fh_aan]);

    // Quantities are compared only once exactly one side is known to hold the text. The [] lookups
    // therefore find an existing entry and insert none, which keeps the sizes reported below
    // correct.
    for (const auto& [text, quantity] : delivered) {
        const bool open = onNotes.contains(text);
        const bool invoiced = billed.contains(text);
        if (open && invoiced)
            faults << "\"" + text + "\" is billed and still on its delivery note";
        else if (!open && !invoiced)
            faults << "\"" + text + "\" was delivered and is neither on a note nor billed";
        else if ((open ? onNotes[text] : billed[text]) != quantity)
            faults << "\"" + text + "\" was delivered " + quantity.toString() + " times and carried on " +
                          (open ? onNotes[text] : billed[text]).toString();
    }
    for (const auto& [text, quantity] : billed)
        if (!delivered.contains(text))
            faults << "\"" + text + "\" is billed and was never delivered";
    for (const auto& [text, quantity] : onNotes)
        if (!delivered.contains(text))
            faults << "\"" + text + "\" is on a note without its delivery history";

    findings.report("billing", faults,
                    QString("%1 lines delivered, %2 billed, %3 still on delivery notes")
                        .arg(delivered.size())
                        .arg(billed.size())
                        .arg(onNotes.size()));
}

void checkNumbers(Context& ctx, Findings& findings)
{
    QStringList faults;
    std::map<qint64, int> used;
    // Open and booked invoices share one number series, hence one tally; the text 00000012 counts
    // as 12.
    for (const db::Row& row : ctx.db.rows(db::Query(f_hfpx::table).where(f_hfpx::hf_doc == "F")))
        ++used[row[f_hfpx::hf_nr].toLongLong()];
    for (const db::Row& row : ctx.db.rows(db::Query(f_fhhpx::table).where(f_fhhpx::fhh_doc == "F")))
        ++used[row[f_fhhpx::fhh_nr].toLongLong()];
    for (const auto& [number, times] : used)
        if (times > 1)
            faults << QString("invoice %1 is used %2 times").arg(number).arg(times);
    // The map is sorted, so its last key is the highest number. With 1, 2 and 4 in use, last is 4
    // and 3 is reported missing; with no invoices last is 0 and the loop does not run.
    const qint64 last = used.empty() ? 0 : used.rbegin()->first;
    for (qint64 number = 1; number <= last; ++number)
        if (!used.contains(number))
            faults << QString("invoice %1 is missing").arg(number);
    findings.report("numbers", faults, QString("%1 invoices, numbered 1 to %2").arg(used.size()).arg(last));
}

void checkBookings(Context& ctx, Findings& findings)
{
    QStringList faults;
    // The three key fields together identify a booking. Its signed amounts must cancel out: 121,
    // -100 and -21 leave zero, and any rest is a fault.
    std::map<std::tuple<qint64, QString, qint64>, Decimal> balance;
    qint64 lines = 0;
    for (const db::Row& row : ctx.db.rows(db::Query(hipx::table))) {
        balance[{row[hipx::hi_bkj].toInt(), row[hipx::hi_afk], row[hipx::hi_bnr].toInt()}] += row[hipx::hi_bbf];
        ++lines;
    }
    for (const auto& [booking, rest] : balance)
        if (!rest.isZero())
            faults << QString("booking %1 %2 of %3 is off by %4")
                          .arg(std::get<1>(booking))
                          .arg(std::get<2>(booking))
                          .arg(std::get<0>(booking))
                          .arg(rest.toString());
    const qint64 documents = ctx.db.count(db::Query(f_fhhpx::table));
    // Balance alone would not notice two documents booked under one key, since two sums of zero
    // still make zero. Comparing the number of keys with the number of booked documents does.
    if (static_cast<qint64>(balance.size()) != documents)
        faults << QString("%1 documents were booked in %2 bookings").arg(documents).arg(balance.size());
    findings.report("bookings", faults, QString("%1 bookings of %2 lines").arg(balance.size()).arg(lines));
}

void checkLocks(Context& ctx, Findings& findings)
{
    QStringList faults;
    // The server first, before this program takes locks of its own. Lock 0 is shared by every open connection.
    if (ctx.db.location().engine == db::Location::Engine::Postgres) {
        db::postgres::Connection server(ctx.db.location().address);
        // A count(*) query yields exactly one row, so row 0, column 0 is there to read. The value
        // belongs to the result, which has to stay alive until the text is converted.
        const auto count = [&](const char* sql) {
            const auto result = server.execute(sql);
            return QString::fromUtf8(PQgetvalue(result.get(), 0, 0)).toLongLong();
        };
        // A 64-bit advisory key shows up split over classid and objid, so the shared lock 0
        // appears as (0, 0) and is left out. The database filter keeps other databases on the
        // server out of the count.
        if (const qint64 held = count("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database ="
                                      " (SELECT oid FROM pg_database WHERE datname = current_database())"
                                      " AND (classid, objid) <> (0, 0)"))
            faults << QString("the server holds %1 edit locks").arg(held);
        // The trailing wildcard also catches the state of a transaction that has failed and was
        // not rolled back.
        if (const qint64 idle = count("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                      " AND state LIKE 'idle in transaction%'"))
            faults << QString("%1 connections are idle in a transaction").arg(idle);
    }
    qint64 rows = 0;
    for (const db::Table* table : {&f_hopx::table, &f_hlpx::table, &f_hfpx::table, &klpx::table, &f_arpx::table}) {
        for (const db::Row& row : ctx.db.rows(db::Query(*table))) {
            ++rows;
            // The result is a temporary that ends with the condition, so no lock object is kept
            // from one row to the next.
            if (!ctx.db.tryLock(row))
                faults << QString("a row of %1 is locked").arg(table->name());
        }
    }
    findings.report("locks", faults, QString("%1 rows could be locked").arg(rows));
}

} // namespace

bool check(const QString& home)
{
    Session session(home, "CHK");
    Context& ctx = session.ctx;
    Findings findings;
    checkStock(ctx, home, findings);
    checkBilling(ctx, findings);
    checkNumbers(ctx, findings);
    checkBookings(ctx, findings);
    checkLocks(ctx, findings);
    // An order header without a customer counts as never saved, the same test finish uses to leave
    // such orders out.
    std::printf("%lld orders (%lld never saved), %lld delivery notes open, %lld invoices open, %lld booked\n",
                static_cast<long long>(ctx.db.count(db::Query(f_hopx::table))),
                static_cast<long long>(ctx.db.count(db::Query(f_hopx::table).where(f_hopx::ho_klt == ""))),
                static_cast<long long>(ctx.db.count(db::Query(f_hlpx::table))),
                static_cast<long long>(ctx.db.count(db::Query(f_hfpx::table))),
                static_cast<long long>(ctx.db.count(db::Query(f_fhhpx::table))));
    return !findings.failed();
}

} // namespace orbelin::soak
