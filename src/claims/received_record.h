#pragma once

#include "claims/exchange.h"

#include <functional>

// The steps that both editions take to apply a received dossier record: the pass of the import mapping over its
// block lines, and the events that the platform's changes raise on a dossier or project that exists.

namespace orbelin::claims {

/// What an edition reads itself from a block line (its number, the line and the one after it), before the mapping's
/// rows run over the line; false passes the line over.
using OwnBlocks = std::function<bool(int block, const QString& line, const QString& next)>;

/// Runs the import mapping over each block line of `text` in order, each after `own` has read it.
void passRecordLines(Context& ctx, const InformexMapping& mapping, MappedRecord& mapped, const QString& text,
                     const ImportOptions& options, const OwnBlocks& own);

/// How an edition takes the platform's closing (the row of code "98") and its other changes.
struct PlatformEvents {
    /// Whether the closing row's new value closes the dossier.
    std::function<bool(const QString& newValue)> closes;
    /// After "XSL": stamps the row and adds what else a closing raises.
    std::function<void(QStringList& raised)> closed;
    /// Before the one "XWZ" of the first other change: stamps the row.
    std::function<void()> changed;
};

/// The events that the changes of a found dossier raise, in their order: "XSL" for a closing, and "XWZ" once for the
/// first change of any other row. Error rows raise nothing.
QStringList platformEvents(const std::vector<KivInformex::Change>& changes, const PlatformEvents& rules);

/// What the block lines of a claims dossier record bring besides the mapping: the registration service's vehicle data
/// and the calculation model.
struct FixedBlocks {
    QString registration;   ///< the block 12 line
    QString registration13; ///< the block 13 line after it, when there is one
    QString model;          ///< block 61
    bool hasModel = false;
    QString executions; ///< block 62
};

/// The claims edition's own reading of one block line: the vehicle blocks into `fixed`, and block 41, which takes the
/// dossier's offers off. With `vin` only the vehicle blocks count; false for a line passed over.
bool readOwnBlock(FixedBlocks& fixed, db::Row& dossier, const QString& line, const QString& next, bool vin);

} // namespace orbelin::claims
