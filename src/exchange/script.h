#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <QHash>

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace orbelin {
class TableFile;
namespace db {
class Row;
}
} // namespace orbelin

// The scripts that a definition brings along: the writer script of an export and the after-import script. They are
// Lua 5.4 in a sandbox: no files, no processes, no loading of code; what they may reach is bound here. docs/exchange.md
// lists the names.

namespace orbelin::exchange {

/// A script that did not compile or failed as it ran; the text names the script and its line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a run of a script sees besides the dossier's tables.
struct ScriptBindings {
    /// The current record, as `rec`; none for an after-import script.
    const db::Row* record = nullptr;
    /// `out:write(text)`: the open text file of an export; none for other outputs.
    std::function<void(const QString&)> write;
    /// `DBFExport:append{FIELD = value, ...}`: the table file of a table or spreadsheet export.
    std::function<void(const QHash<QString, Value>&)> appendRecord;
    /// `DoForm(name, ...)`: opens a registered form with the arguments and gives back what it returns.
    std::function<Value(const QString&, const QList<Value>&)> doForm;
    /// The dossier on which `db.*` work, asked at each call: another one that the script opened meanwhile, or none
    /// for the script's own.
    std::function<Context*()> dossier;
    /// Asked a few times a second while the script runs: true stops it with a failure, so that a script that runs on
    /// without end can be broken off.
    std::function<bool()> stop;
    /// Further functions, each a global of its name, that the place where the script runs offers: the labels of the
    /// main window, the pads of a menu. A failure that one throws fails the script with its text.
    QHash<QString, std::function<Value(const QList<Value>&)>> functions;
    /// What the script receives as `...`: `local key = ...`.
    QList<Value> arguments;
};

class Script {
public:
    /// What a script may take of memory, its compiled text included, before it fails.
    static constexpr std::size_t defaultMemoryLimit = std::size_t(64) << 20;

    /// Compiles the text; throws ScriptError.
    Script(Context& ctx, const QByteArray& source, const QString& name, std::size_t memoryLimit = defaultMemoryLimit);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    /// Runs the whole script once; throws ScriptError, or passes on a failure of the data layer.
    void run(const ScriptBindings& bindings);
    /// The script's line at which the last run failed; 0 when it is not known.
    int failedLine() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace orbelin::exchange
