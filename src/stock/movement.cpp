/*
 * Books stock movements: each changes the figures of its article and, where the rule of its type
 * asks for it, adds a log row. moveStock() sends a single movement to UpdVrr() or UpdVrr2(), and a
 * sorted batch either through the same path one by one or to moveTogether(), which reads and locks
 * its articles at once. The parts of a composition are booked by moveParts() and
 * moveInFirstWarehouse(), which call each other level by level. A lock held by someone else comes
 * out as ArticleInUse, which retryWhileInUse() turns into a question to the user.
 */
#include "stock/movement.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "stock/central_stock.h"

#include <map>
#include <set>

namespace orbelin {

namespace {

using namespace f_arpx;
using namespace f_bvpx;

/// Stock below this is taken for a typing error and starts again from 0.
constexpr int lowestStock = -900'000;

// Pads the group to its field width so that the code starts at a fixed position: if that width is
// 4, group "AB" and code "12" give "AB  12". Spaces at both ends are trimmed, so a blank group
// leaves the code alone.
QString articleKey(const QString& group, const QString& code)
{
    return (group.leftJustified(ar_grc.width) + code).trimmed();
}

ArticleInUse inUse(const StockMovement& movement)
{
    return ArticleInUse(articleKey(movement.grc, movement.art));
}

/// Moves a shared article in the stock dossier first.
void moveCentrally(Context& ctx, const StockMovement& movement)
{
    // The pointer may be null, and then there is no dossier to move. The second warehouse's own
    // figures do not pass through here; the parts that UpdVrr2() hands to moveParts() do.
    if (ctx.centralStock)
        ctx.centralStock->move(movement);
}

// The customer code doubles as a marker here. Code that treats it as a customer has to ask this
// first, as the log row and the currency reads do.
bool isReceiptWithoutOrder(const StockMovement& movement)
{
    return movement.klcod == "MAN";
}

/// `received` is what a receipt takes off the quantity on order when it names no ordered quantity.
std::vector<db::Assignment> orderFigures(const StockMovement& movement, const MovementRule& rule,
                                         const Decimal& received)
{
    Decimal ordered = movement.aantal;
    // A receipt takes off what was ordered, not what came in: with 10 ordered and 8 received,
    // rule.onOrder applies to 10 while the stock changes by 8. Without an order nothing comes off.
    if (movement.vtype == MovementType::A)
        ordered = isReceiptWithoutOrder(movement) ? 0 : movement.aantbes.isZero() ? received : movement.aantbes;

    std::vector<db::Assignment> changes;
    // A change of 0 is left out, so the list can stay empty. The quantity and the part written off
    // have a factor each, so a rule can use one without the other.
    if (const Decimal onOrder = rule.onOrder * ordered + rule.releasedOnOrder * movement.annul; !onOrder.isZero())
        changes.push_back(increase(ar_ilb, onOrder));
    // Here too the factors are separate: a delivery of 5 against a reservation of 3 can release 3
    // and not 5, if the rule counts only `annul`.
    if (const Decimal reserved = rule.reserved * movement.aantal + rule.releasedReserved * movement.annul;
        !reserved.isZero())
        changes.push_back(increase(ar_ibo, reserved));
    return changes;
}

std::vector<db::Assignment> firstWarehouseFigures(const StockMovement& movement, const MovementRule& rule)
{
    std::vector<db::Assignment> changes = orderFigures(movement, rule, movement.aantal);
    // Rounds to the decimals of the stock field before the test, so a change too small for the
    // field leaves the stock out of the update.
    if (const Decimal change = (rule.stock * movement.aantal).rounded(ar_vor.decimals); !change.isZero()) {
        const db::Expr moved = ar_vor + change;
        // The database evaluates this on the stored row. An article with ar_updstock off keeps its
        // stock, though its order figures still change. Otherwise -899,990 less 20 would be
        // -900,010 and becomes 0, while exactly -900,000 stays.
        changes.push_back(assign(ar_vor, iif(ar_updstock, iif(moved < lowestStock, 0, moved), ar_vor)));
    }
    return changes;
}

/// A receipt that is split over both warehouses takes the order off once, with its first part.
std::vector<db::Assignment> secondWarehouseFigures(const StockMovement& movement, const MovementRule& rule)
{
    // The 0 only replaces the received quantity: a receipt that names an ordered quantity still
    // takes that off here. So the caller that splits a receipt must name it with one part at most.
    std::vector<db::Assignment> changes = orderFigures(movement, rule, 0);
    // Neither ar_updstock nor the lower limit plays a part in this warehouse's stock.
    if (const Decimal change = (rule.stock * movement.aantal).rounded(ar_vor2.decimals); !change.isZero())
        changes.push_back(increase(ar_vor2, change));
    return changes;
}

/// Returns the article, unless it is not in the catalogue.
std::optional<db::Row> changeArticle(Context& ctx, const StockMovement& movement,
                                     const std::vector<db::Assignment>& changes)
{
    try {
        auto articles =
            ctx.db.updateAndRead(f_arpx::table, f_arpx::tag::arcod.matches({movement.grc, movement.art}), changes);
        return articles.empty() ? std::nullopt : std::optional(std::move(articles.front()));
    } catch (const db::Error& error) {
        // Only a lock gets the article's name; every other error goes on unchanged.
        if (error.kind() == db::Error::Busy)
            throw inUse(movement);
        throw;
    }
}

/// What both warehouses log. Without an article the row has no key.
db::Row logRow(Context& ctx, const StockMovement& movement, const MovementRule& rule,
               const std::optional<db::Row>& article)
{
    db::Row row(f_bvpx::table);
    row.set(bv_dat, movement.datum.isNull() ? ctx.clock.today() : movement.datum)
        .set(bv_aant, rule.logSign * movement.aantal)
        .set(bv_bew, rule.direction)
        .set(bv_dok, rule.code)
        .set(bv_nrd, movement.document)
        .set(bv_pj, movement.pj)
        .set(bv_akp, movement.akp)
        .set(bv_vkp, movement.vkp)
        .set(bv_lev, movement.levcod)
        .set(bv_klt, isReceiptWithoutOrder(movement) ? QString() : movement.klcod)
        .set(bv_ehc, movement.vkeh);
    if (article) {
        row.set(bv_grc, movement.grc).set(bv_art, movement.art).set(bv_oms, (*article)[ar_omn]);
        // The unit named by the movement goes before the article's own.
        if (row[bv_ehc].isEmpty())
            row.set(bv_ehc, (*article)[ar_nve]);
    }
    return row;
}

/// The currency of a customer or of a supplier, by code.
struct PartyCurrencies {
    // Both functions take a code as the movement has it and give an empty text when the code is
    // unknown.
    std::function<QString(const QString&)> ofCustomer;
    std::function<QString(const QString&)> ofSupplier;
};

/// Without `currencies` the row's currency is left to currencyLookedUpByInsert().
db::Row firstWarehouseLog(Context& ctx, const StockMovement& movement, const MovementRule& rule,
                          const std::optional<db::Row>& article, const PartyCurrencies* currencies)
{
    db::Row row = logRow(ctx, movement, rule, article);
    // With an article the free text goes here and replaces the user's name. Without one it becomes
    // the description below, and the user is logged in any case.
    row.set(bv_inf, article && !movement.par_oms.isEmpty() ? movement.par_oms : ctx.appl.user);
    // For an article moved by a crew, "PL07" becomes crew "07" and the customer is emptied, so
    // that the currency choice below does not take the crew for a customer.
    if (!article)
        row.set(bv_oms, movement.par_oms);
    else if (movement.klcod.startsWith("PL"))
        row.set(bv_klt, {}).set(bv_ploeg, movement.klcod.mid(2));

    if (!currencies)
        return row;
    // Tests the row and not the movement, because the row has already lost "MAN" and, for an
    // article, the crew code. Such a movement falls through to its supplier, if it names one.
    if (!row[bv_klt].isEmpty())
        row.set(bv_munt, currencies->ofCustomer(movement.klcod));
    else if (!row[bv_lev].isEmpty())
        row.set(bv_munt, currencies->ofSupplier(movement.levcod));
    return row;
}

/// The currency of the customer or supplier that the log row names, looked up by the server as the row goes in, so
/// that the insert waits for nothing.
std::vector<db::Assignment> currencyLookedUpByInsert(const db::Row& row, const StockMovement& movement)
{
    // Keeps the order of firstWarehouseLog(), customer before supplier, so that a movement booked
    // alone takes its currency from the same party as one in a batch.
    if (!row[bv_klt].isEmpty())
        return {assign(bv_munt, scalar(db::Query(klpx::tag::code, {movement.klcod}).select({klpx::kl_mnt}).limit(1)))};
    if (!row[bv_lev].isEmpty())
        return {assign(bv_munt, scalar(db::Query(lvpx::tag::code, {movement.levcod}).select({lvpx::lv_mnt}).limit(1)))};
    return {};
}

/// Whether the first warehouse keeps a trace of the movement. Goods that are not in the catalogue leave one only
/// when they are received.
bool logsInFirstWarehouse(const StockMovement& movement, const MovementRule& rule, bool inCatalogue)
{
    // A movement with quantity 0 can still change the order figures through `annul` or `aantbes`,
    // but it leaves no log row.
    return rule.logSign != 0 && !movement.aantal.isZero() && (inCatalogue || movement.vtype == MovementType::A);
}

// Declared ahead because it and moveInFirstWarehouse() call each other: a part can be a
// composition itself.
void moveParts(Context& ctx, const StockMovement& whole, QStringList linksOnPath);

// Books the whole before its parts. An article missing from the catalogue does not end the work:
// its parts still move, and without a composition the hook is still called.
void moveInFirstWarehouse(Context& ctx, const StockMovement& movement, const QStringList& linksOnPath)
{
    const MovementRule rule = firstWarehouseRule(movement.vtype);
    moveCentrally(ctx, movement);
    // With sysvar.updvoor off the call is still made, with no changes, because the article it
    // returns decides whether a log row is written and what it says.
    const std::optional<db::Row> article = changeArticle(
        ctx, movement, ctx.sysvar.updvoor ? firstWarehouseFigures(movement, rule) : std::vector<db::Assignment>());
    if (logsInFirstWarehouse(movement, rule, article.has_value())) {
        const db::Row log = firstWarehouseLog(ctx, movement, rule, article, nullptr);
        ctx.db.insertLater(log, currencyLookedUpByInsert(log, movement));
    }
    moveParts(ctx, movement, linksOnPath);
    // Parts reach this line through their own call, so for a composition the hook runs for the
    // parts at the lowest level and not for the whole.
    if (movement.vlink.trimmed().isEmpty() && ctx.sysvar.magvoor)
        SamUpdVrr(ctx, articleKey(movement.grc, movement.art));
}

// The path is taken by value, so each branch knows only the compositions above it. The same
// composition may then occur twice side by side, but not inside itself.
void moveParts(Context& ctx, const StockMovement& whole, QStringList linksOnPath)
{
    const QString link = whole.vlink.trimmed();
    if (link.isEmpty())
        return;
    // If A contains B and B contains A, the path is A, B when A comes up again, and the recursion
    // stops here instead of running on without end.
    if (linksOnPath.contains(link))
        throw CircularComposition(link);
    linksOnPath << link;

    // Quantities multiply down the levels: 3 of a whole with 2 of a part that itself holds 4 of
    // another move 3 x 2 x 4 = 24 of the last. `annul` is scaled in the same way. `aantbes` is not
    // passed on, so a receipt against an order takes each part's own received quantity off the
    // order.
    for (const db::Row& part : ctx.db.rows(db::Query(f_sarpx::tag::code, {whole.vlink})))
        moveInFirstWarehouse(ctx,
                             {.grc = part[f_sarpx::sar_grc],
                              .art = part[f_sarpx::sar_art],
                              .aantal = whole.aantal * part[f_sarpx::sar_aant],
                              .vtype = whole.vtype,
                              .document = whole.document,
                              .pj = whole.pj,
                              .levcod = whole.levcod,
                              .klcod = whole.klcod,
                              .annul = whole.annul * part[f_sarpx::sar_aant],
                              .vlink = part[f_sarpx::sar_link]},
                             linksOnPath);
}

/// Any of the articles of these keys: group and code.
db::Expr anyArticle(const std::set<std::pair<QString, QString>>& keys)
{
    // Stays none when there are no keys, so callers must bring at least one: articleLock() returns
    // before this, and moveStock() keeps an empty batch away from moveTogether().
    db::Expr any;
    for (const auto& [group, code] : keys) {
        const db::Expr article = ar_grc == group && ar_cod == code;
        any = any.isNone() ? article : any || article;
    }
    return any;
}

/// A key in the form in which the field stores it.
QString storedKey(const db::TextField& field, const QString& key)
{
    // The maps compare texts exactly, so a code from a movement must take the stored form before
    // it is sought among codes read from the database.
    return field.fit(key).text();
}

/// The currencies of the customers and suppliers that the movements name, read with `articles` in one exchange,
/// and the articles that this read locked, by their keys.
std::pair<std::map<std::pair<QString, QString>, db::Row>, PartyCurrencies>
readArticlesAndCurrencies(Context& ctx, std::span<const StockMovement> movements, db::Expr articles)
{
    // Sets, so that a code named by many movements is asked for once.
    std::set<QString> customerCodes;
    std::set<QString> supplierCodes;
    for (const StockMovement& movement : movements) {
        if (!movement.klcod.isEmpty() && !isReceiptWithoutOrder(movement))
            customerCodes.insert(movement.klcod);
        if (!movement.levcod.isEmpty())
            supplierCodes.insert(movement.levcod);
    }
    const std::vector<Value> customers(customerCodes.begin(), customerCodes.end());
    const std::vector<Value> suppliers(supplierCodes.begin(), supplierCodes.end());
    // This read must stay first, since found[0] is taken for the articles below.
    std::vector<db::Query> reads{db::Query(f_arpx::table).where(articles).orderBy(f_arpx::tag::arcod).forUpdate()};
    if (!customers.empty())
        reads.push_back(
            db::Query(klpx::table).where(isIn(klpx::kl_cod, customers)).select({klpx::kl_cod, klpx::kl_mnt}));
    if (!suppliers.empty())
        reads.push_back(
            db::Query(lvpx::table).where(isIn(lvpx::lv_cod, suppliers)).select({lvpx::lv_cod, lvpx::lv_mnt}));
    std::vector<std::vector<db::Record>> found;
    try {
        found = ctx.db.recordsTogether(reads);
    } catch (const db::Error& error) {
        // The read covers all the articles at once, so the first movement's article is named,
        // which need not be the locked one.
        if (error.kind() == db::Error::Busy)
            throw inUse(movements.front());
        throw;
    }

    std::map<std::pair<QString, QString>, db::Row> byKey;
    for (const db::Record& record : found[0]) {
        db::Row article = record.row(f_arpx::table);
        // The key is built as an argument, before emplace() moves the row away.
        byKey.emplace(std::pair{article[ar_grc], article[ar_cod]}, std::move(article));
    }
    const auto currencies = [](const std::vector<db::Record>& records, const db::TextField& code,
                               const db::TextField& currency) {
        // The map is shared because std::function copies what it holds: copies of the returned
        // function use the same map and keep it alive. The field is held by address and must
        // outlive them.
        auto known = std::make_shared<std::map<QString, QString>>();
        for (const db::Record& record : records)
            known->emplace(record[code], record[currency]);
        return [known, field = &code](const QString& party) {
            const auto found = known->find(storedKey(*field, party));
            return found == known->end() ? QString() : found->second;
        };
    };
    // The currency reads were sent only when there were codes, so the suppliers are at 2 after a
    // customer read and at 1 without one. `next` moves on only for a read that was sent, which
    // requires customers to be taken before suppliers, as they were added.
    size_t next = 1;
    PartyCurrencies parties;
    parties.ofCustomer =
        currencies(customers.empty() ? std::vector<db::Record>() : found[next++], klpx::kl_cod, klpx::kl_mnt);
    parties.ofSupplier =
        currencies(suppliers.empty() ? std::vector<db::Record>() : found[next++], lvpx::lv_cod, lvpx::lv_mnt);
    return {std::move(byKey), std::move(parties)};
}

/// Movements of the first warehouse without compositions, in the order of their articles, inside a transaction:
/// one read locks the articles in that order, and their figures and log rows go with the next exchange.
void moveTogether(Context& ctx, std::span<const StockMovement> movements)
{
    std::set<std::pair<QString, QString>> keys;
    // All the central moves are made before the first article is locked here.
    for (const StockMovement& movement : movements) {
        keys.emplace(movement.grc, movement.art);
        moveCentrally(ctx, movement);
    }
    const auto [articles, currencies] = readArticlesAndCurrencies(ctx, movements, anyArticle(keys));

    std::vector<db::Row> log;
    for (const StockMovement& movement : movements) {
        const MovementRule rule = firstWarehouseRule(movement.vtype);
        const auto found = articles.find({storedKey(ar_grc, movement.grc), storedKey(ar_cod, movement.art)});
        // Movements of one article all get the row as it was before the batch. That does no harm
        // to the stock, because firstWarehouseFigures() adds each change to the stored value and
        // takes no figure from this row.
        const std::optional<db::Row> article =
            found == articles.end() ? std::nullopt : std::optional<db::Row>(found->second);
        if (article && ctx.sysvar.updvoor)
            try {
                ctx.db.updateLater(f_arpx::table, f_arpx::tag::arcod.matches({movement.grc, movement.art}),
                                   firstWarehouseFigures(movement, rule));
            } catch (const db::Error& error) {
                // Where the engine locks at the write itself, it writes at once.
                if (error.kind() == db::Error::Busy)
                    throw inUse(movement);
                throw;
            }
        if (logsInFirstWarehouse(movement, rule, article.has_value()))
            log.push_back(firstWarehouseLog(ctx, movement, rule, article, &currencies));
    }
    ctx.db.insertAllLater(log);
    // None of them has a composition.
    if (ctx.sysvar.magvoor)
        for (const StockMovement& movement : movements)
            SamUpdVrr(ctx, articleKey(movement.grc, movement.art));
}

} // namespace

void SamUpdVrr(Context& ctx, const QString& articleKey)
{
    if (ctx.samUpdVrr)
        ctx.samUpdVrr(ctx, articleKey);
}

void UpdVrr(Context& ctx, const StockMovement& movement)
{
    ctx.db.transaction([&] { moveInFirstWarehouse(ctx, movement, {}); });
}

void UpdVrr2(Context& ctx, const StockMovement& movement)
{
    const MovementRule rule = secondWarehouseRule(movement.vtype);
    ctx.db.transaction([&] {
        // The figures change here whatever sysvar.updvoor says; that switch is read for the first
        // warehouse only.
        const std::optional<db::Row> article = changeArticle(ctx, movement, secondWarehouseFigures(movement, rule));
        // The parts move only when the whole is not in the catalogue. An article that is found is
        // booked as itself, even if the movement names a composition.
        if (!article) {
            // The parts of a composition are kept in the first warehouse, and release nothing.
            StockMovement whole = movement;
            whole.annul = 0;
            moveParts(ctx, whole, {});
        } else if (rule.logSign != 0) {
            db::Row row = logRow(ctx, movement, rule, article);
            // Replaces the unit that logRow() took from ar_nve, but never one that the movement
            // names.
            if (movement.vkeh.isEmpty() && (*article)[ar_hoev] && !(*article)[ar_vreh].isEmpty())
                row.set(bv_ehc, (*article)[ar_vreh]);
            ctx.db.insert(row);
        }
    });
}

// UpdVrr() and UpdVrr2() do not look at `mag2`, so a direct call to either ignores it.
void moveStock(Context& ctx, const StockMovement& movement)
{
    (movement.mag2 ? UpdVrr2 : UpdVrr)(ctx, movement);
}

void moveStock(Context& ctx, std::vector<StockMovement> movements)
{
    // Stable, so movements of the same article are booked in the order given. The list is a copy,
    // and the caller's order is left as it was.
    std::ranges::stable_sort(movements, {}, [](const StockMovement& each) { return std::tie(each.grc, each.art); });
    const auto alone = [](const StockMovement& each) { return each.mag2 || !each.vlink.trimmed().isEmpty(); };
    ctx.db.transaction([&] {
        // One movement for the second warehouse or with a composition sends the whole batch one by
        // one, because moveTogether() handles neither. The outer transaction still makes the batch
        // succeed or fail as a whole.
        if (movements.empty() || std::ranges::any_of(movements, alone))
            for (const StockMovement& movement : movements)
                moveStock(ctx, movement);
        else
            moveTogether(ctx, movements);
    });
}

void lockArticles(Context& ctx, std::span<const StockMovement> movements)
{
    const std::optional<db::Query> lock = articleLock(movements);
    if (!lock)
        return;
    try {
        // The records are dropped; the read is made for its locks.
        ctx.db.records(*lock);
    } catch (const db::Error& error) {
        if (error.kind() == db::Error::Busy)
            throw inUse(movements.front());
        throw;
    }
}

std::optional<db::Query> articleLock(std::span<const StockMovement> movements)
{
    std::set<std::pair<QString, QString>> keys;
    // Movements without an article code have nothing to lock and are passed over.
    for (const StockMovement& movement : movements)
        if (!movement.art.isEmpty())
            keys.emplace(movement.grc, movement.art);
    if (keys.empty())
        return std::nullopt;
    return db::Query(f_arpx::table)
        .where(anyArticle(keys))
        .select({db::rowId(f_arpx::table)})
        .orderBy({ar_grc, ar_cod})
        .forUpdate();
}

// Runs `work` from the start at each attempt, so it must not build on anything that a failed
// attempt left in its variables.
bool retryWhileInUse(Context& ctx, const QString& grc, const QString& art, const std::function<void()>& work)
{
    for (;;) {
        try {
            work();
            return true;
        } catch (const db::Error& error) {
            // Inside an outer transaction the error goes up, because repeating only this part
            // would leave the caller's transaction and its locks as they are.
            if (error.kind() != db::Error::Busy || ctx.db.inTransaction())
                throw;
            // ArticleInUse carries the key of the article; the detail of another lock error need
            // not be one, so the article from the arguments is named instead.
            const QString key = dynamic_cast<const ArticleInUse*>(&error) ? error.detail() : articleKey(grc, art);
            if (!ctx.prompt.ask("Artikel " + key + " in gebruik, Opnieuw proberen ?"))
                return false;
        }
    }
}

} // namespace orbelin
