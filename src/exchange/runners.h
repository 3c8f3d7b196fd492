#pragma once

#include "core/context.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The import and export runners: the definitions of several tables run at once, and the outside programs that
// prepare the import files or take the export files further.

namespace orbelin::exchange {

/// One definition in a runner's list.
struct RunnerRow {
    bool ticked = false; ///< ticked by default from the definition
    QString name;        ///< display name
    QString set;
    QString table;
};

/// The import definitions of "STANDAARD", by table name.
std::vector<RunnerRow> importRows(Context& ctx);
/// The export definitions of every set, in the order in which they were stored.
std::vector<RunnerRow> exportRows(Context& ctx);

/// Runs the ticked imports in list order. Gives what went wrong, each text on a line of its own after CR LF; empty
/// when every import went through. Unattended, the failures go to the error log as well.
QString runImports(Context& ctx, const std::vector<RunnerRow>& rows, bool unattended);

struct ExportRun {
    int exported = 0; ///< definitions that were written whole
    int failed = 0;   ///< definitions that stopped or could not run
    bool ok() const { return failed == 0; }
};
/// Opens a definition's filter form and gives the condition it returns; nothing when it gave none.
using FilterForm = std::function<std::optional<QString>(const QString& form)>;

/// Runs the ticked exports in list order. Each export tells its own failures; one that throws is shown, or logged
/// unattended, and the others still run. A definition that names a filter form runs with `filterForm`.
ExportRun runExports(Context& ctx, const std::vector<RunnerRow>& rows, bool unattended,
                     const FilterForm& filterForm = {});

/// The document that a runner's stored command line names, as a full path: the whole line (quotes aside), taken from
/// the working folder, when it is a file to show rather than a program to run. Empty for a program.
QString runnerDocument(const QString& commandLine, const QString& workingFolder);

/// Starts a runner's outside program without a shell from its stored command line, to live on by itself; a document
/// named there is opened in the desktop's program for it. False when neither could be done.
[[nodiscard]] bool startOutsideProgram(const QString& commandLine, const QString& workingFolder);

/// An outside program of a runner, started without a shell from its stored command line, or a document named there,
/// opened in the desktop's program for it. It lives on by itself when the one who started it no longer waits.
class OutsideProgram {
public:
    OutsideProgram();
    ~OutsideProgram();
    OutsideProgram(const OutsideProgram&) = delete;
    OutsideProgram& operator=(const OutsideProgram&) = delete;

    /// Starts the program or opens the document; false when it cannot be done. `ended` runs once, from the event
    /// loop, when the program is over, or when the desktop's opener is done with the document.
    [[nodiscard]] bool start(const QString& commandLine, const QString& workingFolder, std::function<void()> ended);
    bool isRunning() const;

private:
    class Watch;
    std::unique_ptr<Watch> m_watch;
};

/// Shown when a runner's outside program does not start.
inline const QString programNotFound = "Uit te voeren programma niet gevonden !";

} // namespace orbelin::exchange
