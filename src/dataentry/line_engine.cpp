// Loading, sections, totals and storing. The user's commands are in line_commands.cpp.

#include "dataentry/line_engine.h"

#include "core/diagnostics.h"
#include "core/prompt.h"
#include "platform/db/database.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

namespace orbelin {
namespace {

// Holds the lines of one master in memory, split into those of the chosen section and the rest,
// and moves them to and from the database. loaddata() reads or re-divides them, distribute() fills
// both lists and picks the current line, and storeview() writes an offline copy back. Live lines
// are stored one by one through commit() and change(), while m_before remembers their earlier
// state for putBackStored(). The sums follow the current line by difference, so its edits are
// settled before m_index moves, or everything is recounted afterwards.
bool precedes(const db::Order& order, const db::Row& a, const db::Row& b)
{
    for (const db::OrderKey& step : order) {
        const auto comparison = step.expr.evaluate(a) <=> step.expr.evaluate(b);
        if (comparison != 0)
            return step.descending ? comparison > 0 : comparison < 0;
    }
    // Rows that are equal on every step do not precede each other, which the sort needs for a
    // consistent order.
    return false;
}

/// The seconds since the last time that this was asked.
QString lap(QElapsedTimer& timer)
{
    const Decimal seconds = Decimal::fromUnits(timer.nsecsElapsed(), 9);
    timer.start();
    return seconds.toString(4);
}

} // namespace

// m_blank is built from the settings member, because lineSettings has already been moved from by
// then.
KivPageControl::KivPageControl(Context& ctx, LineSettings lineSettings, const MasterState* master)
    : settings(std::move(lineSettings)), m_ctx(ctx), m_master(master), m_blank(settings.basefile)
{
}

db::Row& KivPageControl::line()
{
    if (m_index >= 0)
        return m_lines[m_index].row;
    // The blank row is shared by all callers, so whatever an earlier one wrote into it is dropped
    // first.
    m_blank.revert();
    return m_blank;
}

int KivPageControl::indexOf(const db::Expr& condition) const
{
    const auto found =
        std::ranges::find_if(m_lines, [&](const DetailLine& line) { return condition.holdsFor(line.row); });
    return found == m_lines.end() ? -1 : static_cast<int>(found - m_lines.begin());
}

std::vector<db::Row> KivPageControl::allLines() const
{
    std::vector<db::Row> rows;
    for (DetailLine& line : linesOfAllSections())
        rows.push_back(std::move(line.row));
    return rows;
}

std::vector<DetailLine> KivPageControl::linesOfAllSections() const
{
    std::vector<DetailLine> lines = m_otherSections;
    lines.insert(lines.end(), m_lines.begin(), m_lines.end());
    if (!m_otherSections.empty()) {
        const db::Order order = lineOrder();
        // The sort is stable: where the order finds two lines equal, one from another section
        // stays before one that is shown.
        std::ranges::stable_sort(lines, [&](const auto& a, const auto& b) { return precedes(order, a.row, b.row); });
    }
    return lines;
}

std::function<Decimal()> KivPageControl::runningTotal(std::function<Decimal(const db::Row&)> amount)
{
    m_totals.push_back({std::move(amount), {}, {}});
    recountTotals();
    // The function keeps a position, since a later push_back may move the totals in memory. It
    // also holds this engine, which must outlive it. With a sum of 100 in which the current line
    // counts for 30, an edit to 45 gives 100 - 30 + 45 = 115.
    return [this, position = m_totals.size() - 1] {
        const Total& total = m_totals[position];
        return m_index < 0 ? total.sum : total.sum - total.ofCurrent + total.amount(at(m_index));
    };
}

void KivPageControl::recountTotals()
{
    for (Total& total : m_totals) {
        total.sum = 0;
        for (const DetailLine& line : m_lines)
            total.sum += total.amount(line.row);
        total.ofCurrent = m_index < 0 ? Decimal() : total.amount(at(m_index));
    }
}

/// Takes the edits of the current line into the sums.
void KivPageControl::settleTotals()
{
    // Must run while m_index still points at the edited line, because ofCurrent belongs to that
    // line. If it counted for 30 and now gives 45, the sum rises by 15 and ofCurrent becomes 45.
    for (Total& total : m_totals) {
        const Decimal now = m_index < 0 ? Decimal() : total.amount(at(m_index));
        total.sum += now - total.ofCurrent;
        total.ofCurrent = now;
    }
}

/// The line at `index` must be in the sums as it is.
void KivPageControl::setIndex(int index)
{
    // The upper bound is applied last, so that an empty list gives -1: index 0 with no lines
    // becomes min(0, -1). Index 5 of three lines becomes 2.
    m_index = std::min(std::max(index, 0), count() - 1);
    for (Total& total : m_totals)
        total.ofCurrent = m_index < 0 ? Decimal() : total.amount(at(m_index));
}

void KivPageControl::announce()
{
    if (hooks.changeline)
        hooks.changeline();
    if (m_view)
        m_view->showLines();
}

// An empty key means that the lines hang under no master at all; nullopt means that there should
// be one but it is being searched for or its key is incomplete. Callers must keep the two apart.
std::optional<db::Key> KivPageControl::masterKey() const
{
    if (settings.hoofd.empty())
        return db::Key();
    db::Key key = settings.masterfield();
    if ((m_master && m_master->setfilter) || key.empty() || std::ranges::any_of(key, &Value::isEmpty))
        return std::nullopt;
    return key;
}

db::Expr KivPageControl::ofMaster(const db::Key& key) const
{
    db::Expr condition;
    for (size_t step = 0; step < settings.hoofd.size(); ++step)
        condition = condition && db::Expr(settings.hoofd[step].get()) == key.at(step);
    return condition;
}

// The section comes first and the line code last, so the code only decides between lines that the
// configured order leaves equal.
db::Order KivPageControl::lineOrder() const
{
    db::Order order = settings.order;
    if (settings.rubriekcode)
        order.insert(order.begin(), *settings.rubriekcode);
    if (settings.detail)
        order.push_back(*settings.detail);
    return order;
}

void KivPageControl::requery(bool force)
{
    if (!m_master && !masterKey())
        m_ctx.prompt.tell("Offertenr staat leeg");
    else
        loaddata(force);
}

void KivPageControl::loaddata(bool force)
{
    // Hooks and the view run during a load and may ask for a requery themselves; such a nested
    // call ends here.
    if (m_requerying)
        return;
    const QScopedValueRollback requerying(m_requerying, true);
    const std::optional<db::Key> key = masterKey();
    if (!key) {
        // The exchange makes the list empty once, when the master disappears; later calls find
        // m_viewpar1 already unset and leave the lines alone.
        if (std::exchange(m_viewpar1, std::nullopt))
            assign({});
    } else if (settings.storage == LineStorage::Memory || (key == m_viewpar1 && !force)) {
        requeryrubriek();
    } else {
        // Without force this point is reached only for another master, so a pending live edit is
        // stored before its line is replaced. With force it is dropped.
        if (!force)
            commit();
        load(*key, key != m_viewpar1);
    }
}

// All rows are read before m_lines, m_viewpar1 or m_deleted is touched, so a read that throws
// leaves the old lines in place.
void KivPageControl::load(const db::Key& key, bool otherMaster)
{
    QElapsedTimer timer;
    timer.start();
    const db::Query query = db::Query(settings.basefile).where(ofMaster(key)).orderBy(lineOrder());
    const QString before = lap(timer);
    std::vector<DetailLine> lines;
    for (db::Row& row : m_ctx.db.rows(query))
        lines.push_back({std::move(row), LineOrigin::Loaded, m_nextSequence++});
    const QString reading = lap(timer);

    // A reload of the same master keeps the position; for another one, -1 lets distribute() choose
    // the first or last line.
    const int previous = otherMaster ? -1 : m_index;
    if (otherMaster)
        keepStored();
    m_viewpar1 = key;
    m_deleted.clear();
    m_sqlupdateinserted = false;
    distribute(std::move(lines), previous);
    if (hooks.afterrequery)
        hooks.afterrequery();
    announce();
    DSP_Debug(m_ctx, QString("Before requery : %1\nRequery\t\t  : %2 key : %3\nAfterRequery   : %4")
                         .arg(before, reading, masterText(), lap(timer)));
}

QString KivPageControl::masterText() const
{
    QString text;
    for (const Value& step : m_viewpar1.value_or(db::Key()))
        text += step.toString();
    return text;
}

void KivPageControl::assign(std::vector<db::Row> rows)
{
    std::vector<DetailLine> lines;
    for (db::Row& row : rows)
        lines.push_back({std::move(row), LineOrigin::Added, m_nextSequence++});
    m_deleted.clear();
    distribute(std::move(lines), -1);
    announce();
}

/// Shows the lines of the chosen section and puts the others aside.
void KivPageControl::distribute(std::vector<DetailLine> lines, int current)
{
    // The section is remembered as it was used here, so that requeryrubriek() can tell whether the
    // choice has changed since.
    m_viewparrubriek = settings.rubriek ? settings.rubriek() : QString();
    m_lines.clear();
    m_otherSections.clear();
    for (DetailLine& line : lines) {
        const bool shown = m_viewparrubriek.isEmpty() || line.row[*settings.rubriekcode] == m_viewparrubriek;
        (shown ? m_lines : m_otherSections).push_back(std::move(line));
    }
    if (current < 0 || current >= count())
        current = settings.requery_gobottom ? count() - 1 : 0;
    // With no lines, count() - 1 is -1 and that becomes the index, whichever end was preferred.
    m_index = std::min(current, count() - 1);
    recountTotals();
}

void KivPageControl::requeryrubriek(bool force)
{
    if (!settings.rubriek || (!force && settings.rubriek() == m_viewparrubriek))
        return;
    // The edit is stored first, while m_index still points at its line; the division that follows
    // picks a new current line.
    commit();
    distribute(linesOfAllSections(), -1);
    announce();
}

void KivPageControl::commit()
{
    // This does not go through write(), so a refusal is not told here but passes to the caller.
    if (isLive() && m_index >= 0 && line().isChanged())
        storeLive(line());
}

/// Stores the current live line, from `row`; one that was held back goes in as a new line, the master's first one
/// marking the master.
void KivPageControl::storeLive(db::Row& row)
{
    if (row.isStored()) {
        saveStored(row);
        return;
    }
    const bool first = std::ranges::none_of(m_lines, [](const DetailLine& other) { return other.row.isStored(); });
    if (first && hooks.hoofddetail)
        hooks.hoofddetail();
    // The place is judged by m_index and not by the row, since change() hands in a copy that is
    // not in m_lines.
    if (settings.detail && m_index == count() - 1)
        insertUnderFreeCode(row);
    else
        insertStored(row);
}

void KivPageControl::rememberBefore(const db::Row& row)
{
    // Only the first write of a line is remembered; a second one would replace the state to return
    // to with one that this engine wrote itself.
    if (!row.isStored() || m_before.contains(row.id()))
        return;
    db::Row before = row;
    // Reverting the copy removes the unsaved edits from it, while the row that is about to be
    // written keeps them.
    before.revert();
    m_before.emplace(row.id(), std::move(before));
}

void KivPageControl::insertStored(db::Row& row)
{
    m_ctx.db.insert(row);
    // The id is read after the insert, and the empty entry marks the line as one to be discarded
    // by putBackStored().
    m_before.try_emplace(row.id(), std::nullopt);
}

void KivPageControl::saveStored(db::Row& row)
{
    rememberBefore(row);
    m_ctx.db.saveLater(row);
}

void KivPageControl::removeStored(const db::Row& row)
{
    rememberBefore(row);
    m_ctx.db.remove(row);
}

void KivPageControl::putBackStored()
{
    const db::Table& table = settings.basefile;
    // The added lines go first, and leave no trace: one may hold the code of a line that was deleted.
    for (const auto& [id, before] : m_before) {
        if (!before)
            m_ctx.db.discard(table, rowId(table) == id);
    }
    for (const auto& [id, before] : m_before) {
        if (!before)
            continue;
        // A line that still exists gets its old values, a deleted one is recalled first, and one
        // that cannot be recalled is inserted again as a duplicate. These writes go straight to
        // the database and not through saveStored() or insertStored(), which would change m_before
        // during the loop.
        std::optional<db::Row> now = m_ctx.db.find(table, id);
        if (!now && m_ctx.db.recall(table, id))
            now = m_ctx.db.find(table, id);
        if (now) {
            now->assignFrom(*before);
            m_ctx.db.save(*now);
        } else {
            db::Row again = before->duplicate();
            m_ctx.db.insert(again);
        }
    }
    // The remembered rows go only after the commit, so that a transaction that is rolled back can
    // still be tried again.
    m_ctx.db.afterCommit([this] { m_before.clear(); });
}

/// Runs `work` as a transaction that can be refused.
bool KivPageControl::write(const std::function<bool()>& work)
{
    try {
        return m_ctx.db.attempt(work);
    } catch (const WriteRefused& refusal) {
        // Only a refusal is caught here; any other exception goes on to the caller. A refusal
        // without a message gives false in silence.
        if (!refusal.message().isEmpty())
            m_ctx.prompt.tell(refusal.message());
        return false;
    }
}

bool KivPageControl::change(const std::function<bool(db::Row&)>& work, const std::function<void(const db::Row&)>& then)
{
    if (m_index < 0)
        return false;
    db::Row changed = line();
    const bool done = write([&] {
        // The copy is taken afresh, so that work starts from the unchanged line even if the
        // transaction body runs again.
        changed = line();
        if (!work(changed))
            return false;
        if (isLive())
            storeLive(changed);
        if (then)
            then(changed);
        return true;
    });
    // No recount is needed here: ofCurrent still holds the old amount, and the difference is taken
    // when the sums are read or settled.
    if (done)
        line() = std::move(changed);
    return done;
}

bool KivPageControl::changeAll(const std::function<bool(db::Row&)>& work)
{
    std::vector<DetailLine> changed;
    const bool done = write([&] {
        changed = m_lines;
        for (DetailLine& line : changed) {
            if (!work(line.row))
                return false;
            if (isLive())
                saveStored(line.row);
        }
        return true;
    });
    if (!done)
        return false;
    m_lines = std::move(changed);
    // Every line may have changed, so the difference of the current line alone would not correct
    // the sums.
    recountTotals();
    announce();
    return true;
}

void KivPageControl::storeview(bool noUpdate)
{
    const std::optional<db::Key> key = masterKey();
    if (isLive()) {
        commit();
        dropBlankLastLine();
    }
    // Only an offline copy has anything left to write: live lines were stored above, and memory
    // lines have no stored rows.
    if (settings.storage != LineStorage::Offline || !key)
        return;
    // Lines that were not loaded for this master have no changes; writing them would replace its stored lines.
    if (key != m_viewpar1)
        return;

    const QScopedValueRollback saving(m_saving, true);
    m_ctx.db.transaction([&] {
        std::vector<DetailLine> lines = linesOfAllSections();
        // Deleted lines are no longer in either list, so they are added here for the write-back to
        // see them.
        lines.insert(lines.end(), m_deleted.begin(), m_deleted.end());
        LineWriteBack writeBack(m_ctx, settings, hooks, ofMaster(*key));
        auto stored = writeBack.store(std::move(lines), {.noUpdate = noUpdate, .wholeLines = m_sqlupdateinserted});
        // The lists and flags change only once the transaction has committed; if it fails, the
        // deleted lines are still known for a next attempt.
        m_ctx.db.afterCommit([this, stored = std::move(stored)]() mutable {
            m_deleted.clear();
            m_sqlupdateinserted = false;
            distribute(std::move(stored), m_index);
            announce();
        });
    });
}

/// A live line set stores a new line as soon as it is added; one left blank at the end, such as the line that moving
/// past the last field opens, is taken out again when the document is saved, as the write-back does for a copy.
void KivPageControl::dropBlankLastLine()
{
    if (settings.lastlinefilter.isNone() || isEmpty() || m_lines.back().origin != LineOrigin::Added)
        return;
    const db::Row& last = m_lines.back().row;
    if (!settings.lastlinefilter.holdsFor(last))
        return;
    const db::Row blank = last;
    // If the removal is refused, the line stays in the list too, so that the list and the table
    // agree.
    if (blank.isStored() && !write([&] {
            removeStored(blank);
            return true;
        }))
        return;
    m_lines.pop_back();
    // When the removed line was the current one, the line before it takes over: index 2 of three
    // lines becomes 1.
    setIndex(std::min(m_index, count() - 1));
    recountTotals();
    announce();
}

void KivPageControl::deleteall(bool noUpdate)
{
    const std::optional<db::Key> key = masterKey();
    if (!key)
        return;
    const QScopedValueRollback saving(m_saving, true);
    m_ctx.db.transaction([&] {
        if (settings.storage != LineStorage::Memory)
            LineWriteBack(m_ctx, settings, hooks, ofMaster(*key)).removeAll(noUpdate);
        // The list is emptied after the commit, so a failed delete leaves the lines on the screen.
        m_ctx.db.afterCommit([this] { assign({}); });
    });
}

void KivPageControl::upddeleteall()
{
    if (!settings.updatefield || !hooks.updatefieldproc)
        return;
    // The sign is turned because the hook receives a change in quantity: a line of 5 is passed as
    // -5.
    for (const db::Row& line : allLines())
        hooks.updatefieldproc(-line[*settings.updatefield], line);
}

} // namespace orbelin
