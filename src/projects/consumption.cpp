#include "projects/consumption.h"

#include "core/currency.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "schema/f_sarpx.h"
#include "schema/f_vbrpx.h"

#include <QSet>

namespace orbelin {

namespace {

/// One article part of an explosion, with its quantity for all composites.
struct PlannedPart {
    QString article;
    Decimal quantity;
    bool priced = false;
    Decimal price; ///< in the standard currency
    QString text;
};

QString articleKey(const db::Row& part)
{
    using namespace f_sarpx;
    if (!part[sar_trefcode].trimmed().isEmpty())
        return part[sar_trefcode].trimmed();
    return (padRight(part[sar_grc], sar_grc.width) + part[sar_art]).trimmed();
}

/// A part's price in its currency converted to the standard currency at today's rate; a blank currency leaves the
/// amount as it is. Nothing, after telling the user, when the currency has no usable rate.
std::optional<Decimal> pc3(Context& ctx, const QString& currency, const Decimal& amount)
{
    if (currency.trimmed().isEmpty())
        return amount;
    return PrMunt(ctx, ctx.clock.today(), currency, amount, Conversion::ToStandard);
}

/// Reads the parts of a composition and of its sub-compositions, in table order, before anything is written.
class Exploder {
public:
    explicit Exploder(Context& ctx) : m_ctx(ctx) {}

    Explosion explode(const QString& composition, const Decimal& quantity)
    {
        using namespace f_sarpx;
        if (m_open.contains(composition)) {
            m_ctx.prompt.warn("De samenstelling " + composition.trimmed() +
                              " bevat zichzelf: er werd geen verbruik berekend");
            return Explosion::Circular;
        }
        m_open.insert(composition);
        const std::vector<db::Row> parts =
            m_ctx.db.rows(db::Query(f_sarpx::table).where(sar_cod == composition).orderBy({rowId(f_sarpx::table)}));
        for (const db::Row& part : parts) {
            if (!part[sar_link].trimmed().isEmpty()) {
                if (const Explosion nested = explode(part[sar_link], quantity * part[sar_aant]);
                    nested != Explosion::Done)
                    return nested;
                continue;
            }
            if (part[sar_art].trimmed().isEmpty() && part[sar_trefcode].trimmed().isEmpty())
                continue; // a text part
            // A part without a price needs no rate.
            const bool priced = !part[sar_akp].isZero();
            const std::optional<Decimal> price = priced ? pc3(m_ctx, part[sar_munt], part[sar_akp]) : Decimal();
            if (!price)
                return Explosion::NoRate;
            m_parts.push_back({.article = articleKey(part),
                               .quantity = part[sar_aant] * quantity,
                               .priced = priced,
                               .price = *price,
                               .text = part[sar_omn]});
        }
        m_open.remove(composition);
        return Explosion::Done;
    }

    const std::vector<PlannedPart>& parts() const { return m_parts; }

private:
    Context& m_ctx;
    QSet<QString> m_open;
    std::vector<PlannedPart> m_parts;
};

/// The part's price weighed by its quantity against the planned price weighed by the planned quantity. Without a
/// total above 0 there is nothing to weigh: the part's price stands.
Decimal averagePrice(const PlannedPart& part, const db::Row& planned)
{
    using namespace f_vbrpx;
    const Decimal total = part.quantity + planned[vb_voorzien];
    if (total <= 0)
        return part.price;
    const Decimal average =
        ((part.price * part.quantity + planned[vb_akppj] * planned[vb_voorzien]) / total).rounded(2);
    return average.isZero() ? part.price : average;
}

void addToPlanned(Context& ctx, const QString& project, const PlannedPart& part)
{
    using namespace f_vbrpx;
    for (;;) {
        if (std::optional<db::Row> planned = ctx.db.findForUpdate(tag::code, {project, part.article})) {
            if (part.priced)
                planned->set(vb_akppj, averagePrice(part, *planned));
            planned->set(vb_voorzien, planned->operator[](vb_voorzien) + part.quantity);
            if (!part.text.trimmed().isEmpty())
                planned->set(vb_oms, part.text);
            ctx.db.save(*planned);
            return;
        }
        db::Row row(f_vbrpx::table);
        row.set(vb_pj, project)
            .set(vb_art, part.article)
            .set(vb_voorzien, part.quantity)
            .set(vb_oms, part.text)
            .set(vb_akppj, part.price.rounded(2));
        // Another user may have planned the article meanwhile: then it is added to that row.
        if (ctx.db.insertIfAbsent(row))
            return;
    }
}

} // namespace

Explosion BerVerbr(Context& ctx, const QString& composition, const Decimal& quantity, const QString& project)
{
    Exploder exploder(ctx);
    if (const Explosion read = exploder.explode(composition, quantity); read != Explosion::Done)
        return read;
    ctx.db.transaction([&] {
        for (const PlannedPart& part : exploder.parts())
            addToPlanned(ctx, project, part);
    });
    return Explosion::Done;
}

} // namespace orbelin
