#pragma once

#include "core/appl.h"
#include "core/dossier.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"

namespace orbelin {

/// A dossier that is open for set-up work. Nobody is logged in, and there is nobody to ask: a question is an error.
class SetupSession {
public:
    /// Throws SetupError when the dossier's tables are older than the program.
    SetupSession(const Dossier& dossier, const Clock& clock);
    /// On a database that the caller has opened.
    SetupSession(const Dossier& dossier, std::unique_ptr<db::Database> database, const Clock& clock);
    ~SetupSession();

    Context& context() { return m_context; }

private:
    std::unique_ptr<db::Database> m_database;
    KivApplicatie m_appl;
    KivSysvar m_sysvar;
    GlobalSettings m_settings;
    Clock m_clock;
    std::unique_ptr<Prompt> m_prompt;
    Context m_context;
};

/// Throws SetupError when the dossier's tables are older than the program.
std::unique_ptr<db::Database> openUpToDate(const Dossier& dossier);

} // namespace orbelin
