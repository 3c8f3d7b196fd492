#pragma once

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"

#include <memory>

namespace orbelin::db {
class Database;
}

// Another dossier of the installation opened for work without screens, as the start-up opens one but without a
// log-in: its database, settings and global settings, under the caller's user, clock and prompt. The imports and
// procedures then run on it by themselves.

namespace orbelin::exchange {

class OtherDossier {
public:
    struct Opened {
        std::unique_ptr<OtherDossier> dossier;
        /// Why it did not open; empty when it did.
        QString message;
    };

    /// `appl.setdossier`: the dossier `name` ("FIRMA.DOS") among those of the caller's program folder. Its database
    /// must open, and the caller must be in support mode or hold an active "COMMAND" right there, since nobody logs
    /// in. On a server with roles it then works there as the caller's own role in that dossier, as his login would.
    static Opened open(Context& from, const QString& name);

    ~OtherDossier();
    OtherDossier(const OtherDossier&) = delete;
    OtherDossier& operator=(const OtherDossier&) = delete;

    Context& context() { return *m_ctx; }

private:
    OtherDossier() = default;

    std::unique_ptr<db::Database> m_database;
    KivApplicatie m_appl;
    KivSysvar m_sysvar;
    GlobalSettings m_ms;
    std::unique_ptr<Context> m_ctx;
};

} // namespace orbelin::exchange
