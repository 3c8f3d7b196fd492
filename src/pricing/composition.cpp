/*
 * Copies, deletes and prices compositions by walking down from a link code through the links of
 * its parts. Each step hands a longer CompositionPath to the next, and a link that is already on
 * the path throws, which ends a walk that would otherwise never stop. Copying and deleting each
 * run as a whole inside one `attempt`, so the recursive helpers do not open one themselves.
 */
#include "pricing/composition.h"

#include "core/appl.h"
#include "core/currency.h"
#include "platform/db/database.h"
#include "schema/f_lnpx.h"
#include "schema/f_sarpx.h"

#include <QRandomGenerator>

namespace orbelin {

using namespace f_sarpx;

namespace {

/// An underscore, nine letters and digits, and as much of the PC's name as fits.
QString newLinkCode(Context& ctx)
{
    constexpr int radix = 36;
    constexpr int digits = 9;
    for (;;) {
        // A 64-bit number can have more than nine digits in base 36, so the last nine are kept; a
        // shorter one is filled with zeros on the left, "3F" giving "_00000003F" before the PC's
        // name.
        const QString token = QString::number(QRandomGenerator::global()->generate64(), radix).toUpper();
        const QString code =
            sar_cod.fit('_' + token.right(digits).rightJustified(digits, u'0') + ctx.appl.machine).text();
        if (!ctx.db.exists(tag::code, {code}))
            return code;
    }
}

/// Without a rate the part stays in the currency that it has.
void convert(Context& ctx, db::Row& part, const QString& from, const QString& to)
{
    if (from != to) {
        const std::optional<ExchangeRate> source = ExchangeRate::find(ctx, {}, from);
        const std::optional<ExchangeRate> target = ExchangeRate::find(ctx, {}, to);
        // Both rates are checked before an amount is touched, so a part is never half converted
        // and its currency code still fits its prices.
        if (!source || !target)
            return;
        for (const db::NumberField* amount : {&sar_akp, &sar_toeb})
            part.set(*amount, target->fromStandard(source->toStandard(part[*amount])));
    }
    part.set(sar_munt, to);
}

// One new code serves all the parts of this level. A sub-composition is copied before the row that
// links to it is inserted, and one that two parts share is copied twice, each part getting its
// own.
QString copyParts(Context& ctx, const QString& link, const QString& target, const QString& source,
                  const CompositionPath& outer)
{
    const CompositionPath path = outer.into(link);
    const QString newLink = newLinkCode(ctx);
    for (const db::Row& part : compositionParts(ctx, link)) {
        db::Row copy = part.duplicate();
        copy.set(sar_cod, newLink);
        if (!target.isEmpty())
            convert(ctx, copy, source.isEmpty() ? part[sar_munt] : source, target);
        if (!part[sar_link].isEmpty())
            copy.set(sar_link, copyParts(ctx, part[sar_link], target, source, path));
        ctx.db.insert(copy);
    }
    return newLink;
}

// Goes into the sub-compositions before removing the rows of this level. A link that two parts
// share has no rows left the second time, which does no harm.
void deleteParts(Context& ctx, const QString& link, const CompositionPath& outer)
{
    if (link.isEmpty())
        return;
    const CompositionPath path = outer.into(link);
    for (const db::Row& part : compositionParts(ctx, link))
        deleteParts(ctx, part[sar_link], path);
    ctx.db.remove(table, sar_cod == link);
}

// Each level is rounded before it is added to the level above, so the total is a sum of rounded
// amounts.
Decimal olderPrice(Context& ctx, const QString& link, const CompositionPath& outer)
{
    using namespace f_lnpx;
    if (link.isEmpty())
        return 0;
    const CompositionPath path = outer.into(link);
    Decimal total;
    for (const db::Row& part : ctx.db.rows(db::Query(f_lnpx::tag::code, {link}))) {
        // A total row adds the price of its sub-composition as it is, without a quantity or
        // discount of its own.
        if (part[ln_totaal]) {
            total += olderPrice(ctx, part[ln_link], path);
        } else {
            // A quantity below 1 counts as 1: 0 pieces at 20 with a discount of 10 % give 20 - 2 =
            // 18.
            const Decimal amount = std::max<Decimal>(part[ln_aant], 1) * part[ln_evv];
            total += amount - amount * part[ln_kort] / 100;
        }
    }
    return total.rounded(2);
}

} // namespace

CircularComposition::CircularComposition(const QString& link)
    : std::runtime_error(QString("De samenstelling %1 bevat zichzelf.").arg(link).toStdString())
{
}

// Returns a longer copy and leaves this path alone, so parts side by side do not see each other's
// links. A may hold B twice, or B and a C that holds B; only an A that holds an A further down
// throws.
CompositionPath CompositionPath::into(const QString& link) const
{
    if (m_links.contains(link))
        throw CircularComposition(link);
    CompositionPath deeper = *this;
    deeper.m_links << link;
    return deeper;
}

std::vector<db::Row> compositionParts(Context& ctx, const QString& link)
{
    if (link.trimmed().isEmpty())
        return {};
    return ctx.db.rows(db::Query(tag::code, {link}));
}

QString LinkCopy(Context& ctx, const QString& link, const QString& targetCurrency, const QString& sourceCurrency)
{
    QString newLink;
    ctx.db.attempt([&] {
        newLink = copyParts(ctx, link, targetCurrency, sourceCurrency, {});
        return true;
    });
    return newLink;
}

void LinkDel(Context& ctx, const QString& link)
{
    ctx.db.attempt([&] {
        deleteParts(ctx, link, {});
        return true;
    });
}

Decimal LinkVkp(Context& ctx, const QString& link)
{
    return olderPrice(ctx, link, {});
}

} // namespace orbelin
