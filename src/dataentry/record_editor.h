#pragma once

#include "core/context.h"
#include "dataentry/data_form_options.h"
#include "dataentry/detail_data.h"
#include "dataentry/record_hooks.h"
#include "platform/db/cursor.h"

namespace orbelin {

/// With the numbers of the form statuses.
enum class RecordStatus { Browse = 1, Edit = 2, KeyEntry = 3 };

/// What becomes of a detail when its record is deleted.
enum class OnDelete { Delete, Keep };

/// Browses, creates, edits, saves, undoes, deletes and copies the records of one table: a data form without its
/// window. A refusal is told to the user and gives false; a failure of the database is thrown and leaves the status
/// and the input as they were. See docs/data-entry.md.
class RecordEditor : public MasterState {
public:
    RecordEditor(Context& ctx, DataFormOptions options);
    RecordEditor(const RecordEditor&) = delete;
    RecordEditor& operator=(const RecordEditor&) = delete;

    Context& context() const { return m_ctx; }
    DataFormOptions& options() { return m_options; }
    const DataFormOptions& options() const { return m_options; }
    /// Of several sets of hooks the one added last runs first, so rules come before the form that they serve.
    void addHooks(RecordHooks& hooks) { m_hooks.insert(m_hooks.begin(), &hooks); }
    void addDetail(DetailData& detail, OnDelete onDelete = OnDelete::Delete);
    void setView(RecordView& view) { m_view = &view; }

    /// The values on screen. These rows keep their addresses; only a save writes them, and only what changed.
    db::Row& record() { return m_record; }
    const db::Row& record() const { return m_record; }
    db::Row& record2() { return m_record2.value(); }
    const db::AnyField& keyField() const;
    QString key() const { return m_record.value(keyField()).text(); }
    /// Empty without `tablegroep`.
    QString group() const;
    /// The characters of a padded key.
    int keyLength() const;

    RecordStatus status() const { return m_status; }
    /// No record precedes, follows, the one shown.
    bool nvbof() const { return m_atFirst; }
    bool nveof() const { return m_atLast; }
    bool nvtableempty() const { return !m_shown; }
    /// An edit in field mode can only be saved, unless another user has made that impossible.
    bool offersUndo() const;
    /// The journal chosen for the new record; empty for the standard one.
    const QString& Dagboek() const { return m_journal; }
    /// The number drawn for the new record; 0 when none is held.
    qint64 NewNumber() const { return m_newNumber; }
    /// During a delete: the user wants the goods back in stock.
    bool restocks() const { return m_restocks; }
    const QString& sel_copyfromkey() const { return m_copiedKey; }

    // Browsing
    /// Reads the record again. When it is gone the next one is shown, or else the last.
    void nvReRead();
    void nvGoFirst();
    void nvGoPrev();
    void nvGoNext();
    void nvGoLast();
    /// The last record, also where navigating is not allowed.
    void showLast();
    /// Shows the record with that key (its group first), or else the next, or else the last. True when it is the one.
    bool showNearest(const QString& key);
    /// Shows the record with exactly that key, by default in `mainindex`; otherwise false and nothing changes.
    bool showExact(const QString& key, const db::Tag* tag = nullptr);
    /// Shows that very row as it is stored now; false when it is gone or of another table.
    bool showStored(const db::Row& row);
    /// showNearest(), after saving an edit. False during key entry, and when that save is refused.
    bool goTo(const QString& key);
    /// A key as these take it.
    QString fullKey(const QString& group, const QString& code) const;
    /// From now on navigation follows that tag, as the user sorted in a look-up.
    void navigateBy(const QString& tagName);
    /// Whether the record shown is still stored under its key; when not, the user is told once.
    bool position();

    // Changing
    /// Goes to key entry with a proposed number, or without `allowkeyinput` straight on to the new record.
    bool nvNew();
    /// Ends key entry: an unknown code starts a new record, a known one the edit of that record.
    bool acceptKey(const QString& code);
    /// The same, where `confirmsCreation` decides whether an unknown code becomes a new record, in place of the
    /// question that `appl.bevcre` asks. It is asked before anything is written.
    bool acceptKey(const QString& code, const std::function<bool()>& confirmsCreation);
    bool nvEdit();
    /// With `noCheck` only the record itself is written, unchecked, and the edit goes on.
    bool nvSave(bool noCheck = false);
    /// False when the user thinks better of it.
    bool nvUndo();
    /// What nvUndo does after its question.
    void discardChanges();
    bool nvDelete(bool nomessage = false);
    bool nvCopy(bool noQuestion = false);

    // Search by example
    /// Blanks the record, so that it can take the examples.
    void nvSearch();
    /// Back to the record that was shown.
    void endSearch();

private:
    struct Detail {
        DetailData* data;
        OnDelete onDelete;
    };

    const db::Tag& mainindex() const { return *m_options.keys.mainindex; }
    bool refuse(const QString& message) const;
    bool refuseForRights() const;
    bool hasModuleRight() const;
    void setStatus(RecordStatus status);
    template <class... Parameters, class... Arguments>
    void notify(void (RecordHooks::*hook)(Parameters...), Arguments&&... arguments)
    {
        for (RecordHooks* hooks : m_hooks)
            (hooks->*hook)(arguments...);
    }
    bool allAgree(bool (RecordHooks::*hook)());
    QString firstRefusal(QString (RecordHooks::*hook)());

    db::Cursor navigation() const;
    bool mayNavigate();
    void showEnd(bool last);
    void step(bool forward);
    void showRow(db::Row row);
    void takeRow(std::optional<db::Row> row);
    void findEnds();
    void announceRecord();
    void requerydetail(bool force);
    std::optional<db::Row> linktable2(const db::Row& row) const;
    void storeRest(db::Row& rest, const db::Row& row) const;

    void blankRecord();
    void takeTemplate();
    QString series() const;
    QString numberAsKey(qint64 number) const;
    bool NewKey();
    /// Whether the key of the record is stored, or guarded by a deleted row.
    bool codeIsTaken() const;
    void CancelKey();
    void noteNewKey();
    bool keyIsUnique() const;
    bool editExisting(const db::Row& row);
    bool createInMemory();
    bool createInTable();
    bool startCreation();

    bool mayEdit();
    bool startEdit(const db::Row& row);
    std::optional<db::Row> lockAndRead(const db::Row& row, db::EditLock& lock);
    bool passesChecks();
    bool writeTransaction(const std::function<void()>& work);
    /// The row as it is stored, locked for this transaction.
    db::Row confirmLock();
    void writeRecord();
    void finishSave();

    void dropCreatedRow();
    void deleteDependentData(bool nomessage);
    void removeRow(db::Row row);
    QString freeKeyFor(db::Row& copy);

    Context& m_ctx;
    DataFormOptions m_options;
    std::vector<RecordHooks*> m_hooks;
    std::vector<Detail> m_details;
    RecordView m_noView;
    RecordView* m_view = &m_noView;

    db::Row m_record;
    std::optional<db::Row> m_record2;
    /// The record as it is stored; during a creation or a search, the one to go back to.
    std::optional<db::Row> m_shown;
    RecordStatus m_status = RecordStatus::Browse;
    bool m_atFirst = true;
    bool m_atLast = true;
    bool m_toldMissing = false;
    QString m_unknownOrder;

    db::EditLock m_lock;
    /// The lock was gone for a while, so others may have changed the row.
    bool m_lockLapsed = false;
    bool m_cannotBeSaved = false;
    qint64 m_newNumber = 0;
    /// While a key is accepted: who says yes to a new record.
    const std::function<bool()>* m_confirmsCreation = nullptr;
    QString m_journal;
    bool m_restocks = false;
    QString m_copiedKey;
};

} // namespace orbelin
