#pragma once

#include "platform/db/row.h"

#include <exception>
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

/// A row of a received record cannot be had for writing (its edit lock is held elsewhere, or it is gone): nothing of
/// the record is written.
struct RecordUnavailable : std::exception {};

/// Runs the writes of a received record in one transaction. When they throw `RecordUnavailable` or meet a conflict
/// with another user's write, "Dossier corrupt : " and the code are warned of after the rollback and false comes back.
bool writeReceived(Context& ctx, const QString& code, const std::function<void()>& writes);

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
