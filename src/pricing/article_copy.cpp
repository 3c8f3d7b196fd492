/*
 * Makes new article rows, either from an existing article or from what the user entered, and gives
 * each its own copy of a composition. Both entry points check the target key with refusedKey,
 * build the row in memory and hand it to insertWhole with a callback for what depends on that row.
 * The insert comes first in the transaction, so composition and supplier rows are written only
 * once the key is really claimed.
 */
#include "pricing/article_copy.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "pricing/composition.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"

namespace orbelin {

using namespace f_arpx;

namespace {

/// An empty group or code, or a key in use, is refused with a message.
bool refusedKey(Context& ctx, const ArticleKey& key)
{
    if (key.group.trimmed().isEmpty() || key.code.trimmed().isEmpty()) {
        ctx.prompt.tell("Geef een groep en een artikelcode in");
        return true;
    }
    if (ctx.db.exists(tag::artikel, {key.group, key.code})) {
        ctx.prompt.tell(articleExists);
        return true;
    }
    return false;
}

/// Inserts the article and whatever `rest` writes after it, or nothing when the key was taken meanwhile.
CopyOutcome insertWhole(Context& ctx, db::Row& article, const std::function<void()>& rest)
{
    const bool written = ctx.db.attempt([&] {
        // refusedKey looked before this transaction began, so the key can have been taken since.
        // The insert decides, and returning false ends the attempt before `rest` writes anything.
        if (!ctx.db.insertIfAbsent(article))
            return false;
        rest();
        return true;
    });
    if (!written) {
        ctx.prompt.tell(articleExists);
        return CopyOutcome::Refused;
    }
    return CopyOutcome::Copied;
}

} // namespace

CopyOutcome copyArticle(Context& ctx, const ArticleKey& source, const ArticleKey& target)
{
    if (refusedKey(ctx, target))
        return CopyOutcome::Refused;
    const std::optional<db::Row> original = ctx.db.find(tag::arcod, {source.group, source.code});
    if (!original) {
        ctx.prompt.tell("Het te copieren artikel bestaat niet meer");
        return CopyOutcome::Refused;
    }
    db::Row copy = original->duplicate();
    // The link starts empty because the composition is copied only after the insert; keeping the
    // duplicated link would make both articles share one composition.
    copy.set(ar_grc, target.group).set(ar_cod, target.code).set(ar_link, QString());
    for (const db::NumberField* figure : {&ar_vor, &ar_vor2, &ar_min, &ar_max, &ar_ilb, &ar_ibo})
        copy.set(*figure, 0);
    const ArticleKey stored{copy[ar_grc], copy[ar_cod]};
    return insertWhole(ctx, copy, [&] {
        using namespace f_larpx;
        if (const QString& link = (*original)[ar_link]; !link.trimmed().isEmpty()) {
            // The article row is already in the table here, so its new link needs this second
            // write.
            copy.set(ar_link, LinkCopy(ctx, link));
            ctx.db.save(copy);
        }
        std::vector<db::Row> offers;
        for (const db::Row& offer : ctx.db.rows(db::Query(f_larpx::tag::larcod, {source.group, source.code}))) {
            db::Row& added = offers.emplace_back(offer.duplicate());
            added.set(lar_grc, stored.group).set(lar_cod, stored.code);
            // The duplicate still carries the source's key text, so it is rebuilt: group "A" and
            // code "B12" give "A" with two blanks, "B12" with 22 blanks, then the source row's own
            // number.
            added.set(lar_key, stored.group.leftJustified(3) + stored.code.leftJustified(25) + offer[lar_det]);
        }
        ctx.db.insertAll(offers);
    });
}

CopyOutcome link2art(Context& ctx, const CompositeArticle& entered, const QString& link)
{
    if (refusedKey(ctx, entered.key))
        return CopyOutcome::Refused;
    db::Row article(table);
    article.set(ar_grc, entered.key.group)
        .set(ar_cod, entered.key.code)
        .set(ar_omn, entered.description)
        .set(ar_omf, entered.description)
        .set(ar_nve, entered.unit)
        .set(ar_fve, entered.unit)
        .set(ar_btw, entered.vat)
        .set(ar_lev, entered.supplier)
        .set(ar_koper, entered.copper)
        .set(ar_mat, entered.material)
        .set(ar_voorraad, entered.stock)
        .set(ar_bvkp, true);
    return insertWhole(ctx, article, [&] {
        // Copied only after the insert succeeded, so a key that is taken leaves no composition
        // without an article.
        article.set(ar_link, LinkCopy(ctx, link));
        ctx.db.save(article);
    });
}

} // namespace orbelin
