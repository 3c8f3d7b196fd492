#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/record_editor.h"
#include "dataentry/stamps.h"
#include "platform/db/catalogue.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

// RecordEditor: edit, save, undo and delete.

namespace orbelin {

namespace {

const char* const beingEdited = "Record wordt gewijzigd door een andere gebruiker !";
const char* const alreadyDeleted = "Dit record werd reeds door een andere gebruiker geschrapt";

/// Whether nobody changed the stored row since `edited` was read.
bool isAsRead(const db::Row& stored, const db::Row& edited)
{
    return std::ranges::all_of(stored.table().fields(), [&](const db::AnyField* field) {
        return stored.value(*field) == edited.original(*field);
    });
}

/// Another user stored fields that this user changed too; the transaction is rolled back before anybody is asked.
struct ConflictFound {
    std::vector<RecordConflict> conflicts;
    db::Row stored;
};

/// The changed fields of `edited` that are no longer stored as they were read, and that this user sets otherwise.
std::vector<RecordConflict> conflictsOf(const db::Row& stored, const db::Row& edited)
{
    std::vector<RecordConflict> conflicts;
    for (const db::AnyField* field : edited.changedFields()) {
        const Value& current = stored.value(*field);
        if (!isStampField(*field) && current != edited.original(*field) && current != edited.value(*field))
            conflicts.push_back({field, edited.original(*field), current, edited.value(*field)});
    }
    return conflicts;
}

} // namespace

bool RecordEditor::nvEdit()
{
    if (!mayEdit() || !m_shown || !startEdit(*m_shown))
        return false;
    m_view->showState();
    m_view->beginInput();
    return true;
}

bool RecordEditor::mayEdit()
{
    return (m_options.rights.allowedit && allAgree(&RecordHooks::beforeedit) && hasModuleRight()) || refuseForRights();
}

/// In that order, so that no save of another user can come in between.
std::optional<db::Row> RecordEditor::lockAndRead(const db::Row& row, db::EditLock& lock)
{
    lock = m_ctx.db.tryLock(row);
    if (!lock) {
        refuse(beingEdited);
        return std::nullopt;
    }
    std::optional<db::Row> stored = m_ctx.db.find(m_options.table, row.id());
    if (stored && mainindex().keyOf(*stored) == mainindex().keyOf(row))
        return stored;
    lock.release();
    refuse(stored ? "Record werd niet gevonden" : alreadyDeleted);
    return std::nullopt;
}

bool RecordEditor::startEdit(const db::Row& row)
{
    db::EditLock lock;
    std::optional<db::Row> stored = lockAndRead(row, lock);
    if (!stored)
        return false;
    if (m_record2 && !linktable2(*stored)) {
        lock.release();
        return refuse("Deel van het record werd niet teruggevonden");
    }
    const bool isAnotherRecord = !m_shown || m_shown->id() != stored->id();
    QString refusal;
    for (RecordHooks* hooks : m_hooks) {
        if (refusal = hooks->editRefusal(*stored); !refusal.isEmpty())
            break;
    }
    takeRow(std::move(stored));
    if (isAnotherRecord)
        findEnds();
    requerydetail(true);
    notify(&RecordHooks::record_selected);
    if (!refusal.isEmpty()) {
        lock.release();
        creatie = false;
        setStatus(RecordStatus::Browse);
        m_view->recordRead();
        m_view->showState();
        return refuse(refusal);
    }
    m_view->recordRead();

    m_lock = std::move(lock);
    creatie = false;
    setStatus(RecordStatus::Edit);
    notify(&RecordHooks::afteredit);
    return true;
}

bool RecordEditor::nvSave(bool noCheck)
{
    if (m_status != RecordStatus::Edit || setfilter || !m_view->commitInput())
        return false;
    if ((!noCheck && !passesChecks()) || !allAgree(&RecordHooks::beforesave))
        return false;
    notify(&RecordHooks::eventsave);
    if (m_options.recordMode()) {
        stamp(m_ctx, m_record, creatie ? Stamp::Created : Stamp::Updated);
        if (m_record2)
            stamp(m_ctx, *m_record2, creatie ? Stamp::Created : Stamp::Updated);
    }

    std::optional<db::Row> stored;
    const bool written = writeTransaction([&] {
        writeRecord();
        if (!noCheck) {
            for (const Detail& detail : m_details) {
                try {
                    detail.data->savedata();
                } catch (const WriteRefused&) {
                    // Such as a line that another user deleted meanwhile: the edit may then be given up, also
                    // where it could otherwise only be saved.
                    m_cannotBeSaved = true;
                    throw;
                }
            }
            notify(&RecordHooks::storeviews);
            if (m_record.isChanged())
                m_ctx.db.save(m_record);
        }
        // With the running figures that others, or the details, have moved meanwhile.
        stored = m_ctx.db.find(m_options.table, m_record.id());
    });
    if (!written)
        return false;

    m_record = stored.value();
    m_shown = std::move(stored);
    m_newNumber = 0;
    m_lockLapsed = false;
    const auto endCreation = qScopeGuard([&] { creatie = false; });
    if (!noCheck)
        finishSave();
    notify(&RecordHooks::autoevents);
    return true;
}

bool RecordEditor::passesChecks()
{
    for (RecordHooks* hooks : m_hooks) {
        if (const SaveCheck check = hooks->controledata(); !check.accepts())
            return refuse(check.message());
    }
    const QString missing = m_view->controleverplicht();
    return missing.isEmpty() || refuse(missing);
}

bool RecordEditor::writeTransaction(const std::function<void()>& work)
{
    try {
        m_ctx.db.transaction(work);
        return true;
    } catch (const WriteRefused& refusal) {
        m_view->showState();
        return refuse(refusal.message());
    } catch (const ConflictFound& found) {
        const std::optional<bool> overwrite = m_view->settleConflict(found.conflicts);
        m_view->showState();
        if (!overwrite)
            return refuse("Update Conflict");
        if (!*overwrite)
            return false;
        // A new save of this user's values against the row as it stands now.
        db::Row current = found.stored;
        for (const db::AnyField* field : m_record.changedFields())
            current.setValue(*field, m_record.value(*field));
        m_record = std::move(current);
        return writeTransaction(work);
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::DeleteRefused)
            throw;
        m_ctx.prompt.warn("Record heeft nog referentie's. Het kan niet worden geschrapt !");
        return false;
    }
}

/// A lost connection takes the lock with it. The save then goes on only when nobody touched the row meanwhile.
db::Row RecordEditor::confirmLock()
{
    const db::EditLock::State state = m_lock.confirm();
    m_lockLapsed = m_lockLapsed || state != db::EditLock::State::Held;
    const auto giveUp = [&](const char* message) {
        m_cannotBeSaved = true;
        throw WriteRefused(message);
    };
    if (state == db::EditLock::State::Lost)
        giveUp(beingEdited);

    const std::optional<db::Row> stored =
        m_ctx.db.first(db::Query(m_options.table).where(rowId(m_options.table) == m_record.id()).forUpdate());
    if (!stored)
        giveUp(alreadyDeleted);
    if (m_lockLapsed && !isAsRead(*stored, m_record))
        giveUp("De verbinding was onderbroken en een andere gebruiker heeft dit record intussen gewijzigd");
    return *stored;
}

void RecordEditor::writeRecord()
{
    if (m_record.isStored()) {
        db::Row stored = confirmLock();
        if (std::vector<RecordConflict> conflicts = conflictsOf(stored, m_record); !conflicts.empty())
            throw ConflictFound{std::move(conflicts), std::move(stored)};
        m_ctx.db.save(m_record);
    } else if (m_ctx.db.insertIfAbsent(m_record)) {
        m_lock.release();
        m_lock = m_ctx.db.tryLock(m_record);
    } else {
        // The number is in use now, so an undo must not give it back.
        m_newNumber = 0;
        throw WriteRefused(QString("Code %1 werd intussen door een andere gebruiker aangemaakt").arg(key()));
    }
    if (m_record2)
        storeRest(*m_record2, m_record);
}

void RecordEditor::finishSave()
{
    for (const Detail& detail : m_details)
        detail.data->afterCommit();
    setStatus(RecordStatus::Browse);
    findEnds();
    m_view->showState();
    const bool created = creatie;
    notify(created ? &RecordHooks::aftercreate : &RecordHooks::aftersave);
    m_view->offerPrint(created);
}

bool RecordEditor::nvUndo()
{
    if (m_status == RecordStatus::Browse)
        return false;
    if (setfilter || m_ctx.prompt.ask(translated(m_ctx, "_SYSTEEM.UPDATE12"))) {
        discardChanges();
        return true;
    }
    notify(&RecordHooks::afterundo, false);
    return false;
}

void RecordEditor::discardChanges()
{
    if (setfilter) {
        endSearch();
        notify(&RecordHooks::afterundo, false);
        return;
    }
    notify(&RecordHooks::beforeundo);
    const bool created = creatie;
    {
        const QScopedValueRollback undoing(undo, true);
        if (created) {
            notify(&RecordHooks::afterundo, true);
            if (m_record.isStored())
                dropCreatedRow();
        }
        CancelKey();
        creatie = false;
        setStatus(RecordStatus::Browse);
        if (created)
            showLast();
        else
            nvReRead();
    }
    if (!created)
        notify(&RecordHooks::afterundo, false);
}

/// A creation that was never saved leaves nothing, not even a deleted row that would guard its key.
void RecordEditor::dropCreatedRow()
{
    m_restocks = false;
    m_ctx.db.transaction([&] {
        deleteDependentData(true);
        for (const db::DeleteRule& rule : m_ctx.db.catalogue().deleteRules) {
            if (rule.parent.table == &m_options.table && rule.action == db::DeleteRule::Cascade)
                m_ctx.db.remove(*rule.child.table, rule.child == m_record.value(rule.parent));
        }
        m_ctx.db.discard(m_options.table, rowId(m_options.table) == m_record.id());
    });
}

bool RecordEditor::nvDelete(bool nomessage)
{
    if ((!nomessage && !hasModuleRight()) || !m_options.rights.allowdelete)
        return refuseForRights();
    if (!m_shown || m_status != RecordStatus::Browse)
        return false;
    if (const QString refusal = firstRefusal(&RecordHooks::deleteGuard); !refusal.isEmpty())
        return refuse(refusal);
    db::EditLock lock;
    std::optional<db::Row> stored = lockAndRead(*m_shown, lock);
    if (!stored)
        return false;
    takeRow(std::move(stored));
    requerydetail(true);
    m_view->showState();

    const QString question = m_ctx.sysvar.vertaal ? translated(m_ctx, "_SYSTEEM.Wilt u zeker dit record schrappen")
                                                  : "Wilt u zeker dit record schrappen";
    if (!nomessage && !m_ctx.prompt.ask(question))
        return false;
    if (const QString refusal = firstRefusal(&RecordHooks::deleteRefusal); !refusal.isEmpty())
        return refuse(refusal);
    if (!allAgree(&RecordHooks::beforedelete))
        return false;
    m_restocks = voorraaddelupd && !nomessage && m_ctx.prompt.ask("Wenst u de goederen terug in voorraad te brengen ?");

    const bool deleted = writeTransaction([&] {
        if (lock.confirm() == db::EditLock::State::Lost)
            throw WriteRefused(beingEdited);
        for (const auto hook : {&RecordHooks::deleteGuard, &RecordHooks::deleteRefusal}) {
            if (const QString refusal = firstRefusal(hook); !refusal.isEmpty())
                throw WriteRefused(refusal);
        }
        deleteDependentData(nomessage);
        removeRow(*m_shown);
        if (m_record2 && m_record2->isStored())
            removeRow(*m_record2);
    });
    if (!deleted) {
        requerydetail(true);
        m_view->showState();
    } else if (!nomessage) {
        nvReRead();
    }
    return deleted;
}

void RecordEditor::deleteDependentData(bool nomessage)
{
    notify(&RecordHooks::nvUpdDel, nomessage);
    for (const Detail& detail : m_details) {
        if (detail.onDelete == OnDelete::Delete)
            detail.data->deletedata(!m_restocks);
    }
}

void RecordEditor::removeRow(db::Row row)
{
    stamp(m_ctx, row, Stamp::Deleted);
    if (row.isChanged())
        m_ctx.db.save(row);
    m_ctx.db.remove(row);
}

} // namespace orbelin
