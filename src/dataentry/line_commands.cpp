// The commands of KivPageControl: adding, deleting and moving between lines.

#include "core/prompt.h"
#include "core/translation.h"
#include "dataentry/line_engine.h"
#include "platform/db/database.h"

namespace orbelin {
namespace {

constexpr int codeStep = 20;
constexpr int codeDigits = 6;
constexpr int highestCode = 999'999;

} // namespace

bool KivPageControl::allows(LineCommand command) const
{
    switch (command) {
    case LineCommand::New:
    case LineCommand::ReEnter:
        return settings.allownew;
    case LineCommand::Insert:
        return settings.allowinsert;
    case LineCommand::Delete:
        return settings.allowdelete;
    case LineCommand::Save:
        return settings.allowsave;
    case LineCommand::Up:
        return settings.allowup;
    case LineCommand::Down:
        return settings.allowdown;
    }
    return false;
}

void KivPageControl::run(LineCommand command)
{
    switch (command) {
    case LineCommand::New:
        New();
        break;
    case LineCommand::Insert:
        Insert();
        break;
    case LineCommand::Delete:
        Delete();
        break;
    case LineCommand::Save:
        Save();
        break;
    case LineCommand::Up:
        Up();
        break;
    case LineCommand::Down:
        Down();
        break;
    case LineCommand::ReEnter:
        ReEnter();
        break;
    }
}

bool KivPageControl::writePendingEdit()
{
    if (m_view && !m_view->writebuffer())
        return false;
    commit();
    return true;
}

bool KivPageControl::Save()
{
    return writePendingEdit();
}

bool KivPageControl::goTo(int index)
{
    if (index < 0 || index >= count())
        return false;
    if (index == m_index)
        return true;
    if (!writePendingEdit())
        return false;
    settleTotals();
    setIndex(index);
    announce();
    return true;
}

bool KivPageControl::Up()
{
    if (!goTo(m_index - 1))
        return false;
    if (m_view)
        m_view->setfocus(LineCommand::Up);
    return true;
}

bool KivPageControl::Down()
{
    if (hooks.down_before && !hooks.down_before())
        return false;
    if (m_index == count() - 1) {
        if (!settings.allownew || !New())
            return false;
    } else if (!goTo(m_index + 1)) {
        return false;
    } else if (m_view) {
        m_view->setfocus(LineCommand::Down);
    }
    if (hooks.down_after)
        hooks.down_after();
    return true;
}

int KivPageControl::numberAt(int index) const
{
    return at(index)[*settings.detail].toInt();
}

int KivPageControl::nextNumber() const
{
    if (!settings.detail || isEmpty())
        return codeStep;
    const int afterLast = numberAt(count() - 1) + codeStep;
    const bool showsAllSections = settings.rubriekcode && m_viewparrubriek.isEmpty();
    if (settings.order.empty() && !showsAllSections)
        return afterLast;

    int highest = 0;
    bool taken = false;
    for (int index = 0; index < count(); ++index) {
        highest = std::max(highest, numberAt(index));
        taken = taken || numberAt(index) == afterLast;
    }
    return settings.ordered && !taken ? afterLast : highest + codeStep;
}

/// Halfway between the current line and the one before it. Lines are never renumbered to make room.
std::optional<int> KivPageControl::numberBeforeCurrent() const
{
    if (!settings.detail || isEmpty())
        return std::nullopt;
    const int previous = m_index > 0 ? numberAt(m_index - 1) : 0;
    const int number = (previous + numberAt(m_index)) / 2;
    if (number <= previous)
        return std::nullopt;
    for (int index = 0; !settings.order.empty() && index < count(); ++index) {
        if (numberAt(index) == number)
            return std::nullopt;
    }
    return number;
}

db::Row KivPageControl::startOfNewLine() const
{
    db::Row values(settings.basefile);
    if (isEmpty())
        return values;
    const db::Row& last = at(count() - 1);
    if (settings.copylast)
        return last.duplicate();
    for (const db::AnyField& field : settings.copyfields)
        values.setValue(field, last.value(field));
    return values;
}

void KivPageControl::giveKeys(db::Row& line, int number) const
{
    for (size_t step = 0; m_viewpar1 && step < settings.hoofd.size(); ++step)
        line.setValue(settings.hoofd[step], m_viewpar1->at(step));
    if (!m_viewparrubriek.isEmpty())
        line.set(*settings.rubriekcode, m_viewparrubriek);
    if (settings.detail)
        line.set(*settings.detail, QString::number(number).rightJustified(codeDigits, '0'));
    if (hooks.setkey)
        hooks.setkey(line);
}

bool KivPageControl::append(db::Row values, LineOrigin origin)
{
    requery();
    if (!masterKey())
        return false;
    const int number = nextNumber();
    if (number > highestCode) {
        m_ctx.prompt.tell("Er kan geen lijn meer worden toegevoegd: de hoogste lijncode is bereikt.");
        return false;
    }
    giveKeys(values, number);
    return addLine(std::move(values), origin, count());
}

bool KivPageControl::insertBefore(db::Row values, LineOrigin origin)
{
    const std::optional<int> number = numberBeforeCurrent();
    if (!number)
        return false;
    m_sqlupdateinserted = true;
    giveKeys(values, *number);
    return addLine(std::move(values), origin, m_index);
}

bool KivPageControl::addLine(db::Row values, LineOrigin origin, int position, bool pasted)
{
    values = values.duplicate();
    const bool held = !pasted && isLive() && settings.holdnewline && origin == LineOrigin::Added && position == count();
    const auto store = [&] {
        commit();
        if (held)
            return true;
        if (isEmpty() && hooks.hoofddetail)
            hooks.hoofddetail();
        if (isLive() && settings.detail && position == count())
            insertUnderFreeCode(values);
        else if (isLive())
            insertStored(values);
        if (pasted && hooks.updpaste)
            hooks.updpaste(values);
        return true;
    };
    if (!(isLive() || pasted ? write(store) : store()))
        return false;
    // A held line counts as changed only once something is entered in it.
    if (origin == LineOrigin::Posted || held)
        values.forgetChanges();

    settleTotals();
    for (Total& total : m_totals)
        total.sum += total.amount(values);
    m_lines.insert(m_lines.begin() + position, {std::move(values), origin, m_nextSequence++});
    setIndex(position);
    announce();
    return true;
}

/// Other users add lines to the same table, so the code that the lines on screen propose is checked in the
/// transaction of the insert: it goes above the highest code that is stored for the master, and when another user took
/// that one meanwhile, the next free one is taken.
void KivPageControl::insertUnderFreeCode(db::Row& line)
{
    const db::TextField& code = *settings.detail;
    const auto codeOf = [](int number) { return QString::number(number).rightJustified(codeDigits, '0'); };
    int number = line[code].toInt();
    if (!settings.ordered) {
        const db::Expr ofThisMaster = m_viewpar1 ? ofMaster(*m_viewpar1) : db::Expr();
        // Mostly the proposed code is free and above the stored ones, which the insert itself can check: codes of one
        // length sort as their numbers do.
        if (number >= codeStep && number <= highestCode) {
            line.set(code, codeOf(number));
            const db::Expr inTheWay = ofThisMaster && code >= codeOf(number - codeStep + 1);
            if (m_ctx.db.insertIfAbsent(line, !db::exists(db::Query(settings.basefile).where(inTheWay)))) {
                m_before.try_emplace(line.id(), std::nullopt);
                return;
            }
        }
        const Value highest =
            m_ctx.db.value(db::Query(settings.basefile).where(ofThisMaster).select({db::maximum(code)}));
        number = std::max(number, highest.toString().toInt() + codeStep);
    }
    for (;; number += codeStep) {
        if (number > highestCode)
            throw WriteRefused("Er kan geen lijn meer worden toegevoegd: de hoogste lijncode is bereikt.");
        line.set(code, codeOf(number));
        if (m_ctx.db.insertIfAbsent(line)) {
            m_before.try_emplace(line.id(), std::nullopt);
            return;
        }
    }
}

bool KivPageControl::New()
{
    if (m_view && !m_view->writebuffer())
        return false;
    if (hooks.new_before && !hooks.new_before(LineCommand::New))
        return false;
    loaddata(false);
    return append(startOfNewLine()) && finishAdding(LineCommand::New);
}

bool KivPageControl::Insert()
{
    if (m_view && !m_view->writebuffer())
        return false;
    if (hooks.new_before && !hooks.new_before(LineCommand::Insert))
        return false;
    return insertBefore(db::Row(settings.basefile)) && finishAdding(LineCommand::Insert);
}

bool KivPageControl::finishAdding(LineCommand command)
{
    if (m_view)
        m_view->setfocus(command);
    if (hooks.new_after)
        hooks.new_after();
    return true;
}

bool KivPageControl::Delete(bool quiet)
{
    if (isEmpty() || (!quiet && !mayDelete()))
        return false;
    const bool withoutStock = leavesStock(quiet);
    const db::Row deleted = line();
    const bool written = write([&] {
        writeDeletion(deleted);
        return true;
    });
    if (!written)
        return false;

    takeOutCurrent(withoutStock);
    if (settings.detail && hooks.afterdelete)
        hooks.afterdelete(deleted[*settings.detail]);
    announce();
    return true;
}

bool KivPageControl::mayDelete()
{
    const QString question = translated(m_ctx, "_SYSTEEM.Wilt u zeker dit record schrappen");
    if (!m_ctx.prompt.ask(question.isEmpty() ? "Wilt u zeker deze detaillijn schrappen" : question))
        return false;
    const int index = m_index;
    const bool allowed = !hooks.delete_before || hooks.delete_before(db::Row(line()));
    return goTo(index) && allowed;
}

bool KivPageControl::leavesStock(bool quiet)
{
    const LineOrigin origin = m_lines[m_index].origin;
    const bool movedStock = origin == LineOrigin::Loaded || origin == LineOrigin::Posted;
    if (!m_master || !m_master->voorraaddelupd || !settings.updatefield || !movedStock)
        return false;
    if (line()[*settings.updatefield].isZero())
        return false;
    return quiet || !m_ctx.prompt.ask("Wenst u de goederen terug in voorraad te brengen");
}

void KivPageControl::writeDeletion(const db::Row& line)
{
    upd_delete_hist(m_ctx, settings.delete_hist, masterText(), line);
    if (hooks.upddel)
        hooks.upddel(line);
    if (isLive() && line.isStored())
        removeStored(line);
}

void KivPageControl::takeOutCurrent(bool leavesStock)
{
    for (Total& total : m_totals)
        total.sum -= total.ofCurrent;
    DetailLine line = std::move(m_lines[m_index]);
    m_lines.erase(m_lines.begin() + m_index);
    if (settings.storage == LineStorage::Offline) {
        line.deleted = true;
        line.leavesStock = leavesStock;
        m_deleted.push_back(std::move(line));
    }
    setIndex(m_index);
}

bool KivPageControl::ReEnter()
{
    if (!settings.detail || isEmpty() || (m_view && !m_view->writebuffer()))
        return false;
    const db::Row old = line();
    db::Row fresh(settings.basefile);
    if (settings.rubriekcode)
        fresh.set(*settings.rubriekcode, old[*settings.rubriekcode]);
    giveKeys(fresh, numberAt(m_index));
    const bool written = write([&] {
        writeDeletion(old);
        if (isLive())
            insertStored(fresh);
        return true;
    });
    if (!written)
        return false;

    const int position = m_index;
    takeOutCurrent(false);
    m_lines.insert(m_lines.begin() + position, {std::move(fresh), LineOrigin::Added, m_nextSequence++});
    m_index = position;
    recountTotals();
    announce();
    if (m_view)
        m_view->setfocus(LineCommand::ReEnter);
    return true;
}

} // namespace orbelin
