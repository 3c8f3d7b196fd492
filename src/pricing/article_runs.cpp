/*
 * Takes a list of article keys through a caller's change, one transaction for each key. changeOne
 * loads the rows, lets the change edit them in memory and stores those that differ, while
 * runOverArticles keeps the progress and reports an early end. articleKeys can build the list
 * beforehand, and setMeans works on rows in memory, so a change can call it after editing the
 * supplier rows.
 */
#include "pricing/article_runs.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "pricing/purchase_price.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"

#include <optional>

namespace orbelin {

namespace {

qint64 changeOne(Context& ctx, const ArticleRun& run, const ArticleKey& key)
{
    return ctx.db.transaction([&] {
        // The article is locked before its supplier rows are read, so two runs on the same article
        // follow each other. When the article does not exist, the change still gets the supplier
        // rows and must cope with an empty `article`.
        ArticleAtWork work{.key = key,
                           .article = ctx.db.findForUpdate(f_arpx::tag::arcod, {key.group, key.code}),
                           .offers = ctx.db.rows(db::Query(f_larpx::tag::larcod, {key.group, key.code}))};
        const qint64 steps = run.change(work);
        for (db::Row& offer : work.offers) {
            if (offer.isChanged())
                ctx.db.save(offer);
        }
        if (work.article && work.article->isChanged())
            ctx.db.save(*work.article);
        return steps;
    });
}

} // namespace

RunReport runOverArticles(Context& ctx, const ArticleRun& run, const std::vector<ArticleKey>& articles)
{
    RunReport report;
    // Used for a stop and for a failure. The count rises only after an article's transaction has
    // ended, so a failure in the third of ten reports 2 of 10.
    const auto tellUndone = [&] {
        report.complete = false;
        ctx.prompt.warn(QString("%1\n%2 van de %3 artikels zijn aangepast.")
                            .arg(run.undone)
                            .arg(report.articles)
                            .arg(articles.size()));
    };
    std::optional<Progress> progress;
    if (run.shown) {
        // The form's own bar shows how far it is, under a passing text.
        ctx.prompt.notice(run.title);
        run.shown(0, run.total);
    } else {
        progress.emplace(ctx.prompt, run.title, run.total);
    }
    qint64 done = 0;
    try {
        for (const ArticleKey& key : articles) {
            // A stop is looked at only between articles, so one that has begun is finished. With
            // `shown` there is no progress window, and so no stop here.
            if (progress && progress->stopped())
                break;
            const qint64 steps = changeOne(ctx, run, key);
            // One article may count for several steps: a change that returns 3 moves the window
            // three times, and one that returns 0 leaves it where it is.
            for (qint64 step = 0; progress && step < steps; ++step)
                progress->step();
            ++report.articles;
            done += steps;
            if (run.shown)
                run.shown(done, run.total);
        }
    } catch (...) {
        if (run.shown)
            ctx.prompt.notice({});
        tellUndone();
        throw;
    }
    if (run.shown)
        ctx.prompt.notice({});
    // Compares counts instead of asking for the stop again, so a stop pressed during the last
    // article still ends as complete, as does an empty list.
    if (report.articles < std::ssize(articles))
        tellUndone();
    return report;
}

std::vector<ArticleKey> articleKeys(Context& ctx, const db::Query& query, const db::TextField& group,
                                    const db::TextField& code)
{
    std::vector<ArticleKey> keys;
    ctx.db.each(db::Query(query).select({group, code}), [&](const db::Record& record) {
        ArticleKey key{record[group], record[code]};
        // Only the previous key is compared: A, A, B gives A, B, but A, B, A would keep A twice.
        if (keys.empty() || keys.back() != key)
            keys.push_back(std::move(key));
    });
    return keys;
}

void setMeans(Context& ctx, db::Row& article, const std::vector<db::Row>& offers)
{
    using namespace f_larpx;
    SupplierMeans means;
    for (const db::Row& offer : offers) {
        // Rows without `lar_gem` stay out of both means; the others count with their gross price
        // and discount.
        if (offer[lar_gem])
            means.add(offer[lar_btp], offer[lar_kor]);
    }
    article.set(f_arpx::ar_akp, means.mean(PriceBasis::Net, ctx.ms.ms_rndakp));
    article.set(f_arpx::ar_vkp, means.mean(PriceBasis::Gross, ctx.ms.ms_rndakp));
}

} // namespace orbelin
