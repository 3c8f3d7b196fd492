#include "app/program.h"
#include "app/program_session.h"

#include "app/firm_code.h"
#include "app/instance_guard.h"
#include "app/main_window.h"
#include "app/management_toolbar.h"
#include "app/menu_programs.h"
#include "app/program_functions.h"
#include "app/quick_menu.h"
#include "app/session_timers.h"
#include "app/start_settings.h"
#include "core/common_files.h"
#include "core/dossier.h"
#include "core/dossier_beside.h"
#include "core/form_names.h"
#include "core/forms/dossier_screen.h"
#include "core/forms/hot_key_actions.h"
#include "core/forms/login.h"
#include "core/forms/session_list.h"
#include "core/print_marks.h"
#include "core/prompt.h"
#include "core/workstation.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/navigation_bar.h"
#include "devices/eid_card.h"
#include "messaging/mail_settings.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "platform/files/file_error.h"
#include "platform/files/paths.h"
#include "platform/report/library.h"
#include "platform/values/letter_case.h"
#include "schema/taal.h"
#include "schema/users.h"
#include "stock/central_stock.h"
#include "ui/desktop_services.h"
#include "ui/form.h"
#include "ui/form_names.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/object_inspector.h"
#include "ui/operation.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QScreen>
#include <QShortcut>

namespace orbelin {

Program::Program(StartOptions options, Clock clock) : m_options(std::move(options)), m_clock(std::move(clock)) {}

Program::~Program()
{
    m_timers.reset();
    m_session.reset();
}

Context* Program::context() const
{
    return m_session ? m_session->ctx.get() : nullptr;
}

MainWindow* Program::window() const
{
    return m_session ? m_session->window.get() : nullptr;
}

QString Program::dossierFolder() const
{
    return resolvePath(m_appl.dossier, m_appl.exedir);
}

// The start

int Program::start()
{
    prepare();
    while (!startup()) {
    }
    if (m_appl.loginok && openSession())
        mainLoop();
    // The session leaves nothing to a later one in this process: neither its search path nor its clocks and files.
    report::Library::clearSearchPath();
    m_timers.reset();
    m_session.reset();
    m_userId.reset();
    m_statusFile.reset();
    m_alone.reset();
    return 0;
}

void Program::prepare()
{
    readStartSettings();
    m_dossiers = Dossier::namesIn(m_appl.exedir);
    m_appl.maketempdir();

    m_appl.usemeta = true;
    m_appl.repair = m_ms.ms_repair;
    m_appl.data = "Halvon";
    m_appl.interfaceversie = Decimal(5);
    m_appl.usermenu = m_ms.ms_usermenu;
    m_appl.permissions = true;
}

void Program::readStartSettings()
{
    m_appl.exedir = m_options.home.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.home;
    // One beep tells that the program folder's own settings are read.
    if (QFileInfo::exists(resolvePath("kiv.ini", m_appl.exedir)))
        xMessageBeep();
    const StartSettings settings = orbelin::readStartSettings(m_appl.exedir);
    if (!settings.dir.isEmpty())
        m_appl.exedir = resolvePath(settings.dir);
    m_appl.exedir = QDir(m_appl.exedir).absolutePath();
    m_appl.proposed_user = settings.user;
    m_ms.ms_fastlogin = settings.fastlogin;
    m_ms.ms_usermenu = settings.usermenu;
    m_ms.ms_repair = settings.repair;
}

bool Program::startup()
{
    m_appl.terminate = false;
    m_appl.system_point = QLocale().decimalPoint();
    m_appl.readini();

    if (m_appl.usemeta && !m_updateTried) {
        m_updateTried = true;
        if (programUpdate() == Stage::Over)
            return true;
    }

    if (m_appl.dossier.isEmpty())
        chooseDossier();
    if (m_appl.dossier == "Exit")
        return true;
    if (m_appl.dossier.isEmpty()) {
        m_appl.destroy(m_prompt);
        return true;
    }
    m_appl.progdir = dossierFolder();
    QDir::setCurrent(m_appl.progdir);

    m_free = m_alone.has_value() || sessions::isFree(m_appl.exedir, m_appl.progdir);
    if (!openDatabase()) {
        m_appl.loginok = false;
        return true;
    }
    Context& ctx = *m_session->ctx;

    if (!m_options.userCode.isEmpty()) {
        if (const auto user = ctx.db.find(users::tag::code, {capitals(m_options.userCode.left(3))}))
            m_options.userName = QString((*user)[users::us_naam]).trimmed();
    }

    if (m_appl.usemeta) {
        const Stage stage = maintenanceStages();
        if (stage != Stage::GoOn)
            return stage == Stage::Over;
    }

    if (m_appl.usemeta && !m_userId) {
        m_userId.emplace(m_appl.progdir,
                         sessions::userIdLine(workstationId(), m_clock.now(), QCoreApplication::applicationFilePath()));
        m_appl.userid = m_userId->name();
        m_appl.logfile_file = m_userId->path();
    }

    if (!m_appl.login_loggedin) {
        if (!login()) {
            m_appl.loginok = false;
            m_appl.destroy(m_prompt);
            return true;
        }
        m_appl.login_loggedin = true;
    }

    if (m_appl.logtype != 1) {
        m_signedIn = m_session->database->credentials();
        closeDatabase();
        m_userId.reset();
        return false;
    }

    m_appl.loginok = true;
    if (!shareStock(ctx)) {
        m_appl.loginok = false;
        m_appl.destroy(m_prompt);
        return true;
    }
    if (!m_alone) {
        m_statusFile = sessions::openStatusFile(m_appl.exedir, FileLock::Mode::Shared);
        if (!m_statusFile) {
            m_appl.loginok = false;
            m_appl.destroy(m_prompt);
            return true;
        }
    }
    startSession();
    return true;
}

bool Program::shareStock(Context& ctx)
{
    // A dossier that shares its stock must not go on alone when the list of dossiers is wrong.
    try {
        ctx.centralStock = CentralStock::fromSettings(ctx, m_dossiers.value(DossierScreen::proposed(m_dossiers)));
        return true;
    } catch (const FileError& error) {
        m_prompt.tell(QString::fromUtf8(error.what()));
        return false;
    }
}

void Program::chooseDossier()
{
    if (m_ms.ms_fastlogin && !m_dossiers.isEmpty()) {
        m_appl.dossier = m_dossiers.value(DossierScreen::proposed(m_dossiers));
    } else if (!m_options.dossier.isEmpty()) {
        QString name = capitals(m_options.dossier);
        if (!name.endsWith(".DOS"))
            name += ".DOS";
        m_appl.dossier = name;
    } else {
        m_appl.dossier = showDossierScreen();
    }
}

QString Program::showDossierScreen()
{
    DossierScreen screen(m_dossiers, [this](const QString& dossier) { repairFromScreen(dossier); });
    runModal(screen);
    if (screen.result() == "Exit")
        m_appl.destroy(m_prompt);
    return screen.result();
}

bool Program::ownerAgain(db::Database& database)
{
    try {
        database.connectAs({}, {});
        return true;
    } catch (const db::Error& error) {
        m_prompt.tell(QString::fromUtf8(error.what()));
        return false;
    }
}

void Program::repairFromScreen(const QString& dossier)
{
    const QString folder = resolvePath(dossier, m_appl.exedir);
    const Dossier chosen(folder);
    if (!chosen.hasDatabase())
        return;
    std::unique_ptr<db::Database> database;
    try {
        database = openForLogin(chosen);
    } catch (const db::Error& error) {
        m_prompt.tell(QString::fromUtf8(error.what()));
        return;
    }
    KivApplicatie appl = m_appl;
    appl.progdir = folder;
    appl.dossier = dossier;
    KivSysvar sysvar;
    GlobalSettings ms;
    Context ctx(*database, appl, sysvar, ms, m_clock, m_prompt);
    addProgramFunctions(ctx);
    FormRegistry forms(ctx);
    if (m_options.registerForms)
        m_options.registerForms(forms);
    m_prompt.attach(&ctx);
    // A repair may delete rows of the firm's data: it is for whom the dossier's rights allow it, so the user logs in
    // first, and the repair then opens by his right as on every other road.
    if (runLogin(ctx, m_appl.proposed_user, false)) {
        appl.login_loggedin = true;
        // On a server with roles the login went on as the user's role; a repair changes tables, which is the owner's.
        if (!database->location().roles.isEmpty() && !ownerAgain(*database))
            return m_prompt.attach(nullptr);
        forms.run(formNames::kivrepair, {folder});
    }
    m_prompt.attach(nullptr);
}

/// Where each user has a role of his own, the program reads only what the login needs until somebody has logged in,
/// and works as the owner of the tables while it has the dossier alone to change or repair them. Either way the
/// server decides, with the password file of the user who started the program.
QString Program::roleBeforeLogin(const Dossier& dossier, Connect connect) const
{
    const db::Location location = dossier.location();
    return location.roles.isEmpty() || connect == Connect::AsOwner ? QString() : db::RoleNames{location.roles}.reader();
}

bool Program::openDatabase(Connect connect, const QString& failure)
{
    if (m_session)
        return true;
    auto session = std::make_unique<Session>();
    // A dossier that is not there is told as such, not as one in use.
    const Dossier dossier(m_appl.progdir);
    if (!dossier.hasDatabase()) {
        m_prompt.tell("Het dossier " + m_appl.dossier + " heeft geen database.");
        return false;
    }
    if (!m_alone) {
        session->dossierUse = sessions::openDossier(m_appl.progdir, FileLock::Mode::Shared);
        if (!session->dossierUse) {
            m_prompt.tell("Programma kan niet worden geopend, database is in gebruik");
            return false;
        }
    }
    try {
        // The dossier's server is the installation's; a changed file is refused here, before any password goes out.
        session->database = dossier.open({.role = roleBeforeLogin(dossier, connect)});
        // A pass after the login, such as one that maintained the dossier first, works as the user who logged in.
        // A login by an access code worked as the owner, whose role is the address's own.
        if (connect == Connect::ForLogin && m_appl.login_loggedin && !dossier.location().roles.isEmpty())
            session->database->connectAs(m_signedIn.role, m_signedIn.password);
    } catch (const db::Error& error) {
        const QString heading =
            failure.isEmpty() ? "Het dossier " + m_appl.dossier + " kan niet worden geopend." : failure;
        m_prompt.warn(heading + "\n\n" + QString::fromUtf8(error.what()));
        return false;
    }
    session->ctx = std::make_unique<Context>(*session->database, m_appl, m_sysvar, m_ms, m_clock, m_prompt);
    addProgramFunctions(*session->ctx);
    session->ctx->cardReader = eidCardReader(pcscCardReaders());
    session->ctx->samUpdVrr = firmcode::SamUpdVrr;
    session->ctx->cancel = firmcode::cancel;
    session->forms = std::make_unique<FormRegistry>(*session->ctx);
    if (m_options.registerForms)
        m_options.registerForms(*session->forms);
    m_prompt.attach(session->ctx.get());
    m_session = std::move(session);
    return true;
}

void Program::closeDatabase()
{
    m_prompt.attach(nullptr);
    m_timers.reset();
    m_session.reset();
}

bool Program::login()
{
    Context& ctx = *m_session->ctx;
    const bool nameWasGiven = !m_options.userName.isEmpty();
    return runLogin(ctx, nameWasGiven ? m_options.userName : m_appl.proposed_user, nameWasGiven);
}

void Program::startSession()
{
    Context& ctx = *m_session->ctx;
    auto window = std::make_unique<MainWindow>(ctx, *m_session->forms);
    MainWindow& shown = *window;
    m_session->window = std::move(window);
    shown.onEndRequested = [this] { endSession(); };
    shown.showDossier(m_appl.dossier);
    shown.refreshToolbar();

    m_timers = std::make_unique<SessionTimers>(
        ctx,
        SessionTimers::Hooks{
            .messageFile = m_userId ? m_userId->messageFile() : QString(),
            .endSession = [this] { endSessionNow(); },
            .afsluitprocedure = [&ctx] { firmcode::afsluitprocedure(ctx); },
            .user_message_event = [&ctx](const QString& parameter) { firmcode::user_message_event(ctx, parameter); }});
    if (!m_appl.creation)
        m_timers->user_message_check_start();
    m_appl.startup_time = m_clock.now().time().toString("HH:mm");
    m_timers->check_shutdown_start();
    firmcode::startupdos(ctx);
    // The ending runs its steps the last added first, so that the firm's clean-up is its last.
    m_appl.atDestroy([&ctx] { firmcode::cleanup(ctx); });

    auto* sessionsKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F7), &shown);
    sessionsKey->setContext(Qt::ApplicationShortcut);
    QObject::connect(sessionsKey, &QShortcut::activated, &shown,
                     [this] { runOperation(*m_session->ctx, "showusers", [this] { showUsers(); }); });
}

// The session

void LeesSysteem(Context& ctx)
{
    DefPublic(ctx);
    if (const auto user = ctx.db.find(users::tag::code, {ctx.appl.user})) {
        ctx.sysvar.minmarge = (*user)[users::us_marge];
        ctx.sysvar.akgeg = (*user)[users::us_akgeg];
    }
}

bool Program::openSession()
{
    Context& ctx = *m_session->ctx;
    MainWindow& window = *m_session->window;
    m_appl.taaldb = ctx.db.exists(db::Query(taal::table));
    m_appl.menu = "ProgMenu";
    m_sysvar.load(ctx);

    LeesSysteem(ctx);
    sealOldMailLogIn(ctx);

    const QString caption = "KIV Orbelin - " + m_ms.ms_fnaam.trimmed();
    if (m_ms.ms_eendos && !m_appl.creation) {
        m_guard = std::make_unique<InstanceGuard>([this] {
            if (QWidget* shown = this->window()) {
                shown->setWindowState((shown->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
                shown->show();
                shown->raise();
                shown->activateWindow();
            }
        });
        if (!m_guard->claim(caption))
            return false;
    }
    m_dayValues = LeesTabs(ctx);
    m_appl.bevcre = m_ms.ms_bevcre;
    window.setWindowTitle(caption);
    window.showManagementToolbar();
    m_appl.loadproperties = false;
    return true;
}

void Program::mainLoop()
{
    showMainWindow();
    MainWindow& window = *m_session->window;
    m_appl.atDestroy([this] { m_session->loop.quit(); });
    do {
        m_appl.keepreading = false;
        m_session->loop.exec();
    } while (m_appl.keepreading && !m_appl.isoktorelease);
    window.hide();
    if (m_appl.autorestart)
        restart();
}

void Program::showMainWindow()
{
    MainWindow& window = *m_session->window;
    window.setWindowTitle(window.windowTitle() + " [" + m_appl.username + "]");
    // The report engine keeps the rendering that it started with; a change in the options follows at the next start.
    m_appl.report_nieuwe_weergave = m_sysvar.report_nieuwe_weergave;
    useCommonFiles(m_appl);
    if (m_sysvar.shortcutmenu)
        window.onRightClick = [this] { showQuickMenu(*m_session->ctx, m_session->window->lastKey()); };
    window.showMenu(menuProgram(*m_session->ctx, m_appl.menu), true);
    if (!m_appl.boek && !m_appl.usermenu.trimmed().isEmpty())
        window.showMenu(menuProgram(*m_session->ctx, m_appl.usermenu), false);

    auto* reportDesign = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &window);
    QObject::connect(reportDesign, &QShortcut::activated, &window, [this] { ModifyReport(*m_session->ctx); });
    // Without a printer set-up in the common files the key stays that of the "Projecten" pad and of the forms.
    if (commonFile(m_appl, "printers_setup")) {
        window.bindSessionKey(Qt::ALT | Qt::Key_P, [this] {
            runOperation(*m_session->ctx, "printers", [this] { Printers_Setup(*m_session->ctx); });
        });
    }
    if (m_appl.messageserver) {
        m_session->ctx->berichten = std::make_shared<KivBerichten>(*m_session->ctx);
        // The key then belongs to the messages, not to the orders.
        if (QAction* orders = window.menuEntry("KlantenAdmin/Orderbeheer")) {
            orders->setShortcut({});
            orders->setText(orders->text().section('\t', 0, 0));
        }
        auto* messages = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9), &window);
        QObject::connect(messages, &QShortcut::activated, &window, [this] {
            runOperation(*m_session->ctx, "berichten", [this] { showMessageServer(*m_session->ctx); });
        });
        if (m_session->forms->isRegistered("messageserver"))
            m_session->forms->open("messageserver");
    }

    // A developer's view of the live forms and controls.
    auto* inspector = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F9), &window);
    inspector->setContext(Qt::ApplicationShortcut);
    QObject::connect(inspector, &QShortcut::activated, &window, [this] {
        runOperation(*m_session->ctx, "inspector", [this] { showObjectInspector(*m_session->ctx); });
    });

    // The themed look where the setting asks for it, else the plain one. The toolkit draws its themes on every
    // version of this platform, so the setting alone decides.
    m_appl.xpstyle = m_sysvar.xpstyle;
    useThemes(m_appl.xpstyle);

    // Without a window manager a maximised window keeps its size, so it is given the screen first.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.screen_bitmap(m_sysvar.__screen_picture, m_sysvar.__screen_backcolor);
    // Generation 6 and later work in the form `main`, without the navigation toolbar.
    if (m_appl.interfaceversie >= Decimal(6)) {
        window.navigation().hide();
        m_session->forms->open(formNames::main);
    }
    firmcode::screen_setup(*m_session->ctx);
}

bool Program::endSession()
{
    FormRegistry& forms = *m_session->forms;
    for (KivForm* form : forms.openForms()) {
        const FormStatus status = form->status();
        if (status == FormStatus::Edit || status == FormStatus::KeyEntry || form->formOptions().closetoexit) {
            m_prompt.tell("Sluit eerst alle open schermen af !");
            forms.activate(*form);
            return false;
        }
    }
    if (!forms.closeAll())
        return false;
    return m_appl.destroy(m_prompt);
}

void Program::endSessionNow()
{
    FormRegistry& forms = *m_session->forms;
    for (KivForm* form : std::vector<KivForm*>(forms.openForms())) {
        if (auto* data = dynamic_cast<KivDataForm*>(form);
            data && (data->status() == FormStatus::Edit || data->status() == FormStatus::KeyEntry))
            data->nvUndo();
    }
    forms.closeAll();
    forms.destroyForms();
    m_appl.openscreens = 0;
    m_appl.destroy(m_prompt);
}

void Program::restart()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            {"--home", m_appl.exedir, m_appl.dossier, m_appl.username});
}

} // namespace orbelin
