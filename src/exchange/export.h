#pragma once

#include "core/context.h"

#include <QString>

#include <functional>
#include <optional>

// The export engine: writes the records of one table to a file as the table's export definition prescribes.

namespace orbelin::exchange {

struct ExportRequest {
    QString table; ///< in any case
    QString set = "STANDAARD";
    /// Replaces the definition's own filter when not empty.
    QString filter;
    /// Failures to open or create the file are passing notices instead of message boxes.
    bool quiet = false;
    /// Opens the definition's filter form and gives the condition it returns; nothing when the user closed it
    /// without one. Without it a definition that names a filter form cannot run.
    std::function<std::optional<QString>(const QString& form)> filterForm;
};

struct ExportResult {
    enum Status {
        NoDefinition, ///< the set holds no export table row for the table
        Stopped,      ///< ended early; `message` says why, unless the filter form returned nothing
        Done,
    };
    Status status = NoDefinition;
    QString fileName; ///< the definition's file name, as stored
    QString message;
    qint64 exported = 0;
    /// Records left out because another user was editing them, while the export had to update them.
    qint64 passedOver = 0;
};

/// `appl.exportfile`. Reading needs no lock; with an update command on the definition, each exported record is held
/// under its edit lock, and the updates are written together, in one transaction, once the file is closed.
ExportResult exportFile(Context& ctx, const ExportRequest& request);

} // namespace orbelin::exchange
