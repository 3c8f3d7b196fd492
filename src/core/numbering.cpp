/*
 * Hands out numbers per code from one table, where a master row keeps the last number and other
 * rows keep freed ones. NieuwNummer prefers a freed number and raises the counter only when there
 * is none. Drawing runs in a transaction that locks the master row, so that users drawing for the
 * same code wait for each other.
 */
#include "core/numbering.h"

#include "core/keyed_rows.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "schema/nrpx.h"

namespace orbelin {

using namespace nrpx;

namespace {

constexpr int lineCodeStep = 20;
constexpr int lineCodeWidth = 6;

db::Row lockCounter(Context& ctx, const QString& code)
{
    return lockOrInsert(ctx.db, tag::master, db::Row(table).set(nr_cod, code).set(nr_master, true));
}

// Fits the code as the field would store it, so that a code cut on storage still matches.
db::Expr isOfCode(const QString& code)
{
    return nr_cod == nr_cod.fit(code);
}

} // namespace

qint64 NieuwNummer(Context& ctx, const QString& code)
{
    return ctx.db.transaction([&] {
        // The counter is locked before its freed numbers are read: on a server in one exchange, when it exists.
        const db::Query freedNumbers = db::Query(table).where(isOfCode(code) && !nr_master).limit(1);
        const std::vector<std::vector<db::Record>> found = ctx.db.recordsTogether(
            std::vector{db::Query(tag::master, {nr_cod.fit(code)}).limit(1).forUpdate(), freedNumbers});
        std::optional<db::Row> freed;
        std::optional<db::Row> counter;
        // Without a master row the first query locked nothing, so the freed numbers are read again
        // once the new counter is locked.
        if (found[0].empty()) {
            counter = lockCounter(ctx, code);
            freed = ctx.db.first(freedNumbers);
        } else {
            counter = found[0].front().row(table);
            if (!found[1].empty())
                freed = found[1].front().row(table);
        }
        // With the counter at 41 and 17 freed, this draw gives 17 and leaves the counter alone;
        // the next gives 42 if nothing else is free.
        if (freed) {
            ctx.db.remove(*freed);
            return (*freed)[nr_laatste].toInt();
        }
        // The locked counter cannot be gone; its new number travels with the next statement.
        const qint64 number = (*counter)[nr_laatste].toInt() + 1;
        ctx.db.updateLater(table, rowId(table) == counter->id(), {assign(nr_laatste, nr_laatste.fit(Decimal(number)))});
        return number;
    });
}

// Takes a number back only while it is still the last: at 42, returning 42 leaves 41, while
// returning 40 changes nothing.
void NieuwReturn(Context& ctx, const QString& code, qint64 number)
{
    if (number > 0)
        ctx.db.update(table, isOfCode(code) && nr_master && nr_laatste == number, {increase(nr_laatste, -1)});
}

void RegisterKey(Context& ctx, const QString& code, qint64 number)
{
    ctx.db.transaction([&] { ctx.db.save(lockCounter(ctx, code).set(nr_laatste, number)); });
}

void DeleteKey(Context& ctx, const QString& code, qint64 number)
{
    ctx.db.insert(db::Row(table).set(nr_cod, code).set(nr_laatste, number));
}

// Removes the freed numbers along with the counter.
void ResetNummer(Context& ctx, const QString& code)
{
    ctx.db.remove(table, isOfCode(code));
}

QString drawUnusedNumber(Context& ctx, const QString& code, int width, const std::function<bool(const QString&)>& inUse)
{
    return ctx.db.transaction([&] {
        QString number;
        do {
            // Numbers found in use are passed over, not given back. One with more digits than
            // width is not cut.
            number = QString::number(NieuwNummer(ctx, code)).rightJustified(width, u'0');
        } while (inUse(number));
        return number;
    });
}

db::Row counterRow(Context& ctx, const QString& code)
{
    // An existing counter is read without a lock.
    if (std::optional<db::Row> counter = ctx.db.find(tag::master, {code}))
        return std::move(*counter);
    return ctx.db.transaction([&] { return lockCounter(ctx, code); });
}

void setLastNumber(Context& ctx, const QString& code, const Decimal& last)
{
    // Changes nothing when the code has no counter yet.
    ctx.db.update(table, tag::master.matches({code}), {assign(nr_laatste, last)});
}

QString newDetail(Context& ctx, const db::Tag& tag, const QString& key)
{
    db::Key owner = tag.keyFromText(key);
    // Drops the line code, the tag's last key, to leave the owner whose lines are searched. If the
    // highest line code is 40, the new one is made from 60, which leaves room to insert lines
    // between.
    owner.resize(tag.keys.size() - 1);
    const db::Expr& lineCode = tag.keys.back().expr;
    const Value last = ctx.db.value(db::Query(*tag.table).where(tag.matches(owner)).select({maximum(lineCode)}));
    return NullLead(xVAL(last.text()) + lineCodeStep, lineCodeWidth);
}

} // namespace orbelin
