#pragma once

#include "platform/values/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

namespace db {
struct AnyField;
class Row;
} // namespace db

/// What the check before a save decides: the save goes on, or it is refused with a message to show, or silently.
class SaveCheck {
public:
    static SaveCheck accept() { return {Verdict::Accept, {}}; }
    static SaveCheck refuse(QString message) { return {Verdict::Refuse, std::move(message)}; }
    static SaveCheck refuseSilently() { return {Verdict::RefuseSilently, {}}; }
    /// Refuses with the answer of a rule that says why a record cannot be stored, or accepts when it says nothing.
    static SaveCheck of(QString refusal) { return refusal.isEmpty() ? accept() : refuse(std::move(refusal)); }

    bool accepts() const { return m_verdict == Verdict::Accept; }
    /// What the user is told; empty when the save goes on or is refused silently.
    const QString& message() const { return m_message; }
    bool operator==(const SaveCheck&) const = default;

private:
    enum class Verdict { Accept, Refuse, RefuseSilently };
    SaveCheck(Verdict verdict, QString message) : m_verdict(verdict), m_message(std::move(message)) {}

    Verdict m_verdict;
    QString m_message;
};

/// The points at which a form, or the rules behind it, take part in the operations of a RecordEditor, each group in
/// the order of calling. A hook that runs inside a transaction asks nothing, may be run again after a deadlock, and
/// throws WriteRefused to stop the operation.
class RecordHooks {
public:
    virtual ~RecordHooks() = default;

    // Showing
    /// Loads dependent data that is no DetailData.
    virtual void requerydetail(bool /*force*/) {}
    /// After every read, and after a new key in record mode.
    virtual void record_selected() {}

    // New
    virtual void beforenew() {}
    /// Last in nvNew: in key entry, or after the steps below when the number was accepted at once.
    virtual void afternew() {}
    /// Fills the record's other key fields, before the key is looked up.
    virtual void SetKey() {}
    /// Gives a new record its default values.
    virtual void InitValues() {}
    virtual void createdetail() {}
    virtual void oncreate() {}

    // Edit
    /// False refuses, as a lack of rights.
    virtual bool beforeedit() { return true; }
    /// Why the record, as it was read under its edit lock, cannot be edited, or empty. A refusal is told and shows
    /// the record as stored, in `Browse`; also when its key was typed in key entry.
    virtual QString editRefusal(const db::Row& /*stored*/) { return {}; }
    virtual void afteredit() {}

    // Save
    /// The first check of a save, before the mandatory fields; a refusal leaves the edit as it is.
    virtual SaveCheck controledata() { return SaveCheck::accept(); }
    /// False stops the save silently.
    virtual bool beforesave() { return true; }
    virtual void eventsave() {}
    /// Inside the transaction, after the record and its details.
    virtual void storeviews() {}
    virtual void aftercreate() {}
    virtual void aftersave() {}
    virtual void autoevents() {}

    // Undo
    virtual void beforeundo() {}
    /// Once for each nvUndo, also a declined one: true just before a new record is dropped, else false at the end.
    virtual void afterundo(bool /*creation*/) {}

    // Delete
    /// Why the record must stay, or empty, for a form that refuses before it locks the record and asks the user.
    /// Asked again inside the transaction.
    virtual QString deleteGuard() { return {}; }
    /// Why the record must stay, or empty. Asked after the user's Yes, and again inside the transaction.
    virtual QString deleteRefusal() { return {}; }
    /// The place for further questions; false stops the delete.
    virtual bool beforedelete() { return true; }
    /// Deletes dependent rows, inside the transaction and before the details and the record go. The undo of a creation
    /// in field mode also calls it, with `nomessage`.
    virtual void nvUpdDel(bool /*nomessage*/) {}

    // Copy
    /// The key of the copy, the empty text for the next number, or nothing to cancel.
    virtual std::optional<QString> nvcopy_before() { return QString(); }
    /// Inside the transaction, before the copy is stored.
    virtual void nvcopy_update_record(db::Row& /*copy*/) {}
    /// Inside the transaction: copies dependent rows. The record shown is still the original.
    virtual void nvcopyview(const QString& /*newKey*/) {}
    /// After the commit, with the copy shown.
    virtual void nvcopyafter() {}
};

/// A field of the record that another user stored anew while this user changed it too.
struct RecordConflict {
    const db::AnyField* field;
    Value read;
    Value current;
    Value own;
};

/// What a RecordEditor asks of the window that shows it. Without a window these defaults hold.
class RecordView {
public:
    virtual ~RecordView() = default;

    /// The status, the record or both changed.
    virtual void showState() {}
    /// Another record is on screen, or the same one anew.
    virtual void recordRead() {}
    /// Key entry or editing began: the cursor goes to its first field.
    virtual void beginInput() {}
    /// Puts what is being typed in the record; false when its control refuses it.
    virtual bool commitInput() { return true; }
    /// The message when a mandatory control is empty.
    virtual QString controleverplicht() { return {}; }
    /// Runs the journal choice; empty for the standard journal.
    virtual QString chooseJournal() { return {}; }
    virtual void offerPrint(bool /*created*/) {}
    /// Lets the user settle a conflict of the save: true writes their values over the row as it is now, false goes on
    /// with the edit; empty when there is nobody to ask.
    virtual std::optional<bool> settleConflict(const std::vector<RecordConflict>& /*conflicts*/) { return {}; }
};

} // namespace orbelin
