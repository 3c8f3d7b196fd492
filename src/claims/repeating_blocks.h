#pragma once

#include "platform/db/row.h"

#include <QDate>
#include <QStringList>

namespace orbelin {
class Context;
}

/// The blocks of a received dossier record that repeat, each line a row of its own table under the dossier: earlier
/// damage cases of the vehicle (block 19), offers of wreck buyers (block 41 with the line after it) and the codes of
/// the calculation (blocks 56, 57 and 58).
namespace orbelin::claims {

struct RepeatingBlocks {
    QString dossier;
    /// The dossier is being made from the record: it has no rows to clear.
    bool isNew = false;
    /// Confirmation and vehicle answers add to the calculation rows; otherwise the platform sends them whole again.
    bool confirmation = false;
    bool vin = false;
    /// An outside estimate brings its calculation and offers, never damage cases.
    bool outsideEstimate = false;
    /// The dossier's minimum validity of offers, which each offer takes.
    QDate offersValidUntil;
};

struct StoredBlocks {
    /// "XVS" when damage cases arrived, "XOF" when the first offer line brought a new offer.
    QStringList events;
    /// The record holds offers, so the dossier no longer waits for them.
    bool offersArrived = false;
};

/// The line that the repeating blocks read: the line filled to 132 characters, and on from there the next line from
/// its third character, as it stands.
QString repeatingLine(const QString& line, const QString& next);

/// The calculation entries of a block 56, 57 or 58 line, as rows of `dosauxns`, `dosauxst` or `dosauxgb` without their
/// dossier and line code. An entry without a code or operation is none.
std::vector<db::Row> calculationEntries(int block, const QString& line);

/// Stores the repeating blocks of the record text; run it inside the transaction that writes the dossier.
StoredBlocks storeRepeatingBlocks(Context& ctx, const QString& text, const RepeatingBlocks& pass);

} // namespace orbelin::claims
