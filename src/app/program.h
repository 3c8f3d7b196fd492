#pragma once

#include "app/day_values.h"
#include "core/appl.h"
#include "core/global_settings.h"
#include "core/session_files.h"
#include "core/sysvar.h"
#include "platform/db/roles.h"
#include "platform/values/clock.h"
#include "ui/window_prompt.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace orbelin {

class Dossier;
namespace db {
class Database;
}
class FormRegistry;
class InstanceGuard;
class MainWindow;
class SessionTimers;

/// What the command line gives: `orbelin [--home FOLDER] [DOSSIER [USER]]`.
struct StartOptions {
    QString home;     ///< the program folder; empty for the folder of the program file
    QString dossier;  ///< the dossier to open, without the dossier screen
    QString userName; ///< proposed at the login, who comes in at once when he has no password
    QString userCode; ///< the user whose code this is, in place of a name
    /// The forms of the program; null for none but the framework's own.
    std::function<void(FormRegistry&)> registerForms = {};
};

/// The global settings of the dossier, then the margin and purchase-price flags of the user who logged in.
void LeesSysteem(Context& ctx);

/// One run of the program: the start, the start-up passes until a user is logged in, the session in the main window,
/// and its end.
class Program {
public:
    explicit Program(StartOptions options, Clock clock = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// The whole run; the exit code of the program.
    int start();

    KivApplicatie& appl() { return m_appl; }
    /// Null before a dossier is open.
    Context* context() const;
    MainWindow* window() const;
    const DayValues& dayValues() const { return m_dayValues; }
    /// The dossier folders beside the program, by name.
    const QStringList& dossiers() const { return m_dossiers; }

    /// Before the first pass: the program folder and its settings file, the dossier list, the session's folder.
    void prepare();
    /// One start-up pass: true when the start is over, with or without a login.
    bool startup();
    /// After the login: settings, languages, the single-instance rule, and the main window.
    bool openSession();
    /// The main window with its menu, its keys and the quick menu, as the session's loop begins to serve it.
    void showMainWindow();
    /// Ends the session as the menu's "Exit" does: refused while a form is being edited or will not close.
    bool endSession();
    /// Ends it from outside (a close-down message, the closing time): edits are undone first.
    void endSessionNow();

private:
    struct Session;
    enum class Stage { GoOn, NextPass, Over };

    void readStartSettings();
    /// Makes the service of the stock that the settings share with other dossiers; false when they name one that is
    /// not there, which the user is told.
    bool shareStock(Context& ctx);
    void chooseDossier();
    QString showDossierScreen();
    void repairFromScreen(const QString& dossier);
    /// On a server with roles: as the login's reading role, or as the owner of the tables to change or repair them.
    enum class Connect { ForLogin, AsOwner };
    /// A failure is told with its cause under `failure`, or by default as a dossier that cannot be opened.
    bool openDatabase(Connect connect = Connect::ForLogin, const QString& failure = {});
    QString roleBeforeLogin(const Dossier& dossier, Connect connect) const;
    bool ownerAgain(db::Database& database);
    void closeDatabase();
    Stage maintenanceStages();
    Stage programUpdate();
    Stage definitionsStage();
    Stage exclusiveStage();
    Stage structureStage();
    Stage repairStage();
    Stage optimiseStage();
    bool holdAlone();
    void showUsers();
    bool login();
    void startSession();
    void mainLoop();
    void restart();
    QString dossierFolder() const;

    StartOptions m_options;
    Clock m_clock;
    WindowPrompt m_prompt;
    KivApplicatie m_appl;
    KivSysvar m_sysvar;
    GlobalSettings m_ms;
    QStringList m_dossiers;
    DayValues m_dayValues;
    bool m_free = false;
    bool m_updateTried = false;
    std::optional<sessions::Alone> m_alone;
    db::Credentials m_signedIn; ///< of the login, for the passes after it
    std::optional<FileLock> m_statusFile;
    std::optional<sessions::UserIdFile> m_userId;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<SessionTimers> m_timers;
    std::unique_ptr<InstanceGuard> m_guard;
};

} // namespace orbelin
