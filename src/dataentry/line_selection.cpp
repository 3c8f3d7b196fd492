// The operations of KivPageControl on the lines selected in a list: the line buffer, the clipboard, the bulk update
// and the bulk delete.

#include "core/appl.h"
#include "core/prompt.h"
#include "dataentry/line_engine.h"
#include "platform/db/table.h"

#include <set>

namespace orbelin {
namespace {

// Works on the lines that are marked as selected: copies them to a buffer or clipboard entry,
// pastes such records as new lines, and updates or deletes in bulk. Each operation first writes
// the pending edit, so that it sees what the user typed. forSelected() makes each selected line
// current in turn, which lets the callbacks use the same change() and line() as single-line
// commands. Pastes check that codes are free for the whole set before addPasted() adds the first
// line.
constexpr int codeStep = 20;
// hasRoomAtEnd() still accepts this code itself for the last pasted line.
constexpr int highestCode = 999'999;

QString linesText(int lines)
{
    return lines == 1 ? QStringLiteral("1 lijn") : QString("%1 lijnen").arg(lines);
}

} // namespace

void KivPageControl::select(int index, bool on)
{
    if (index >= 0 && index < count())
        m_lines[index].selected = on;
}

int KivPageControl::selectedCount() const
{
    return static_cast<int>(std::ranges::count_if(m_lines, &DetailLine::selected));
}

void KivPageControl::forSelected(const std::function<bool(int index)>& visit)
{
    const int current = m_index;
    // The current line is remembered by its sequence, as its index shifts when lines above it are
    // deleted.
    const int currentSequence = current >= 0 ? m_lines[current].sequence : -1;
    for (int index = 0; index < count();) {
        if (!m_lines[index].selected) {
            ++index;
            continue;
        }
        // The edits of the line being left must reach the sums before setIndex() overwrites what
        // that line counted for.
        settleTotals();
        setIndex(index);
        const int before = count();
        if (!visit(index) && count() == before)
            break;
        if (count() == before)
            ++index;
    }
    settleTotals();
    const auto found = std::ranges::find(m_lines, currentSequence, &DetailLine::sequence);
    // If the current line was itself deleted, its old index is used and setIndex() keeps it within
    // the list: 4 becomes 2 when three lines are left.
    setIndex(found != m_lines.end() ? static_cast<int>(found - m_lines.begin()) : current);
    announce();
}

bool KivPageControl::copyline()
{
    if (!writePendingEdit())
        return false;
    LineBuffer& buffer = *dataobject;
    // The old contents go even when nothing is selected; the buffer then counts 0 records and is
    // still marked as filled.
    buffer = {};
    forSelected([&](int index) {
        if (static_cast<int>(buffer.RecordBuffer.size()) >= settings.maxlinebuffers)
            return false;
        RecordObject& record = buffer.RecordBuffer.emplace_back(RecordObject::of(at(index)));
        if (hooks.bufferupdate) {
            // The hook gets a copy of the line, so it can alter the buffered record but not the
            // line in the list.
            db::Row copied = at(index);
            hooks.bufferupdate(static_cast<int>(buffer.RecordBuffer.size()), true, record, copied);
        }
        m_lines[index].selected = false;
        return true;
    });
    buffer.RecCount = static_cast<int>(buffer.RecordBuffer.size());
    buffer.BufferOk = true;
    return true;
}

bool KivPageControl::copyclipboard(const QString& type)
{
    const QString name = m_view ? m_view->askClipboardName() : QString();
    // The name is asked first, so a cancel leaves neither a written edit nor an empty clipboard
    // entry.
    if (name.isEmpty() || !writePendingEdit())
        return false;
    KivCollection& clipboard = m_ctx.appl.clipboard;
    const int entry = clipboard.createitem(type, name);
    forSelected([&](int index) {
        clipboard.additem(entry, RecordObject::of(at(index)));
        m_lines[index].selected = false;
        return true;
    });
    return true;
}

bool KivPageControl::hasRoomAtEnd(int lines)
{
    if (lines <= 0)
        return true;
    // The first line takes the next code itself, hence lines - 1 steps. From 999 960 two lines end
    // at 999 980 and fit; a third would need 1 000 000 and is refused.
    if (nextNumber() + (lines - 1) * codeStep <= highestCode)
        return true;
    m_ctx.prompt.tell(QString("Er is geen plaats meer voor %1: de hoogste lijncode is bereikt. Er werd niets geplakt.")
                          .arg(linesText(lines)));
    return false;
}

/// Each line goes halfway between the one before and the line pasted last, as an insert does; they must all find a
/// free code before any is pasted, for one that found none would be lost.
bool KivPageControl::hasRoomBeforeCurrent(int lines) const
{
    std::set<int> taken;
    // With an order of its own, the list need not follow the codes, so a code halfway between two
    // neighbours may belong to a line elsewhere.
    for (int index = 0; !settings.order.empty() && index < count(); ++index)
        taken.insert(numberAt(index));
    const int lower = m_index > 0 ? numberAt(m_index - 1) : 0;
    int upper = numberAt(m_index);
    for (int line = 0; line < lines; ++line) {
        // Between 20 and 40 the codes are 30, 25, 22 and 21; a fifth line would get 20, which is
        // the lower neighbour, so four lines fit.
        const int number = (lower + upper) / 2;
        if (number <= lower || taken.contains(number))
            return false;
        upper = number;
    }
    return true;
}

bool KivPageControl::addPasted(const RecordObject& record, int row, bool atEnd)
{
    db::Row values(settings.basefile);
    record.putInto(values);
    int number = 0;
    int position = count();
    if (atEnd) {
        number = nextNumber();
    } else {
        const std::optional<int> before = numberBeforeCurrent();
        if (!before)
            return false;
        number = *before;
        position = m_index;
        m_sqlupdateinserted = true;
    }
    // The keys are set after the record's values, so that those copied from the source line do not
    // remain. The hooks come later and see the line with its new keys.
    giveKeys(values, number);
    if (hooks.pasted)
        hooks.pasted(values);
    if (hooks.bufferupdate && row > 0) {
        RecordObject buffered = record;
        hooks.bufferupdate(row, false, buffered, values);
    }
    return addLine(std::move(values), LineOrigin::Added, position, true);
}

bool KivPageControl::pasteline()
{
    if (!settings.detail || isEmpty() || !writePendingEdit())
        return false;
    // A copy is pasted, since the buffer may be shared with another engine and the hooks that run
    // meanwhile could change it.
    const std::vector<RecordObject> records = dataobject->RecordBuffer;
    if (records.empty())
        return false;
    if (!hasRoomBeforeCurrent(static_cast<int>(records.size()))) {
        m_ctx.prompt.tell(
            QString("Er is voor deze lijn geen plaats voor %1. Er werd niets geplakt; plak ze verder in het "
                    "document of achteraan.")
                .arg(linesText(static_cast<int>(records.size()))));
        return false;
    }
    // The records go in from last to first, each before the one pasted last: A, B, C before X are
    // added as C, B, A and read A, B, C, X.
    for (int row = static_cast<int>(records.size()); row >= 1; --row) {
        if (!addPasted(records[row - 1], row, false))
            return false;
    }
    if (m_view)
        m_view->setfocus(LineCommand::Insert);
    return true;
}

bool KivPageControl::pastelinenew()
{
    if (!settings.detail || !writePendingEdit())
        return false;
    const std::vector<RecordObject> records = dataobject->RecordBuffer;
    // The lines of the present master must be loaded before the room is checked, because the next
    // code is derived from them.
    requery();
    if (records.empty() || !masterKey() || !hasRoomAtEnd(static_cast<int>(records.size())))
        return false;
    for (size_t row = 0; row < records.size(); ++row) {
        if (!addPasted(records[row], static_cast<int>(row) + 1, true))
            return false;
    }
    if (m_view)
        m_view->setfocus(LineCommand::New);
    return true;
}

bool KivPageControl::pastelineclipboard(const RecordObject& record)
{
    if (!settings.detail || !writePendingEdit())
        return false;
    requery();
    if (!masterKey() || !hasRoomAtEnd(1) || !addPasted(record, 0, true))
        return false;
    if (m_view)
        m_view->setfocus(LineCommand::New);
    return true;
}

bool KivPageControl::pasteclipboard(const QString& type)
{
    const int entry = m_view ? m_view->pickClipboardEntry(type) : 0;
    const KivCollection& clipboard = m_ctx.appl.clipboard;
    // This covers a cancelled choice, which gives 0, as well as an entry outside the clipboard or
    // of another type.
    if (entry < 1 || entry > clipboard.count() || clipboard.item(entry).type != type)
        return false;
    if (!settings.detail || !writePendingEdit())
        return false;
    requery();
    // Room is checked for the whole entry here; pastelineclipboard() checks again for one line at
    // a time.
    if (!masterKey() || !hasRoomAtEnd(static_cast<int>(clipboard.item(entry).members().size())))
        return false;
    for (int n = 1;; ++n) {
        const std::optional<RecordObject> record = clipboard.getitem(entry, n);
        // Running past the last record ends the loop, and n is then still 1 if the entry had none,
        // which gives false.
        if (!record)
            return n > 1;
        if (!pastelineclipboard(*record))
            return false;
    }
}

bool KivPageControl::updateline()
{
    if (!m_view || settings.updatescreen.isEmpty())
        return false;
    const std::optional<LineUpdate> update = m_view->askLineUpdate(settings.updatescreen);
    return update && updateSelected(*update);
}

bool KivPageControl::updateSelected(const LineUpdate& update)
{
    if (update.assignments.empty())
        return false;
    for (const auto& [field, value] : update.assignments) {
        // A wrong field is an error of the program and not of the user, so it throws, before any
        // line has been written.
        if (!field || field->table != &settings.basefile || field->type != value.type())
            throw std::logic_error("A bulk update sets a field of the lines' own table to a value of its type");
    }
    if (!writePendingEdit())
        return false;
    bool updated = false;
    forSelected([&](int index) {
        // Each line has its own transaction. If the third is refused, the first two stay updated
        // and the result is true, while the third and those after it remain selected.
        const bool done = change([&](db::Row& line) {
            const db::Row before = line;
            for (const auto& [field, value] : update.assignments)
                line.setValue(*field, value);
            if (hooks.updatecalc)
                hooks.updatecalc(line, before);
            return true;
        });
        if (!done)
            return false;
        m_lines[index].selected = false;
        updated = true;
        return true;
    });
    return updated;
}

bool KivPageControl::deleteselected()
{
    if (!writePendingEdit())
        return false;
    bool deleted = false;
    forSelected([&](int) {
        // A copy is needed, because takeOutCurrent() removes the line that the reference would
        // point to.
        const db::Row line = this->line();
        const bool written = write([&] {
            if (hooks.upddel)
                hooks.upddel(line);
            if (isLive() && line.isStored())
                removeStored(line);
            return true;
        });
        // Nothing was taken out, so the count is unchanged and this false ends the loop.
        if (!written)
            return false;
        takeOutCurrent(false);
        deleted = true;
        // Here the count has dropped, so false makes forSelected() go on with the line that moved
        // up.
        return false;
    });
    return deleted;
}

} // namespace orbelin
