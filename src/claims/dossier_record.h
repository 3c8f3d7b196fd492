#pragma once

#include "platform/db/row.h"

#include <memory>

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
