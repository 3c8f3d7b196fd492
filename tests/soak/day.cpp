/*
 * Plays a working day on one dossier in three phases, each with its own session: prepare fills a
 * small firm and records the starting stock, work lets a clerk take random steps until the time is
 * up, and finish drives what is left through slips, deliveries, invoices and transfer. The clerk's
 * steps run through survive, which turns an error into a printed line, so the day goes on after a
 * failure. The text on each order line ties the phases to the later check. finish can also plant
 * one chosen fault, at a stage where the data it needs exists.
 */
#include "day.h"

#include "session.h"
#include "soak_firm.h"
#include "step_log.h"

#include "docflow/invoicing.h"
#include "docflow/order_conversions.h"
#include "docflow/warehouse_slips.h"
#include "documents/document_editor.h"
#include "finance/accounting_transfer.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/f_pjhpx.h"
#include "schema/hipx.h"
#include "schema/klpx.h"
#include "setup/installation.h"
#include "setup/model_dossier.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <array>
#include <cstdio>
#include <random>

namespace orbelin::soak {

namespace {

const TransferRanges everything{"00000001", "99999999", "00000001", "99999999"};

void fillSoakFirm(Context& ctx)
{
    ctx.db.transaction([&] {
        for (const QString& code : customers()) {
            using namespace klpx;
            ctx.db.insert(db::Row(klpx::table)
                              .set(kl_cod, code)
                              .set(kl_nam, "Installateur " + code)
                              .set(kl_opv, "INSTALLATEUR " + code)
                              .set(kl_lnd, model::belgium)
                              .set(kl_t, "N")
                              .set(kl_mnt, model::euro)
                              .set(kl_bvw, model::thirtyDays)
                              .set(kl_agt, model::agent)
                              .set(kl_srt, "B")
                              .set(kl_fak, "M")
                              .set(kl_vznfak, "A"));
        }
        for (const QString& code : articles()) {
            using namespace f_arpx;
            // The stock is set straight in the row, with no movement logged here. prepare records
            // the starting point afterwards, and the check counts from that.
            ctx.db.insert(db::Row(f_arpx::table)
                              .set(ar_grc, model::articleGroup)
                              .set(ar_cod, code)
                              .set(ar_omn, "Kabel " + code)
                              .set(ar_nve, model::metre)
                              .set(ar_vor, startingStock)
                              .set(ar_btw, "3")
                              .set(ar_imp, model::salesAccount)
                              .set(ar_berek, 1)
                              .set(ar_vkp, 12)
                              .set(ar_akp, 8)
                              .set(ar_updstock, true));
        }
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(f_pjhpx::ph_nr, project)
                          .set(f_pjhpx::ph_oms, "Werf")
                          .set(f_pjhpx::ph_stat, "S"));
    });
}

/// Prints what went wrong and goes on: a program that loses its server tries again with the next step.
bool survive(const char* what, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", what, error.what());
        QThread::msleep(100);
        return false;
    }
}

// Holds references to the session's context and the log, so both must outlive it. The seed drives
// the random choices and is also part of the name in the line texts: two clerks with the same user
// and seed would write equal texts, which the check reads as one line.
class Clerk {
public:
    Clerk(Session& session, unsigned seed, StepLog& log)
        : m_ctx(session.ctx), m_user(session.appl.user + "/" + QString::number(seed)), m_random(seed), m_log(log)
    {
    }

    /// A new order of one to four lines, typed as a clerk would; each line's text says who typed it, so that the
    /// line can be followed through notes, invoices and the accounting.
    void enterOrder()
    {
        DocumentEditor order(m_ctx, DocumentKind::Order);
        if (!order.form().nvNew())
            return;
        order.chooseCustomer(pick(customers()));
        order.chooseOrigin(model::origin);
        order.header().set(f_hopx::ho_pj, project);
        const int lines = 1 + pick(4);
        // Counted before the outcome is known, so an order that is given up uses its number and no
        // later order of this clerk repeats its texts.
        ++m_orders;
        for (int line = 1; line <= lines; ++line) {
            // Quantities run from 1 to 5 and prices from 10 to 29. The first refused entry stops
            // the typing, and save is still tried with what was entered so far.
            if (!order.newLine() || !order.chooseArticle(model::articleGroup, pick(articles())) ||
                !order.enterQuantity(1 + pick(5)) || !order.enterPrice(10 + pick(20)))
                break;
            order.lines().line().set(f_dopx::do_oms,
                                     QString("%1 order %2 line %3").arg(m_user).arg(m_orders).arg(line));
        }
        if (order.save())
            m_saved.push_back(order.header()[f_hopx::ho_nr]);
        else
            order.undo();
    }

    void deliver() { OrderVzn(m_ctx, pick(customers())); }

    /// One of this clerk's orders goes to the warehouse on a slip, which comes back as delivered as proposed.
    void deliverBySlip()
    {
        if (m_saved.empty())
            return;
        // An order stays in m_saved after its slip and can be drawn again; an empty slip number
        // means there is nothing to bring back.
        const QString slip = OrderMag(m_ctx, m_saved[pick(static_cast<int>(m_saved.size()))]);
        if (!slip.isEmpty())
            MaakLvb(m_ctx, slip);
    }

    void invoice()
    {
        invoiceDeliveryNotes(m_ctx, {.customer = pick(customers()),
                                     .invoiceDate = m_ctx.clock.today(),
                                     .print = [this](const QString& number) { markPrinted(m_ctx, number); }});
    }

    void book() { transferToAccounting(m_ctx, everything); }

    void someStep()
    {
        const int roll = pick(20);
        // Of the 20 rolls, 0 to 7 are orders, 8 to 10 deliveries, 11 and 12 slips, 13 to 16
        // invoicing and 17 to 19 transfers: about 40, 15, 10, 20 and 15 percent. The kind also
        // indexes the steps, the totals and the times, so the array below must keep this order.
        const int kind = roll < 8 ? 0 : roll < 11 ? 1 : roll < 13 ? 2 : roll < 17 ? 3 : 4;
        const std::array<std::pair<const char*, std::function<void()>>, 5> steps{{
            {"order", [&] { enterOrder(); }},
            {"delivery", [&] { deliver(); }},
            {"slip", [&] { deliverBySlip(); }},
            {"invoicing", [&] { invoice(); }},
            {"transfer", [&] { book(); }},
        }};
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const db::Activity before = m_ctx.db.activity();
        QElapsedTimer timer;
        timer.start();
        const bool done = survive(steps[kind].first, steps[kind].second);
        const qint64 elapsed = timer.elapsed();
        // A failed step is counted in slot 5 whatever its kind, but its time stays with its kind:
        // a failed invoicing run adds to m_steps[5] and m_milliseconds[3].
        ++m_steps[done ? kind : 5];
        m_milliseconds[kind] += elapsed;
        m_log.write(kind, done, startedAt, elapsed, m_ctx.db.activity() - before);
    }

    /// A slow path planted on purpose: one article's stock row stays locked while nothing happens, as in a program
    /// that waits inside its transaction. The row does not change.
    void holdArticle(std::chrono::milliseconds length)
    {
        survive("hold", [&] {
            m_ctx.db.transaction([&] {
                using namespace f_arpx;
                // Adding zero leaves the value as it is but is still a write, so the database
                // keeps the row locked until the transaction ends, after the sleep.
                m_ctx.db.update(f_arpx::table, ar_grc == model::articleGroup && ar_cod == pick(articles()),
                                {assign(ar_vor, ar_vor + Decimal())});
                QThread::msleep(static_cast<unsigned long>(length.count()));
            });
        });
    }

    /// One line for the day's figures: the steps done of each kind, and those that failed.
    void report() const
    {
        std::printf("%s: %d orders, %d deliveries, %d slips, %d invoicing runs, %d transfers, %d failed;"
                    " ms %lld %lld %lld %lld %lld\n",
                    qPrintable(m_user), m_steps[0], m_steps[1], m_steps[2], m_steps[3], m_steps[4], m_steps[5],
                    m_milliseconds[0], m_milliseconds[1], m_milliseconds[2], m_milliseconds[3], m_milliseconds[4]);
    }

    /// Also what the invoicing run of a killed program did not print.
    static void markPrinted(Context& ctx, const QString& number)
    {
        using namespace f_hfpx;
        ctx.db.update(f_hfpx::table, hf_doc == "F" && hf_nr == number, {assign(hf_afd, "*")});
    }

private:
    // Gives 0 to count - 1. The count must be above zero, as a remainder by zero is undefined;
    // deliverBySlip tests for an empty list before it draws.
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    const QString& pick(const QStringList& codes) { return codes[pick(static_cast<int>(codes.size()))]; }

    Context& m_ctx;
    QString m_user;
    std::mt19937 m_random;
    int m_orders = 0;
    QStringList m_saved;
    StepLog& m_log;
    std::array<int, 6> m_steps{};
    std::array<qint64, 5> m_milliseconds{};
};

// Faults made on purpose, each in one transaction, to show that the check finds them.

void breakStock(Context& ctx)
{
    using namespace f_arpx;
    // The stock drops by one with no movement written beside it, so checkStock finds, say, 99
    // where start and log say 100.
    ctx.db.update(f_arpx::table, ar_grc == model::articleGroup && ar_cod == articles().first(), {increase(ar_vor, -1)});
}

void breakBilling(Context& ctx)
{
    ctx.db.transaction([&] {
        using namespace f_dfpx;
        const std::vector<db::Row> billed = ctx.db.rows(db::Query(f_dfpx::table).where(df_bonnr != "" && df_art != ""));
        // With no billed lines the search has nothing to visit, so front() is not called and the
        // end iterator leads to the throw.
        const auto other = std::find_if(billed.begin(), billed.end(),
                                        [&](const db::Row& line) { return line[df_nr] != billed.front()[df_nr]; });
        if (other == billed.end())
            throw std::runtime_error("there are not two invoices to bill one line twice");
        db::Row twice = billed.front().duplicate();
        // The copy keeps its text, which is what checkBilling counts. Number, detail and key must
        // change together, as the key repeats the other two.
        twice.set(df_nr, (*other)[df_nr]).set(df_det, "009980").set(df_key, "F" + (*other)[df_nr] + "000020009980");
        ctx.db.insert(twice);
    });
}

void breakNumbers(Context& ctx)
{
    ctx.db.transaction([&] {
        using namespace f_hfpx;
        const std::optional<db::Row> open = ctx.db.first(db::Query(f_hfpx::table).where(hf_doc == "F"));
        if (!open)
            throw std::runtime_error("there is no open invoice to number twice");
        db::Row copy = open->duplicate();
        QString number = (*open)[hf_nr] == "00000001" ? "00000002" : "00000001";
        // Before the first transfer that number may be open itself: the copy then leaves a gap past the last one.
        const auto isOpen = [&](const QString& nr) {
            return ctx.db.first(db::Query(f_hfpx::table).where(hf_doc == "F" && hf_nr == nr)).has_value();
        };
        // If 1 to 7 are all open, the copy gets 9 and 8 is missing; if the chosen number has
        // already been transferred, the copy makes it a duplicate.
        if (isOpen(number)) {
            qint64 last = 0;
            for (const db::Row& invoice : ctx.db.rows(db::Query(f_hfpx::table).where(hf_doc == "F")))
                last = std::max(last, invoice[hf_nr].toLongLong());
            number = QString("%1").arg(last + 2, 8, 10, QChar(u'0'));
        }
        copy.set(hf_nr, number);
        ctx.db.insert(copy);
    });
}

void breakBooking(Context& ctx)
{
    using namespace hipx;
    const std::optional<db::Row> line = ctx.db.first(db::Query(hipx::table).where(hi_lnr == 1));
    if (!line)
        throw std::runtime_error("there is no booking to unbalance");
    ctx.db.update(hipx::table, hipx::tag::hi_i4.matches({(*line)[hi_bkj], (*line)[hi_afk], (*line)[hi_bnr], 1}),
                  {increase(hi_bbf, Decimal::fromUnits(1, 2))});
}

/// Runs until nothing is left or the tries run out; a server needs a moment to drop what a killed program held.
template <class Done, class Step>
void repeatUntil(const char* what, Done&& done, Step&& step)
{
    // The pauses alone make up five seconds over 100 tries, and each failed try adds the 100 ms
    // from survive. done is asked only after a step that went through.
    for (int tries = 0; tries < 100; ++tries) {
        if (survive(what, [&] { step(); }) && done())
            return;
        QThread::msleep(50);
    }
    std::fprintf(stderr, "%s: something is still open after 100 tries\n", what);
}

} // namespace

void prepare(const QString& home, const QString& postgres)
{
    const Installation installation(home);
    installation.create();
    installation.createDossier({.name = dossierName, .firmName = "Soak", .postgres = postgres, .fill = fillSoakFirm});
    // Comes after the fill, which sets the stock, and has to come before the first clerk changes
    // it.
    Session session(home, "PREP");
    writeStartingStock(session.ctx, home);
}

void work(const QString& home, const QString& user, std::chrono::seconds length, unsigned seed,
          std::chrono::milliseconds hold)
{
    const QDeadlineTimer end(length);
    std::optional<Session> session;
    while (!end.hasExpired() && !session) {
        if (!survive("login", [&] { session.emplace(home, user); }))
            QThread::msleep(200);
    }
    if (!session)
        return;
    StepLog log(home);
    Clerk clerk(*session, seed, log);
    // The end is tested between steps, so the last one may run past it.
    while (!end.hasExpired()) {
        if (hold.count() > 0)
            clerk.holdArticle(hold);
        clerk.someStep();
    }
    clerk.report();
}

void finish(const QString& home, const QString& fault)
{
    Session session(home, "END");
    Context& ctx = session.ctx;
    const auto none = [&ctx](const db::Table& table) {
        return [&ctx, &table] { return ctx.db.count(db::Query(table)) == 0; };
    };
    // The headers of orders whose program died before the first save have no customer, and are not delivered.
    const auto undelivered = [&] {
        QSet<QString> unsaved;
        for (const db::Row& order : ctx.db.rows(db::Query(f_hopx::table).where(f_hopx::ho_klt == "")))
            unsaved << order[f_hopx::ho_nr];
        using namespace f_dopx;
        for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::table).where(do_nulev > Decimal() && do_magnr == "")))
            if (!unsaved.contains(line[do_nr]))
                return false;
        return true;
    };

    // Each stage feeds the next, from slips and deliveries to notes, invoices and the transfer, so
    // the order matters: a later stage run first could find its table empty and stop too soon.
    repeatUntil("slips", none(f_magpx::table), [&] {
        for (const db::Row& slip : ctx.db.rows(db::Query(f_magpx::table)))
            MaakLvb(ctx, slip[f_magpx::mg_code]);
    });
    repeatUntil("delivery", undelivered, [&] { OrderVzn(ctx, QString()); });
    repeatUntil("invoicing", none(f_hlpx::table),
                [&] { invoiceDeliveryNotes(ctx, {.invoiceDate = ctx.clock.today()}); });
    // Both faults need open invoices, so they are planted after the last invoicing and before the
    // transfer empties that table.
    if (fault == "billing")
        breakBilling(ctx);
    if (fault == "numbers")
        breakNumbers(ctx);
    repeatUntil("transfer", none(f_hfpx::table), [&] {
        // The invoicing stage above passes no print callback, so its invoices are marked here,
        // with those a clerk left unmarked.
        ctx.db.update(f_hfpx::table, f_hfpx::hf_afd != "*", {assign(f_hfpx::hf_afd, "*")});
        transferToAccounting(ctx, everything);
    });
    if (fault == "stock")
        breakStock(ctx);
    if (fault == "bookings")
        breakBooking(ctx);
    if (fault == "locks") {
        const std::optional<db::Row> customer = ctx.db.first(db::Query(klpx::table));
        // The lock needs a name to last through the sleep; an unnamed result would be gone at the
        // end of the statement. The customer table is one of those checkLocks goes through.
        const db::EditLock held = ctx.db.tryLock(*customer);
        std::printf("holding\n");
        // Output to a pipe is buffered, so without the flush a program waiting for this word would
        // not see it during the sleep.
        std::fflush(stdout);
        QThread::sleep(3600);
    }
}

} // namespace orbelin::soak
