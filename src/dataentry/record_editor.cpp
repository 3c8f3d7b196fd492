/*
 * Holds the state that the operations share and moves through the records of the table. Each move
 * fetches a row, and takeRow() then sets m_record, m_record2 and m_shown together. The flags for
 * first and last follow from the rows read or from findEnds(), after which announceRecord() tells
 * details, hooks and view. setStatus() ties the edit lock to the status. Search by example borrows
 * the Edit status with `setfilter` on, and leaves m_shown in place as the way back.
 */
#include "dataentry/record_editor.h"

#include "core/appl.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "platform/values/fixed_text.h"

// What all operations share, and browsing. Creating, saving and deleting have files of their own.

namespace orbelin {

// m_record is built from m_options.table, which relies on m_options being declared before it in
// the class.
RecordEditor::RecordEditor(Context& ctx, DataFormOptions options)
    : m_ctx(ctx), m_options(std::move(options)), m_record(m_options.table)
{
    if (m_options.keys.mainindex == nullptr)
        m_options.keys.mainindex = m_options.table.primaryTag();
    // mainindex() dereferences this pointer without a test, so an editor without one must not come
    // into being.
    if (m_options.keys.mainindex == nullptr)
        throw std::logic_error("A table without a primary tag needs a mainindex");
    if (m_options.table2 != nullptr)
        m_record2.emplace(*m_options.table2);
    voorraaddelupd = m_options.voorraaddelupd;
}

void RecordEditor::addDetail(DetailData& detail, OnDelete onDelete)
{
    // Just the address is kept, so the detail has to outlive its use by this editor.
    m_details.push_back({&detail, onDelete});
}

const db::AnyField& RecordEditor::keyField() const
{
    // Without a configured `keyfield` the last step of the index is the code; steps before it,
    // such as a group, are not.
    const db::AnyField* field =
        m_options.keys.keyfield ? m_options.keys.keyfield : mainindex().keys.back().expr.field();
    if (field == nullptr)
        throw std::logic_error("A mainindex that ends in an expression needs a keyfield");
    return *field;
}

QString RecordEditor::group() const
{
    return m_options.keys.tablegroep ? m_record[*m_options.keys.tablegroep] : QString();
}

int RecordEditor::keyLength() const
{
    // With `nullleadpos` 4 in a field of width 10, codes are padded to 4 characters.
    return m_options.keys.nullleadpos > 0 ? m_options.keys.nullleadpos : keyField().width;
}

QString RecordEditor::fullKey(const QString& group, const QString& code) const
{
    // The group is padded so that the code starts at a fixed position: group "A" of width 3 and
    // code "0042" give "A  0042".
    return m_options.keys.tablegroep ? padRight(group, m_options.keys.tablegroep->width) + code : code;
}

bool RecordEditor::offersUndo() const
{
    if (m_status == RecordStatus::Edit)
        return m_options.recordMode() || m_options.undoedits || creatie || m_cannotBeSaved;
    return m_status == RecordStatus::KeyEntry;
}

bool RecordEditor::refuse(const QString& message) const
{
    // An empty message refuses silently. The result is false either way, so that callers can
    // return it directly.
    if (!message.isEmpty())
        m_ctx.prompt.tell(message);
    return false;
}

bool RecordEditor::refuseForRights() const
{
    return refuse(translated(m_ctx, "_SYSTEEM.Geen rechten"));
}

bool RecordEditor::hasModuleRight() const
{
    return m_options.rights.permisedit.isEmpty() || PerUser(m_ctx, m_ctx.appl.user, m_options.rights.permisedit, true);
}

/// The edit lock lasts exactly as long as the edit.
void RecordEditor::setStatus(RecordStatus status)
{
    m_status = status;
    // The lock is taken before the status becomes Edit, as createInTable() does, so entering Edit
    // must leave it alone.
    if (status == RecordStatus::Edit)
        return;
    m_lock.release();
    m_lockLapsed = false;
    m_cannotBeSaved = false;
}

bool RecordEditor::allAgree(bool (RecordHooks::*hook)())
{
    // Stops at the first hook that says no; later ones are not asked. Without hooks the answer is
    // yes.
    return std::ranges::all_of(m_hooks, [&](RecordHooks* hooks) { return (hooks->*hook)(); });
}

QString RecordEditor::firstRefusal(QString (RecordHooks::*hook)())
{
    for (RecordHooks* hooks : m_hooks) {
        // An empty text means no objection. The first message ends the round.
        if (QString message = (hooks->*hook)(); !message.isEmpty())
            return message;
    }
    return {};
}

db::Cursor RecordEditor::navigation() const
{
    // Built anew for each call, so a change of `navindex` or m_shown counts from the next move.
    db::Cursor cursor(m_ctx.db, m_options.navindex ? *m_options.navindex : mainindex());
    cursor.standOn(m_shown);
    return cursor;
}

void RecordEditor::navigateBy(const QString& tagName)
{
    const db::Tag* tag = m_options.table.findTag(tagName);
    // An unknown tag leaves the order as it was. Its name is kept until the next permitted move,
    // when mayNavigate() reports it once and lets the move go on.
    m_unknownOrder = tag ? QString() : tagName;
    if (tag != nullptr)
        m_options.navindex = tag;
}

bool RecordEditor::mayNavigate()
{
    if (m_options.rights.allownavigate && !m_unknownOrder.isEmpty())
        refuse("Error setting index tag : " + std::exchange(m_unknownOrder, {}));
    return m_options.rights.allownavigate;
}

void RecordEditor::nvGoFirst()
{
    if (mayNavigate())
        showEnd(false);
}

void RecordEditor::nvGoPrev()
{
    if (mayNavigate())
        step(false);
}

void RecordEditor::nvGoNext()
{
    if (mayNavigate())
        step(true);
}

void RecordEditor::nvGoLast()
{
    if (mayNavigate())
        showEnd(true);
}

void RecordEditor::showLast()
{
    showEnd(true);
}

// A move reads two rows in one statement: the second tells whether the first is at the end.

void RecordEditor::showEnd(bool last)
{
    // A lambda, because the second reading must build its cursor after `navindex` has been
    // cleared.
    const auto readEnd = [&] { return last ? navigation().lastRows(2) : navigation().firstRows(2); };
    std::vector<db::Row> rows = readEnd();
    if (rows.empty() && m_options.navindex != nullptr && !m_options.navindex->where.isNone()) {
        // An order that shows only some rows has run empty, which the table need not have.
        m_options.navindex = nullptr;
        rows = readEnd();
    }
    // Going to the last record with two rows read gives m_atLast true and m_atFirst false. With
    // one row or none, both are true.
    m_atFirst = !last || rows.size() < 2;
    m_atLast = last || rows.size() < 2;
    if (rows.empty())
        takeRow(std::nullopt);
    else
        takeRow(std::move(last ? rows.back() : rows.front()));
    announceRecord();
}

void RecordEditor::step(bool forward)
{
    std::vector<db::Row> rows;
    if (m_shown)
        rows = forward ? navigation().rowsAfter(*m_shown, 2) : navigation().rowsBefore(*m_shown, 2);
    // Nothing lies further that way, or no record is shown. Going to the end in the same direction
    // then also refreshes the flags.
    if (rows.empty()) {
        showEnd(forward);
        return;
    }
    // After a step forward the record just left lies before the new one, so only the far side
    // needs testing: one row read instead of two means that the end is reached.
    m_atFirst = !forward && rows.size() < 2;
    m_atLast = forward && rows.size() < 2;
    // Going back, the nearest row is the last of those read.
    takeRow(std::move(forward ? rows.front() : rows.back()));
    announceRecord();
}

void RecordEditor::nvReRead()
{
    std::optional<db::Row> row;
    if (m_shown)
        row = m_ctx.db.find(m_options.table, m_shown->id());
    if (m_shown && !row) {
        // The remembered row still marks the place from which the next one is sought, although it
        // is gone from the table.
        if (std::vector<db::Row> following = navigation().rowsAfter(*m_shown, 1); !following.empty())
            row = std::move(following.front());
    }
    if (row)
        showRow(std::move(*row));
    else
        showLast();
}

bool RecordEditor::showNearest(const QString& key)
{
    db::Cursor cursor(m_ctx.db, mainindex());
    const bool found = cursor.seek(mainindex().keyFromText(key));
    // A seek without an exact match can still stand on the next row. Past the end the last row is
    // taken, and in an empty order showLast() takes over. The index is `mainindex` here, whatever
    // order navigation follows.
    if (cursor.onRow() || cursor.last())
        showRow(cursor.row());
    else
        showLast();
    return found;
}

bool RecordEditor::showExact(const QString& key, const db::Tag* tag)
{
    const db::Tag& order = tag ? *tag : mainindex();
    std::optional<db::Row> row = m_ctx.db.find(order, order.keyFromText(key));
    if (!row)
        return false;
    showRow(std::move(*row));
    return true;
}

bool RecordEditor::showStored(const db::Row& row)
{
    std::optional<db::Row> stored;
    // An id has meaning within its own table, so a row of another table must not be looked up by
    // it.
    if (&row.table() == &m_options.table)
        stored = m_ctx.db.find(m_options.table, row.id());
    if (!stored)
        return false;
    showRow(std::move(*stored));
    return true;
}

bool RecordEditor::goTo(const QString& key)
{
    // A search also has the status Edit. Ending it first prevents nvSave() from being called for
    // the search examples.
    if (setfilter)
        endSearch();
    if (m_status == RecordStatus::Edit)
        nvSave();
    // The status decides, not the result of nvSave(): an edit that is still open blocks the move.
    if (m_status != RecordStatus::Browse)
        return false;
    showNearest(key);
    return true;
}

bool RecordEditor::position()
{
    if (!m_options.recordMode() || m_status != RecordStatus::Browse || !m_shown)
        return true;
    if (m_ctx.db.exists(mainindex(), mainindex().keyOf(*m_shown)))
        return true;
    // The first call tells the user, later ones just return false, until takeRow() resets the flag
    // for another record.
    return std::exchange(m_toldMissing, true) ? false : refuse("Record werd niet gevonden");
}

void RecordEditor::showRow(db::Row row)
{
    takeRow(std::move(row));
    // Needs m_shown from takeRow(), and must precede announceRecord() so that the view sees the
    // right flags. showEnd() and step() skip this because their own reading already gave the
    // answer.
    findEnds();
    announceRecord();
}

void RecordEditor::takeRow(std::optional<db::Row> row)
{
    // The linked part is looked up first, while `row` is still whole; it is moved into m_shown at
    // the end. Without a linked row the part becomes blank, so that nothing of the previous record
    // remains.
    if (m_record2)
        m_record2 = (row ? linktable2(*row) : std::nullopt).value_or(db::Row(*m_options.table2));
    m_record = row ? *row : db::Row(m_options.table);
    m_shown = std::move(row);
    m_toldMissing = false;
}

void RecordEditor::findEnds()
{
    const db::Cursor cursor = navigation();
    m_atFirst = !cursor.hasPrevious();
    m_atLast = !cursor.hasNext();
}

void RecordEditor::announceRecord()
{
    requerydetail(undo);
    notify(&RecordHooks::record_selected);
    m_view->recordRead();
    m_view->showState();
}

void RecordEditor::requerydetail(bool force)
{
    for (const Detail& detail : m_details) {
        // Hidden details are loaded only when forced.
        if (force || detail.data->isShown())
            detail.data->loaddata(force);
    }
    notify(&RecordHooks::requerydetail, force);
}

std::optional<db::Row> RecordEditor::linktable2(const db::Row& row) const
{
    // Relies on `table2` having a tag with the same name as `mainindex`. Callers test m_record2
    // first, since without `table2` there is nothing to dereference.
    return m_ctx.db.find(m_options.table2->tag(mainindex().name), mainindex().keyOf(row));
}

/// Stores the part in `table2` under the key of `row`. Of two fields with one name, that of `row` holds.
void RecordEditor::storeRest(db::Row& rest, const db::Row& row) const
{
    rest.assignFrom(row);
    const db::Order& link = m_options.table2->tag(mainindex().name).keys;
    const db::Key key = mainindex().keyOf(row);
    // Key parts are matched by position, not by name, so the link holds even if the fields are
    // named differently in the two tables. Steps that are expressions have no field to fill and
    // are passed over.
    for (size_t step = 0; step < link.size(); ++step) {
        if (const db::AnyField* field = link[step].expr.field())
            rest.setValue(*field, key.at(step));
    }
    m_ctx.db.save(rest);
}

void RecordEditor::nvSearch()
{
    const auto emptyAll = [](db::Row& row) {
        // Each field gets the empty value of its type, over whatever a new row starts with.
        for (const db::AnyField* field : row.table().fields())
            row.setValue(*field, Value::empty(field->type));
    };
    blankRecord();
    emptyAll(m_record);
    if (m_record2)
        emptyAll(*m_record2);
    setfilter = true;
    setStatus(RecordStatus::Edit);
    requerydetail(true);
    m_view->showState();
    m_view->beginInput();
}

void RecordEditor::endSearch()
{
    // Status and flag are cleared before nvReRead(), so that hooks and view are told of an
    // ordinary record again.
    setfilter = false;
    setStatus(RecordStatus::Browse);
    nvReRead();
}

} // namespace orbelin
