/*
 * Takes a record from "new" to an edit, in the table or in memory, and copies existing records.
 * nvNew() blanks the input rows and lets NewKey() draw a number. acceptKey() then looks the code
 * up and goes on to editExisting(), createInMemory() or createInTable(), the last two ending in
 * startCreation(). The drawn number stays in m_newNumber until it is used or CancelKey() gives it
 * back. m_shown is left alone while a new record is prepared, so a refusal can return to it.
 * nvCopy() goes its own way: it duplicates the stored row inside one write transaction.
 */
#include "core/appl.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "dataentry/key_codes.h"
#include "dataentry/record_editor.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

// RecordEditor from "new" up to an accepted key, and the copy.

namespace orbelin {

bool RecordEditor::nvNew()
{
    if (!m_options.rights.allowadd)
        return refuseForRights();
    notify(&RecordHooks::beforenew);

    const bool acceptsAtOnce = !m_options.keys.allowkeyinput && !m_options.keys.bestandscode.isEmpty();
    // Covers an exception as well as a refusal: while the status is still Browse, the half-filled
    // input gives way to the record shown, or to a blank row when there is none. Once key entry or
    // the edit has begun, the guard does nothing.
    auto backToRecord = qScopeGuard([&] {
        if (m_status == RecordStatus::Browse)
            m_record = m_shown.value_or(db::Row(m_options.table));
    });
    blankRecord();
    if (m_options.recordMode() && m_options.keys.copytemplate)
        takeTemplate();
    if (!NewKey() || (acceptsAtOnce && !acceptKey(key()))) {
        // CancelKey() has work here even when NewKey() failed, because a number that is too long
        // for the key is already in m_newNumber when numberAsKey() throws.
        CancelKey();
        nvReRead();
        return false;
    }
    if (!acceptsAtOnce) {
        setStatus(RecordStatus::KeyEntry);
        m_view->showState();
        m_view->beginInput();
    }
    notify(&RecordHooks::afternew);
    return true;
}

void RecordEditor::blankRecord()
{
    // Assigning into the existing rows keeps their addresses, which others may hold through
    // record() and record2().
    m_record = db::Row(m_options.table);
    if (m_record2)
        m_record2 = db::Row(*m_options.table2);
}

void RecordEditor::takeTemplate()
{
    // The template is the row whose key is all nines: with a key length of 4 that is "9999". If
    // there is no such row, findOrBlank() supplies a blank one. The key is emptied afterwards so
    // that the nines do not end up in the new record.
    const db::Key nines = mainindex().keyFromText(QString(keyLength(), u'9'));
    m_record = m_ctx.db.findOrBlank(mainindex(), nines).duplicate();
    m_record.setValue(keyField(), "");
    if (m_record2)
        m_record2 = m_ctx.db.findOrBlank(m_options.table2->tag(mainindex().name), nines).duplicate();
}

QString RecordEditor::series() const
{
    return m_journal.isEmpty() ? m_options.keys.bestandscode : m_journal;
}

/// Throws WriteRefused when the number does not fit.
QString RecordEditor::numberAsKey(qint64 number) const
{
    // With a key length of 5, number 42 becomes "00042" with `nulllead` and "42" without it, while
    // 123456 has six digits and is refused.
    const QString digits = QString::number(number);
    if (digits.size() > keyLength())
        throw WriteRefused(QString("Nummer %1 past niet in een code van %2 tekens").arg(digits).arg(keyLength()));
    return m_options.keys.nulllead ? digits.rightJustified(keyLength(), u'0') : digits;
}

bool RecordEditor::NewKey()
{
    if (!m_options.keys.DBForm.isEmpty())
        m_journal = m_view->chooseJournal();
    if (series().isEmpty())
        return true;
    // A code that nobody types is drawn until it is free: the series may lag behind codes that were given by hand,
    // and opening such a row would let the user type over a code that others use.
    const bool drawnOnly = !m_options.keys.allowkeyinput;
    try {
        while (true) {
            // The number is stored in m_newNumber before it is formatted or tested. A taken one is
            // simply overwritten by the next draw and not given back, otherwise the loop could
            // draw it again. Where the user may type, the first number is proposed untested, and
            // acceptKey() finds out whether it exists.
            m_newNumber = NieuwNummer(m_ctx, series());
            m_record.setValue(keyField(), numberAsKey(m_newNumber));
            if (!drawnOnly || !codeIsTaken())
                return true;
        }
    } catch (const WriteRefused& refusal) {
        return refuse(refusal.message());
    }
}

bool RecordEditor::codeIsTaken() const
{
    const db::Key full = mainindex().keyOf(m_record);
    return m_ctx.db.exists(mainindex(), full) ||
           (m_options.table.keepsDeletedRows() && m_ctx.db.isDeleted(mainindex(), full));
}

void RecordEditor::CancelKey()
{
    // Zero means that no number is held, so a second call gives nothing back twice.
    if (m_newNumber != 0)
        NieuwReturn(m_ctx, series(), m_newNumber);
    m_newNumber = 0;
}

/// The series goes on from a typed number, also a lower one. A code that is no number leaves it where it was.
void RecordEditor::noteNewKey()
{
    // Suppose 120 was drawn. Typing 120 changes nothing, typing 80 registers 80, and typing "ABC"
    // yields no number, which differs from 120 and so gives 120 back.
    const std::optional<qint64> typed = seriesNumber(key());
    if (series().isEmpty() || typed == m_newNumber)
        return;
    if (!typed || (m_options.recordMode() && m_options.keys.Bestandscode_no_update))
        CancelKey();
    else
        RegisterKey(m_ctx, series(), *typed);
}

bool RecordEditor::keyIsUnique() const
{
    // When this is false, acceptKey() skips the look-up in field mode and goes straight to
    // createInTable().
    return mainindex().kind != db::Tag::Plain || m_options.table.primaryTag() != nullptr;
}

bool RecordEditor::acceptKey(const QString& code, const std::function<bool()>& confirmsCreation)
{
    // The pointer refers to the caller's function, so it must not outlast this call. The rollback
    // restores it on an exception too.
    const QScopedValueRollback confirming(m_confirmsCreation, &confirmsCreation);
    return acceptKey(code);
}

bool RecordEditor::acceptKey(const QString& code)
{
    const QString padded = m_options.keys.nulllead ? paddedCode(code, keyLength()) : db::withoutTrailingBlanks(code);
    if (padded.isEmpty())
        return false;
    // The limit is the full width of the field, not keyLength(), which `nullleadpos` can make
    // shorter.
    if (padded.size() > keyField().width)
        return refuse(QString("Code %1 is langer dan %2 tekens").arg(padded).arg(keyField().width));
    m_record.setValue(keyField(), padded);
    // The hooks run before the group is tested and before the key is looked up, so a group or code
    // that they fill in counts for both.
    notify(&RecordHooks::SetKey);
    if (m_options.keys.tablegroep != nullptr && group().isEmpty())
        return refuse("Groepscode mag niet leeg gelaten worden");

    std::optional<db::Row> existing;
    if (m_options.recordMode() || keyIsUnique())
        existing = m_ctx.db.find(mainindex(), mainindex().keyOf(m_record));
    {
        // The inner block ends before the view is addressed, so NoFocus has its former value again
        // when beginInput() runs.
        const QScopedValueRollback noFocus(NoFocus, true);
        const bool accepted = existing                 ? editExisting(*existing)
                              : m_options.recordMode() ? createInMemory()
                                                       : createInTable();
        if (!accepted)
            return false;
    }
    m_view->showState();
    m_view->beginInput();
    return true;
}

bool RecordEditor::editExisting(const db::Row& row)
{
    // A drawn number that turns out to be in use is not given back: it would be proposed again and again. Any other
    // goes back before the edit is tried, so that an edit that is refused does not hold it.
    if (seriesNumber(key()) == m_newNumber)
        m_newNumber = 0;
    // If 120 was drawn and an existing 80 was typed, 120 goes back here. If 120 itself exists,
    // m_newNumber is already 0 and nothing happens.
    CancelKey();
    return mayEdit() && startEdit(row);
}

bool RecordEditor::createInMemory()
{
    // Asked before noteNewKey(), so a "no" leaves the series untouched.
    if (m_confirmsCreation && !(*m_confirmsCreation)())
        return false;
    noteNewKey();
    // startCreation() sets `creatie` first and the status last. If a hook throws in between, the
    // status is not yet Edit and `creatie` becomes false again.
    auto backToKey = qScopeGuard([&] { creatie = m_status == RecordStatus::Edit; });
    return startCreation();
}

bool RecordEditor::createInTable()
{
    const db::Key newKey = mainindex().keyOf(m_record);
    if (keyIsUnique() && m_options.table.keepsDeletedRows() && m_ctx.db.isDeleted(mainindex(), newKey)) {
        // As in editExisting(), a number whose code is blocked is forgotten instead of given back,
        // or it would be proposed again.
        if (seriesNumber(key()) == m_newNumber)
            m_newNumber = 0;
        m_ctx.prompt.warn("Code geschrapt, code kan slechts opnieuw gebruikt worden na reorganisatie !");
        return false;
    }
    // A number that the series drew and nobody typed needs no confirmation.
    const bool drawn = !m_options.keys.allowkeyinput && !m_options.keys.bestandscode.isEmpty();
    if (m_confirmsCreation) {
        if (!(*m_confirmsCreation)())
            return false;
    } else if (m_ctx.appl.bevcre && !drawn && !m_ctx.prompt.ask("Code bestaat niet, wenst u ze aan te maken")) {
        return false;
    }

    // The row is locked before anyone else can see it.
    const db::Row asTyped = m_record;
    const bool claimed = m_ctx.db.transaction([&] {
        if (!m_ctx.db.insertIfAbsent(m_record))
            return false;
        m_lock = m_ctx.db.tryLock(m_record);
        return true;
    });
    // Someone else stored the same key after the look-up in acceptKey(). Their row is then edited
    // as if it had been found at once; if it cannot be found either, the user is told of the
    // duplicate key.
    if (!claimed) {
        const std::optional<db::Row> colleagues = m_ctx.db.find(mainindex(), newKey);
        return colleagues ? editExisting(*colleagues) : refuse(db::Error(db::Error::DuplicateKey).message());
    }

    try {
        noteNewKey();
        return startCreation();
    } catch (...) {
        // The row is already committed here, so it has to be removed explicitly. The input is
        // restored before the discard, and thus also when the discard itself fails. The status
        // needs no repair, since startCreation() changes it last.
        creatie = false;
        m_lock.release();
        const db::Row halfMade = std::exchange(m_record, asTyped);
        m_ctx.db.discard(m_options.table, rowId(m_options.table) == halfMade.id());
        throw;
    }
}

bool RecordEditor::startCreation()
{
    creatie = true;
    notify(&RecordHooks::InitValues);
    // Values set by InitValues are written before the details load. A record that lives in memory
    // is not stored yet and skips this.
    if (m_record.isStored())
        m_ctx.db.save(m_record);
    requerydetail(true);
    notify(&RecordHooks::createdetail);
    if (m_options.recordMode())
        notify(&RecordHooks::record_selected);
    notify(&RecordHooks::oncreate);
    setStatus(RecordStatus::Edit);
    return true;
}

bool RecordEditor::nvCopy(bool noQuestion)
{
    if (!m_options.rights.allowcopy || !m_options.rights.allowadd)
        return refuseForRights();
    if (!m_shown || (!noQuestion && !m_ctx.prompt.ask("Wenst u dit record te copieren")))
        return false;
    m_copiedKey = key();

    QString wantedKey;
    // The first answer that is not blank supplies the key, but the remaining hooks are still
    // asked, since each of them can stop the copy.
    for (RecordHooks* hooks : m_hooks) {
        const std::optional<QString> answer = hooks->nvcopy_before();
        if (!answer)
            return false;
        if (wantedKey.isEmpty())
            wantedKey = answer->trimmed();
    }

    std::optional<db::Row> copy;
    const bool copied = writeTransaction([&] {
        // Read again inside the transaction, so the copy is made from the stored row and not from
        // the values on screen.
        const std::optional<db::Row> original = m_ctx.db.find(m_options.table, m_shown->id());
        if (!original)
            throw WriteRefused("Record werd niet gevonden");
        copy = original->duplicate();
        copy->setValue(keyField(), wantedKey.isEmpty() ? freeKeyFor(*copy) : wantedKey);
        notify(&RecordHooks::nvcopy_update_record, *copy);

        // Read after the hooks, which may have changed the key of the copy.
        const QString newKey = copy->value(keyField()).text();
        if (!m_ctx.db.insertIfAbsent(*copy))
            throw WriteRefused(QString("Code %1 bestaat reeds").arg(newKey));
        // A record without a part in `table2` is copied without one.
        if (const std::optional<db::Row> rest = m_record2 ? linktable2(*original) : std::nullopt) {
            db::Row copiedRest = rest->duplicate();
            storeRest(copiedRest, *copy);
        }
        notify(&RecordHooks::nvcopyview, newKey);
    });
    if (!copied)
        return false;
    showRow(std::move(*copy));
    notify(&RecordHooks::nvcopyafter);
    return true;
}

/// The series may lag behind keys that were typed by hand.
QString RecordEditor::freeKeyFor(db::Row& copy)
{
    if (series().isEmpty())
        throw WriteRefused("Er is geen nummerreeks om de copie een code te geven");
    while (true) {
        QString candidate = numberAsKey(NieuwNummer(m_ctx, series()));
        // The candidate is put into the copy itself, so that the test covers the whole key, group
        // included. If 42 is taken or blocked by a deleted row, 43 is tried next. The loop also
        // ends when numberAsKey() refuses a number that has become too long. These numbers are not
        // kept in m_newNumber, so CancelKey() does not give them back.
        const db::Key full = mainindex().keyOf(copy.setValue(keyField(), candidate));
        const bool wasDeleted = m_options.table.keepsDeletedRows() && m_ctx.db.isDeleted(mainindex(), full);
        if (!wasDeleted && !m_ctx.db.exists(mainindex(), full))
            return candidate;
    }
}

} // namespace orbelin
