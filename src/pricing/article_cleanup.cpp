#include "pricing/article_cleanup.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "platform/values/clock.h"
#include "pricing/composition.h"
#include "pricing/short_transactions.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_fhpx.h"
#include "schema/f_larpx.h"
#include "schema/f_oprpx.h"
#include "schema/f_sarpx.h"

#include <array>
#include <map>

namespace orbelin {

using namespace f_arpx;

namespace {

/// A table whose lines keep an article, in the order in which they are looked at.
struct UseOf {
    const db::Tag& index; ///< on group and code
    const char* reason;
    const db::TextField* document; ///< null where no number is listed
};

const std::array<UseOf, 5>& uses()
{
    static const std::array<UseOf, 5> all{{
        {f_bsdpx::tag::artikel, "Bestellingen", &f_bsdpx::bd_nr},
        {f_dfpx::tag::artikel, "Facturen", &f_dfpx::df_nr},
        {f_dlpx::tag::artikel, "Leveringsbons", &f_dlpx::dl_nrl},
        {f_dopx::tag::artikel, "Orders", &f_dopx::do_nr},
        {f_sarpx::tag::artikel, "Samengestelde artikels", nullptr},
    }};
    return all;
}

db::Query selection(const QString& group, CleanupStatuses statuses)
{
    db::Query query(tag::arcod, {group});
    if (statuses == CleanupStatuses::Cancelled)
        query.where(db::Expr(ar_type) == "G");
    else if (statuses == CleanupStatuses::CancelledOrDiscontinued)
        query.where(db::isIn(ar_type, {Value("G"), Value("U")}));
    return query;
}

/// `Artikel` of the list: group and code, padded.
QString nameOf(const db::Row& article)
{
    return article[ar_grc].leftJustified(3) + article[ar_cod].leftJustified(25);
}

/// The first reason to keep the article, read with one indexed seek on each line table.
std::optional<KeptArticle> reasonToKeep(Context& ctx, const db::Row& article)
{
    const db::Key key{article[ar_grc], article[ar_cod]};
    std::vector<db::Query> reads;
    for (const UseOf& use : uses()) {
        db::Query read(use.index, key);
        if (use.document != nullptr)
            read.select({*use.document});
        else
            read.select({db::Expr(1)});
        reads.push_back(std::move(read.limit(1)));
    }
    const std::vector<std::vector<db::Record>> found = ctx.db.recordsTogether(reads);
    const QString name = nameOf(article);
    for (size_t each = 0; each < found.size(); ++each) {
        if (found[each].empty())
            continue;
        const UseOf& use = uses()[each];
        return KeptArticle{name, use.reason, use.document ? found[each].front()[*use.document] : QString()};
    }
    if (article[ar_vor] > 0 || article[ar_vor2] > 0)
        return KeptArticle{name, keptInStock, {}};
    return std::nullopt;
}

void deleteArticle(Context& ctx, const db::Row& article)
{
    const QString& group = article[ar_grc];
    const QString& code = article[ar_cod];
    ctx.db.remove(f_larpx::table, db::Expr(f_larpx::lar_grc) == group && db::Expr(f_larpx::lar_cod) == code);
    ctx.db.remove(f_oprpx::table, db::Expr(f_oprpx::op_grc) == group && db::Expr(f_oprpx::op_art) == code);
    ctx.db.update(f_fhpx::table, db::Expr(f_fhpx::fh_gro) == group && db::Expr(f_fhpx::fh_art) == code,
                  {db::assign(f_fhpx::fh_artschrap, ctx.clock.today())});
    if (!article[ar_link].trimmed().isEmpty())
        LinkDel(ctx, article[ar_link]);
    ctx.db.remove(article);
}

} // namespace

CleanupResult artikelsClean(Context& ctx, const QString& group, CleanupStatuses statuses)
{
    CleanupResult result;
    if (group.trimmed().isEmpty()) {
        ctx.prompt.tell("Selecteer eerst een groep");
        result.refused = true;
        return result;
    }
    // The selection is taken before anything goes.
    const std::vector<db::Row> selected = ctx.db.rows(selection(group, statuses));
    result.selected = std::ssize(selected);
    if (selected.empty()) {
        ctx.prompt.tell("Geen artikels gevonden");
        result.refused = true;
        return result;
    }
    Progress progress(ctx.prompt, "Uitzuiveren artikels", result.selected);
    CleanupResult pending;
    // Held until the commit, and over a try that runs again after a deadlock.
    std::map<db::RowId, db::EditLock> held;
    inShortTransactions(ctx, result.selected,
                        {.begin = [&] { pending = {}; },
                         .work =
                             [&](qint64 index) {
                                 const db::Row& listed = selected[size_t(index)];
                                 if (!held.contains(listed.id())) {
                                     if (db::EditLock lock = ctx.db.tryLock(listed))
                                         held.emplace(listed.id(), std::move(lock));
                                 }
                                 if (!held.contains(listed.id()))
                                     pending.kept.push_back({nameOf(listed), keptInUse, {}});
                                 else if (const std::optional<db::Row> article =
                                              ctx.db.findForUpdate(tag::arcod, {listed[ar_grc], listed[ar_cod]})) {
                                     if (std::optional<KeptArticle> reason = reasonToKeep(ctx, *article)) {
                                         pending.kept.push_back(std::move(*reason));
                                     } else {
                                         deleteArticle(ctx, *article);
                                         ++pending.deleted;
                                     }
                                 }
                                 return progress.step();
                             },
                         .committed =
                             [&](qint64, qint64) {
                                 held.clear();
                                 result.deleted += pending.deleted;
                                 result.kept.insert(result.kept.end(), pending.kept.begin(), pending.kept.end());
                             }});
    return result;
}

} // namespace orbelin
