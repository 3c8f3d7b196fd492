/*
 * Gives set-up code a working context without a logged-in user. The constructor that takes only a
 * dossier opens the database through openUpToDate(), hands it to the other one, and then loads the
 * system variables. A message that the rules would show becomes a SetupError carrying its text,
 * while notices and progress are dropped.
 */
#include "setup/setup_session.h"

#include "core/prompt.h"
#include "platform/db/maintenance.h"
#include "setup/setup_error.h"

namespace orbelin {

namespace {

/// Rules show a box only when something is wrong or must be decided, so here that ends the work.
class UnattendedPrompt : public Prompt {
    Answer showMessage(const Message& message) override { throw SetupError(message.text); }
    void showNotice(const QString&) override {}
    void beginProgress(const QString&, qint64) override {}
    bool showProgress(qint64, const QString&) override { return true; }
    void endProgress() override {}
};

} // namespace

SetupSession::SetupSession(const Dossier& dossier, const Clock& clock)
    : SetupSession(dossier, openUpToDate(dossier), clock)
{
    // Runs once the delegated constructor has completed m_context. A caller who passes in a
    // database gets a session whose system variables have not been loaded.
    m_sysvar.load(m_context);
}

// m_context is built from the other members, so it must stay the last one declared in the class.
SetupSession::SetupSession(const Dossier& dossier, std::unique_ptr<db::Database> database, const Clock& clock)
    : m_database(std::move(database)), m_clock(clock), m_prompt(std::make_unique<UnattendedPrompt>()),
      m_context(*m_database, m_appl, m_sysvar, m_settings, m_clock, *m_prompt)
{
    m_appl.exedir = QFileInfo(dossier.folder()).path();
    m_appl.dossier = dossier.name();
    m_appl.progdir = dossier.folder();
    DefPublic(m_context);
}

SetupSession::~SetupSession() = default;

std::unique_ptr<db::Database> openUpToDate(const Dossier& dossier)
{
    std::unique_ptr<db::Database> database = dossier.open();
    if (!db::Maintenance(*database).outdatedTables().empty())
        throw SetupError("The tables of " + dossier.name() + " are older than this program. Start Orbelin on it once.");
    return database;
}

} // namespace orbelin
