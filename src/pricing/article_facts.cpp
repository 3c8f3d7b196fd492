/*
 * Answers short questions about articles, units, batches and price roundings from the database,
 * and offers three of the answers as functions to expressions. An article arrives as one text,
 * which articleKey splits into the two key parts before a lookup. Apart from the rounding table,
 * which prijsbepaling fills when it is empty, nothing is written.
 */
#include "pricing/article_facts.h"

#include "core/keyed_rows.h"
#include "core/prompt.h"
#include "platform/expr/expression.h"
#include "platform/expr/functions.h"
#include "schema/bobijn.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/partij.h"
#include "schema/prijsafrondingen.h"

namespace orbelin {

namespace {

db::Key articleKey(const QString& article)
{
    // The split is by position: "AB CABLE1" gives "AB " and "CABLE1". A group that is not padded
    // would take the first characters of the code with it.
    return {article.left(f_arpx::ar_grc.width), article.mid(f_arpx::ar_grc.width)};
}

void fillRoundingTable(Context& ctx)
{
    ctx.prompt.notice("Aanmaken afrondingsbestand !");
    ctx.db.transaction([&] {
        for (int cents = 0; cents < 100; ++cents) {
            // Whole cents become the key, so 7 is stored as 0.07 and the last key is 0.99. The row
            // gets nothing but its key here.
            db::Row rounding = rowWithKey(prijsafrondingen::tag::code, {Decimal::fromUnits(cents, 2)});
            ctx.db.insertIfAbsent(rounding);
        }
    });
    ctx.prompt.notice({});
}

} // namespace

QString getArtikel_Oms(Context& ctx, const QString& article)
{
    return ctx.db.lookup(f_arpx::tag::arcod, articleKey(article), f_arpx::ar_omn).trimmed();
}

Decimal TotLengte(Context& ctx, const QString& article)
{
    using namespace bobijn;
    return ctx.db.value(db::Query(table).where(tag::artikel.matches(articleKey(article))).select({sum(bob_lengte)}))
        .number();
}

QString TaalEH(Context& ctx, const QString& language, const QString& unit)
{
    using namespace f_ehpx;
    if (unit.trimmed().isEmpty())
        return unit;
    // Matches on the beginning of the Dutch name, so "st" can find "stuk"; when several names
    // begin that way, the first in the order of `tag::omn` wins.
    const std::optional<db::Row> names = ctx.db.first(db::Query(tag::omn).where(startsWith(eh_omn, unit)));
    if (!names)
        return unit;
    // Any language code other than exactly "F", "E" or "D" gives the Dutch name, a lower-case "f"
    // included.
    const QString& name = (*names)[language == "F"   ? eh_omf
                                   : language == "E" ? eh_ome
                                   : language == "D" ? eh_omd
                                                     : eh_omn];
    return name.isEmpty() ? unit : name;
}

QString ReturnAkpEenheid(Context& ctx, const QString& batch)
{
    static const QHash<QString, QString> unitByPriceMethod = {
        {"01", "kg"},      {"04", "kg"},        {"05", "kg"},        {"07", "kg"},   {"11", "kg"},  {"03", "kg/kist"},
        {"09", "kg/kist"}, {"02", "stuk/kist"}, {"08", "stuk/kist"}, {"06", "stuk"}, {"10", "Zak"},
    };
    // The method is compared as text, so "01" matches but "1" does not; a method outside the table
    // gives 15 blanks, not an empty text.
    return unitByPriceMethod.value(ctx.db.lookup(partij::tag::partnr, {batch}, partij::pa_bermeth), QString(15, u' '));
}

Decimal prijsbepaling(Context& ctx, const Decimal& price)
{
    using namespace prijsafrondingen;
    if (!ctx.db.exists(db::Query(table)))
        fillRoundingTable(ctx);
    // The price must equal a key exactly: 0.25 is found, while 1.25 and 0.125 are not.
    if (const std::optional<db::Row> rounding = ctx.db.find(tag::code, {price}))
        return (*rounding)[afronding];
    Dsp_Message(ctx, "Er is geen afronding gevonden voor deze prijs !", MessageKind::Stop);
    return 0;
}

void addArticleFunctions(expr::Functions& functions, Context& ctx)
{
    using expr::Call;
    functions.add("getArtikel_Oms", 1, 1, [&ctx](const Call& call) { return getArtikel_Oms(ctx, call.text(0)); });
    functions.add("TotLengte", 1, 1, [&ctx](const Call& call) { return TotLengte(ctx, call.text(0)); });
    functions.add("TaalEH", 2, 2, [&ctx](const Call& call) { return TaalEH(ctx, call.text(0), call.text(1)); });
}

} // namespace orbelin
