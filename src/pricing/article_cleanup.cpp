#include "pricing/article_cleanup.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/db/edit_lock.h"
#include "platform/values/clock.h"
#include "pricing/article_key.h"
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

/// An article of the selection.
struct Listed {
    db::RowId id;
    ArticleKey key;
};

std::vector<Listed> selection(Context& ctx, const QString& group, CleanupStatuses statuses)
{
    db::Query query(tag::arcod, {group});
    if (statuses == CleanupStatuses::Cancelled)
        query.where(db::Expr(ar_type) == "G");
    else if (statuses == CleanupStatuses::CancelledOrDiscontinued)
        query.where(db::isIn(ar_type, {Value("G"), Value("U")}));
    std::vector<Listed> selected;
    ctx.db.each(query.select({db::rowId(table), ar_grc, ar_cod}), [&](const db::Record& article) {
        selected.push_back({article.at(0).as<Decimal>().toInt(), {article[ar_grc], article[ar_cod]}});
    });
    return selected;
}

/// `Artikel` of the list: group and code, padded.
QString nameOf(const Listed& article)
{
    return article.key.group.leftJustified(3) + article.key.code.leftJustified(25);
}

/// What the clean-up reads of an article under its lock.
struct ArticleUnderLock {
    db::RowId id = 0;
    QString link; ///< `ar_link`
    std::optional<KeptArticle> reason;
};

/// Before the first document of a table's lines, so that a line with an empty number differs from no line: one seek
/// tells both whether a line uses the article and its document.
constexpr QChar usedMark = u'+';

/// The article's id, stock and composition, read for update, with, for each line table in its order, whether a line
/// uses the article and the first document: one statement, an indexed seek on the article index of each table.
db::Query readUnderLock(const db::Key& key)
{
    std::vector<db::Expr> columns{db::rowId(table), ar_vor, ar_vor2, ar_link};
    for (const UseOf& use : uses()) {
        db::Query line(use.index, key);
        if (use.document != nullptr)
            columns.push_back(db::scalar(line.select({db::Expr(QString(usedMark)) + *use.document})));
        else
            columns.push_back(db::exists(line.select({db::Expr(1)})));
    }
    return std::move(db::Query(tag::arcod, key).select(std::move(columns)).forUpdate());
}

/// The article as it is now, with the first reason to keep it; nothing when it is gone.
std::optional<ArticleUnderLock> underLock(Context& ctx, const Listed& listed)
{
    const std::vector<db::Record> found = ctx.db.records(readUnderLock({listed.key.group, listed.key.code}));
    if (found.empty())
        return std::nullopt;
    const db::Record& read = found.front();
    ArticleUnderLock article{.id = read.at(0).as<Decimal>().toInt(), .link = read[ar_link]};
    int column = 4;
    for (const UseOf& use : uses()) {
        const Value& found = read.at(column++);
        const bool used = use.document != nullptr ? !found.text().isEmpty() : found.logical();
        if (used && !article.reason)
            article.reason = KeptArticle{nameOf(listed), use.reason, use.document ? found.text().mid(1) : QString()};
    }
    if (!article.reason && (read[ar_vor] > 0 || read[ar_vor2] > 0))
        article.reason = KeptArticle{nameOf(listed), keptInStock, {}};
    return article;
}

void deleteArticle(Context& ctx, const ArticleKey& key, const ArticleUnderLock& article)
{
    const QString& group = key.group;
    const QString& code = key.code;
    ctx.db.remove(f_larpx::table, db::Expr(f_larpx::lar_grc) == group && db::Expr(f_larpx::lar_cod) == code);
    ctx.db.remove(f_oprpx::table, db::Expr(f_oprpx::op_grc) == group && db::Expr(f_oprpx::op_art) == code);
    // On a server the mark travels with the next delete.
    ctx.db.updateLater(f_fhpx::table, db::Expr(f_fhpx::fh_gro) == group && db::Expr(f_fhpx::fh_art) == code,
                       {db::assign(f_fhpx::fh_artschrap, ctx.clock.today())});
    if (!article.link.trimmed().isEmpty())
        LinkDel(ctx, article.link);
    ctx.db.remove(table, db::rowId(table) == article.id);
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
    const std::vector<Listed> selected = selection(ctx, group, statuses);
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
                                 const Listed& listed = selected[size_t(index)];
                                 if (!held.contains(listed.id)) {
                                     if (db::EditLock lock = ctx.db.tryLock(table, listed.id))
                                         held.emplace(listed.id, std::move(lock));
                                 }
                                 if (!held.contains(listed.id))
                                     pending.kept.push_back({nameOf(listed), keptInUse, {}});
                                 else if (std::optional<ArticleUnderLock> article = underLock(ctx, listed)) {
                                     if (article->reason) {
                                         pending.kept.push_back(std::move(*article->reason));
                                     } else {
                                         deleteArticle(ctx, listed.key, *article);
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
