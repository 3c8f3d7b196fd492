/*
 * Recomputes the costs of the articles in the catalogue and stores those that come out different.
 * UpdatePrijzen asks recomputeAfter for one batch at a time, each in a transaction of its own, and
 * hands the last row id to the next call until a batch comes back empty. Articles that could not
 * be stored or computed travel back in the Batch and are reported together at the end.
 */
#include "core/amounts.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "pricing/composition_cost.h"
#include "schema/f_arpx.h"

namespace orbelin {

using namespace f_arpx;

namespace {

/// Articles per transaction: few enough never to keep a colleague waiting.
constexpr int batchSize = 100;

struct Batch {
    std::vector<db::Row> articles;
    QStringList locked;
    QStringList circular;
};

void recompute(Context& ctx, db::Row& article)
{
    const CompositionCost cost =
        LinkKost(ctx, {article[ar_grc], article[ar_cod]}, article[ar_link], {.recompute = true});
    article.set(ar_akp, cost.material).set(ar_prtoe, cost.accessories).set(ar_mont, cost.minutes);
    // The markup is taken on ar_gak, which this run leaves alone, not on the new ar_akp: 200 in
    // ar_gak and 5 in ar_bwp give 210.
    article.set(ar_vkp, PlusPercent(article[ar_gak], article[ar_bwp]).rounded(3));
}

Batch recomputeAfter(Context& ctx, db::RowId last)
{
    // Declared outside the transaction, so that the locks outlive it.
    std::vector<db::EditLock> locks;
    return ctx.db.transaction([&] {
        locks.clear();
        Batch batch{.articles = ctx.db.rows(db::Query(table).where(rowId(table) > last).limit(batchSize))};
        for (db::Row& article : batch.articles) {
            const QString name = article[ar_grc] + ' ' + article[ar_cod];
            try {
                recompute(ctx, article);
            } catch (const CircularComposition&) {
                // LinkKost threw before anything was set, so the row is unchanged and the check
                // below passes over it.
                batch.circular << name;
            }
            if (!article.isChanged())
                continue;
            locks.push_back(ctx.db.tryLock(article));
            if (!locks.back() || !ctx.db.saveIfUnchanged(article))
                batch.locked << name;
        }
        return batch;
    });
}

void reportSkipped(Context& ctx, const QString& reason, const QStringList& articles)
{
    constexpr int shown = 20;
    if (articles.isEmpty())
        return;
    // With 23 articles, 20 are named and "... en nog 3" follows.
    const QString more = articles.size() > shown ? QString("\n... en nog %1").arg(articles.size() - shown) : QString();
    ctx.prompt.warn("Niet herberekend, " + reason + ":\n" + articles.mid(0, shown).join('\n') + more);
}

} // namespace

void UpdatePrijzen(Context& ctx)
{
    QStringList locked;
    QStringList circular;
    bool stopped = false;
    {
        const qint64 total = std::max<qint64>(ctx.db.count(db::Query(table)), 1);
        Progress progress(ctx.prompt, "Even geduld. Aanpassing prijzen ...", total);
        qint64 done = 0;
        for (Batch batch = recomputeAfter(ctx, 0); !batch.articles.empty();) {
            locked << batch.locked;
            circular << batch.circular;
            for (const qint64 end = done + std::ssize(batch.articles); done < end;)
                progress.step(QString("Even geduld. Aanpassing prijzen (%1 %)...").arg(++done * 100 / total));
            // A stop takes effect between batches; one that comes after the last article does not
            // count as an interruption.
            stopped = progress.stopped() && done < total;
            batch = stopped ? Batch{} : recomputeAfter(ctx, batch.articles.back().id());
        }
    }
    if (stopped)
        ctx.prompt.warn("De herberekening is onderbroken: niet alle prijzen zijn aangepast.");
    reportSkipped(ctx, "in gebruik door een andere gebruiker", locked);
    reportSkipped(ctx, "de samenstelling bevat zichzelf", circular);
}

} // namespace orbelin
