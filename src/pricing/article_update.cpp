/*
 * Applies one set of changes to a selection of articles and their supplier rows. updart reads the
 * keys once, then works through them in short transactions, where ArticleUpdater edits each
 * article under a lock. Counts gather in `pending` and join the result only at a commit.
 * `result.articles` is therefore both the number stored and the place where the work resumes after
 * the user has pressed Escape and chosen to go on.
 */
#include "pricing/article_update.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "pricing/article_record.h"
#include "pricing/article_runs.h"
#include "pricing/line_codes.h"
#include "pricing/short_transactions.h"
#include "schema/f_arpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"

namespace orbelin {

using namespace f_arpx;

namespace {

db::Query selectedArticles(const ArticleSelection& selection)
{
    db::Query query(tag::arcod, {selection.group});
    // A part of the selection left blank does not narrow it; without a lower prefix the upper one
    // is not used either.
    if (const QString part = selection.contains.trimmed(); !part.isEmpty())
        query.where(db::contains(ar_cod, part));
    if (const QString from = selection.fromPrefix.trimmed(); !from.isEmpty()) {
        const QString to = selection.toPrefix.trimmed();
        // Only as many leading characters as `from` has are compared, so "10" to "12" includes
        // code "12999", which a comparison of whole codes would leave out. This needs both
        // prefixes equally long, which updart checks before it builds the query.
        query.where(db::between(db::substring(ar_cod, 1, int(from.size())), from, to));
    }
    return query;
}

/// The changes of one article, made in memory; the caller stores what changed.
class ArticleUpdater {
public:
    // The changes are held by reference and must outlive the updater. The rates belong to the
    // updater, so all articles of a run share them.
    ArticleUpdater(Context& ctx, const ArticleChanges& changes) : m_ctx(ctx), m_changes(changes), m_rates(ctx) {}

    void change(db::Row& article, ArticleUpdateResult& result)
    {
        // The article goes first because changeOffer reads its price method: a method set in this
        // run already decides whether the discount applies to the supplier rows.
        if (m_changes.articles)
            changeArticle(article, result);
        if (m_changes.offers)
            changeOffers(article, result);
    }

private:
    void changeArticle(db::Row& article, ArticleUpdateResult& result)
    {
        // An empty optional, an empty text or method 0 means "leave as it is", so a run cannot
        // blank a text field.
        if (m_changes.stock)
            article.set(ar_voorraad, *m_changes.stock);
        // The reels are queried only when a flag that is on would go off; the other cases need no
        // lookup.
        if (m_changes.reel) {
            // An article that still has reels stays a reel article.
            if (!*m_changes.reel && article[ar_bobijn] && hasReels(m_ctx, article))
                result.keptReels.append(article[ar_grc] + " " + article[ar_cod]);
            else
                article.set(ar_bobijn, *m_changes.reel);
        }
        if (!m_changes.type.isEmpty())
            article.set(ar_type, m_changes.type);
        if (m_changes.method != 0)
            article.set(ar_berek, m_changes.method);
        if (!m_changes.vat.isEmpty())
            article.set(ar_btw, m_changes.vat);
        if (!m_changes.dutchUnit.isEmpty())
            article.set(ar_nve, m_changes.dutchUnit);
        if (!m_changes.frenchUnit.isEmpty())
            article.set(ar_fve, m_changes.frenchUnit);
        if (!m_changes.account.isEmpty())
            article.set(ar_imp, m_changes.account);
        if (!m_changes.mainSupplier.isEmpty())
            article.set(ar_lev, m_changes.mainSupplier);
    }

    void changeOffers(const db::Row& article, ArticleUpdateResult& result)
    {
        using namespace f_larpx;
        const db::Key key{article[ar_grc], article[ar_cod]};
        // Locked as well, since the prices below are calculated from the stored values and then
        // written back.
        std::vector<db::Row> offers = m_ctx.db.rows(db::Query(f_larpx::tag::larcod, key).forUpdate());
        const QString& only = m_changes.onlySupplier;
        // A missing supplier row is made only when the article has at least one row to copy from;
        // an article without supplier rows stays without.
        if (!only.isEmpty() && m_changes.createMissing && !offers.empty() &&
            std::ranges::none_of(offers, [&](const db::Row& offer) { return offer[lar_lev] == only; })) {
            // The new row joins the list before the loop below, so it gets the same increase,
            // discount and unit as an existing row of that supplier.
            offers.push_back(copyOfLast(offers.back(), article));
            ++result.createdOffers;
        }
        for (db::Row& offer : offers) {
            if (!only.isEmpty() && offer[lar_lev] != only)
                continue;
            changeOffer(offer, article);
            if (offer.isChanged())
                m_ctx.db.saveLater(offer);
        }
    }

    /// The new supplier's row starts as a copy of the last one, with the next free row number.
    db::Row copyOfLast(const db::Row& last, const db::Row& article)
    {
        using namespace f_larpx;
        db::Row copy = last.duplicate();
        copy.set(lar_lev, m_changes.onlySupplier)
            .set(lar_levnam, m_ctx.db.lookup(lvpx::tag::lvcod, {m_changes.onlySupplier}, lvpx::lv_nam));
        // The duplicate carries the key of the row it came from, and the new key needs a number
        // that is known only after the next call. So the key is emptied first, then built from
        // group, code and number, and saved.
        copy.set(lar_key, QString());
        const QString number =
            insertNextLineCode(m_ctx, copy, f_larpx::tag::larcod, {article[ar_grc], article[ar_cod]}, lar_det);
        copy.set(lar_key, article[ar_grc].leftJustified(3) + article[ar_cod].leftJustified(25) + number);
        m_ctx.db.save(copy);
        return copy;
    }

    void changeOffer(db::Row& offer, const db::Row& article)
    {
        using namespace f_larpx;
        const bool raise = !m_changes.increase.isZero();
        const bool discount = !m_changes.discount.isZero();
        if (raise) {
            // The row's own price rises; the standard-currency price follows it at today's rate. A currency without
            // a rate keeps its prices, after one message.
            if (const std::optional<ExchangeRate>& rate = m_rates.today(offer[lar_munt])) {
                const Decimal& own = offer[lar_akpvv];
                // At 3 percent, 1.235 becomes 1.27205 and is stored as 1.272. The conversion
                // starts from this rounded price, so both stored prices agree.
                const Decimal raised = (own + own * m_changes.increase / 100).rounded(3);
                offer.set(lar_akpvv, raised).set(lar_btp, rate->toStandard(raised));
            }
        }
        // With any other price method the row keeps its own discount, and the net price below is
        // calculated with that one.
        if (discount && article[ar_berek] == 1)
            offer.set(lar_kor, m_changes.discount);
        // Must come after the steps above, as it uses the gross price and discount they may have
        // set: 13.000 less 10 percent gives 11.700. It also runs when the currency had no rate,
        // from the prices already there.
        if (raise || discount) {
            const Decimal& gross = offer[lar_btp];
            offer.set(lar_ntp, (gross - gross * offer[lar_kor] / 100).rounded(3));
        }
        if (!m_changes.dutchUnit.isEmpty())
            offer.set(lar_ake, m_changes.dutchUnit);
    }

    Context& m_ctx;
    const ArticleChanges& m_changes;
    ExchangeRates m_rates;
};

/// The articles that kept their reel flag, by name; a long list names the first ones and counts the rest, so that the
/// message still fits the screen.
QString keptReelsMessage(const QStringList& kept)
{
    constexpr qsizetype named = 25;
    QString message = "Deze artikels hebben nog bobijnen en blijven bobijnartikel:\n" + kept.mid(0, named).join("\n");
    // With 27 articles, 25 are named and the last line counts 2 more.
    if (kept.size() > named)
        message += QString("\nen nog %1 andere artikels").arg(kept.size() - named);
    return message;
}

} // namespace

QString updateProgressText(qint64 done, qint64 total)
{
    // An empty selection counts as finished, which also avoids dividing by zero; 1 of 3 gives
    // 33.33.
    const Decimal percent = total == 0 ? Decimal(100) : (Decimal(done) * 100 / Decimal(total)).rounded(2);
    return QString("Bezig met aanpassen artikels (%1 %) voltooid.").arg(percent.toString(2));
}

ArticleUpdateResult updart(Context& ctx, const ArticleSelection& selection, const ArticleChanges& changes)
{
    ArticleUpdateResult result;
    // A range with only one end filled in is refused here too, because the other end has length 0.
    if (selection.fromPrefix.trimmed().size() != selection.toPrefix.trimmed().size()) {
        ctx.prompt.tell(prefixLengthsDiffer);
        result.refused = true;
        return result;
    }
    const std::vector<ArticleKey> keys = articleKeys(ctx, selectedArticles(selection), ar_grc, ar_cod);
    result.selected = std::ssize(keys);
    // The number selected is already filled in, so a call without changes serves to count the
    // articles.
    if (!changes.articles && !changes.offers)
        return result;

    const QString title = "Bezig met aanpassen artikels";
    ctx.prompt.notice(title);
    ArticleUpdater updater(ctx, changes);
    std::optional<Progress> progress;
    progress.emplace(ctx.prompt, title, result.selected);
    ArticleUpdateResult pending;
    // Each round starts at the first article not yet committed. A second round happens only when
    // the user stopped and then chose to continue.
    while (result.articles < result.selected) {
        const qint64 from = result.articles;
        // The indexes passed to these callbacks count from `from`, not from the start of `keys`:
        // with 40 articles stored, index 0 is `keys[40]`.
        inShortTransactions(
            ctx, result.selected - from,
            {.begin = [&] { pending = {}; },
             .work =
                 [&](qint64 index) {
                     // Read again under a lock: only the chosen fields are written over what another user stored
                     // meanwhile. On a server the writes travel with the next read, or with the commit.
                     const ArticleKey& key = keys[from + index];
                     // An article deleted since the keys were read is passed over but still counts
                     // as a step, so that the loop can reach its end.
                     if (std::optional<db::Row> article = ctx.db.findForUpdate(tag::arcod, {key.group, key.code})) {
                         updater.change(*article, pending);
                         if (article->isChanged())
                             ctx.db.saveLater(*article);
                     }
                     // The step's answer is handed back, which is how Escape ends the round.
                     return progress->step(updateProgressText(from + index + 1, result.selected));
                 },
             .committed =
                 [&](qint64 first, qint64 end) {
                     // Runs for work that is committed, so articles and counts of an unfinished
                     // transaction never reach the result.
                     result.articles += end - first;
                     result.keptReels += pending.keptReels;
                     result.createdOffers += pending.createdOffers;
                 }});
        if (result.articles == result.selected)
            break;
        // Escape was pressed: the articles so far are stored.
        if (ctx.prompt.ask("Wenst u zeker te annuleren?")) {
            result.complete = false;
            break;
        }
        // The new window covers only the articles still to do, while the text in it goes on
        // counting over the whole selection.
        progress.emplace(ctx.prompt, title, result.selected - result.articles);
    }
    // Closes the progress window before the messages that follow.
    progress.reset();
    if (!result.keptReels.isEmpty())
        ctx.prompt.tell(keptReelsMessage(result.keptReels));
    ctx.prompt.notice("Aanpassingen artikels voltooid.");
    return result;
}

} // namespace orbelin
