#pragma once

#include "platform/db/edit_lock.h"
#include "platform/db/row.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orbelin {
class Context;
}

/// The claims dossier as the exchange reads and writes it: one row of `dossiers` and the row of `dossiers2` under the
/// same code, held as one record.
namespace orbelin::claims {

struct DossierRecord {
    DossierRecord();
    /// Shared with the events raised for the dossier, so that a letter shows the record as the update left it.
    std::shared_ptr<db::Row> dossier;
    db::Row second;

    QString code() const;
    void setCode(const QString& code);
};

/// A value as the change list of a received record shows it: a date in its display text, a number in its shortest
/// form with a point, a logical as "Y" or "N", a text trimmed and in small letters.
QString changeText(const Value& value);

/// Texts that differ only in case or in the blanks around them are the same to the platform.
bool sameValue(const Value& a, const Value& b);

/// Inserts a waiting row under the first free key from this moment on: "_" and the moment in nine letters and digits,
/// a millisecond on for each key already taken.
void insertUnderWaitingKey(Context& ctx, db::Row& row);

/// The stored rows that a received record is applied to, held under their edit locks from before the record is read
/// into them until they are written, and read again under those locks, so that the record is applied to what a
/// colleague may have saved just before. A message told while they are held waits until they are free again, so that
/// no message keeps a colleague out.
class HeldRows {
public:
    /// Tries the locks of `rows` once, without waiting, and reads each row again under them. When one is held
    /// elsewhere, or a row is not stored or is gone, none is held and the rows stay as they were read. No rows to hold
    /// counts as held.
    HeldRows(Context& ctx, std::vector<db::Row*> rows);
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;
    ~HeldRows();

    /// Whether the rows can be written.
    explicit operator bool() const { return m_held; }
    /// Shows a message at once when no row is held, else once they are given up.
    void tell(const QString& message);
    /// Gives the rows up and shows the messages that waited for it.
    void release();

private:
    Context& m_ctx;
    bool m_held = false;
    std::vector<db::EditLock> m_locks;
    QStringList m_waiting;
};

/// Runs the writes of a received record in one transaction while `held` holds its rows. When they are not held, or
/// the writes meet a conflict with another user's write, "Dossier corrupt : " and the code are warned of after the
/// rollback and false comes back. The rows are given up, and the messages that waited for them shown, before that
/// warning.
bool writeReceived(Context& ctx, const QString& code, HeldRows& held, const std::function<void()>& writes);

/// The `dosinf` rows that log what a received record brought: one per text that is not empty, under its type, with
/// this moment and user.
std::vector<db::Row> receivedLog(Context& ctx, const QString& code,
                                 const std::vector<std::pair<QString, QString>>& texts);

/// Where a received dossier record belongs.
struct DossierSearch {
    /// The dossier's code; "-1" when the record waits for one; empty when it cannot be placed (the reason was told).
    QString code;
    /// No dossier matched: the record holds blank values, and the new code when one is to be made.
    bool isNew = true;
    /// The record is an outside estimate to be read onto an expertise dossier.
    bool outsideEstimate = false;
    /// "E" expertise or "B" estimate, as the record's first block says.
    QString kind;
};

} // namespace orbelin::claims
