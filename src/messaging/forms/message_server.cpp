/*
 * Runs the message window that lives in the background of a program. A repeating timer calls
 * checkMessage(), which empties the message store: items from the system sender go to
 * systemmessage() as commands, the others join the recent list and are announced once per poll, in
 * the way the user's setting chooses. Further timers hide an urgent text, repeat a balloon or
 * count down to the program's end. comeForward() shows the frame before it picks the page, because
 * showing a hidden frame turns it to the recent list. The sent and received lists are read from
 * the database when their tab is first activated.
 */
#include "messaging/forms/message_server.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "messaging/form_names.h"
#include "messaging/forms/message_cursors.h"
#include "messaging/forms/message_forms.h"
#include "messaging/forms/register_forms.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/forms/preview_window.h"
#include "schema/berichten.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/grid/grid.h"
#include "ui/look.h"
#include "ui/operation.h"
#include "ui/pages.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace orbelin {

namespace {

// Delay between opening and the first hiding, so that the opening itself is finished before the
// window disappears.
constexpr int hideMilliseconds = 50;
constexpr char trayTip[] = "Dubbel klik hier om het berichtenbeheer te openen";

// These numbers are the values kept in sysvar._messagetype, so renumbering them would change the
// meaning of settings already saved.
enum Announcement { Animation = 1, InFront = 2, Tray = 3 };

QString closingText(int seconds)
{
    return QString("Programma zal automatisch worden afgesloten (%1 sec)").arg(seconds);
}

} // namespace

// Looks through the top-level windows of the application. A preview that exists but is hidden does
// not count.
bool reportPreviewIsOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        return window->isVisible() && dynamic_cast<const report::PreviewWindow*>(window) != nullptr;
    });
}

// The timer members are references to timers owned by m_timers, which the class must therefore
// declare before them. Adding a timer does not rely on it running: the poll is enabled explicitly
// at the end, the other three when there is something to hide, count or repeat.
KivMessageServer::KivMessageServer(Context& ctx)
    : KivForm(ctx, {.caption = "Berichten beheer", .closeBox = false, .closesWithSession = true}),
      m_recent(curberichten::table), m_sent(curberichtenuit::table), m_received(curberichtenin::table),
      m_check(m_timers.add(pollMilliseconds, [this] { checkMessage(); })),
      messagetimer(m_timers.add(urgentMilliseconds, [this] { hideUrgent(); })),
      messageclose(m_timers.add(1000, [this] { countDown(); })),
      m_balloon(m_timers.add(balloonMilliseconds, [this] { showBalloon(messagesubject, messagebody, {}); }))
{
    // Kept in a function member so that it can be replaced. The callers test it first, and an
    // empty function counts as no preview open.
    previewIsOpen = reportPreviewIsOpen;

    auto& recentGrid = make<KivBrowse>(
        m_recent, GridColumns{{"Van", curberichten::cur_van}, {"Bericht", curberichten::cur_onderwerp}});
    recentGrid.height(8).named("recent_lijst").rowColors([](const db::Row& row) {
        return CellColors{.bold = row[curberichten::cur_nieuw]};
    });
    // The memo under the list takes its text from the current row, so moving to another row must
    // refresh the form.
    recentGrid.onRowChange([this] { refreshform(); });
    m_recentGrid = &recentGrid;

    auto& sentGrid = make<KivBrowse>(m_sent, GridColumns{{"Voor", curberichtenuit::cur_voor},
                                                         {"Datum", curberichtenuit::cur_datzend},
                                                         {"Uur", curberichtenuit::cur_uurzend},
                                                         {"Bericht", curberichtenuit::cur_onderwerp}});
    sentGrid.height(8).named("verzonden_lijst").onRowChange([this] { refreshform(); });
    m_sentGrid = &sentGrid;

    auto& receivedGrid = make<KivBrowse>(m_received, GridColumns{{"Van", curberichtenin::cur_van},
                                                                 {"Datum", curberichtenin::cur_datontvang},
                                                                 {"Uur", curberichtenin::cur_uurontvang},
                                                                 {"Bericht", curberichtenin::cur_onderwerp}});
    receivedGrid.height(8).named("ontvangen_lijst").onRowChange([this] { refreshform(); });
    m_receivedGrid = &receivedGrid;

    // Ties a memo to one field of the grid's current row. It is evaluated at each read, and
    // without a current row, as in an empty list, it gives an empty text.
    const auto textOf = [](KivBrowse& grid, const db::AnyField& field) {
        return Binding([&grid, &field] { return grid.current() ? grid.current()->value(field) : Value(QString()); });
    };
    auto& melding = label("").bold().wordWrap().named("melding");
    // An urgent text or the count-down before the close: large enough not to be overlooked.
    QLabel* shown = melding.qlabel();
    QFont large = shown->font();
    // Qt gives a point size of -1 for a font whose size was set in pixels, so that case is scaled
    // separately. Both grow by a factor of 1.6: 10 points become 16, and 15 pixels become 15 * 8 /
    // 5 = 24.
    if (large.pointSizeF() > 0)
        large.setPointSizeF(large.pointSizeF() * 1.6);
    else
        large.setPixelSize(large.pixelSize() * 8 / 5);
    shown->setFont(large);
    shown->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    shown->setMargin(12);
    m_meldingLabel = &melding;

    Page& recent = page(
        "Recent", Column{recentGrid,
                         memo(textOf(recentGrid, curberichten::cur_bericht)).readOnly().lines(3).named("recent_tekst"),
                         Row{button("Beantwoorden",
                                    [this] {
                                        // Without a current row the button does nothing. A subject
                                        // "Test" is passed on as "Re : Test".
                                        if (const db::Row* row = m_recentGrid->current())
                                            reply((*row)[curberichten::cur_van],
                                                  "Re : " + (*row)[curberichten::cur_onderwerp].trimmed());
                                    })
                                 .named("beantwoorden"),
                             Stretch()}});
    Page& sent =
        page("Verzonden",
             Column{sentGrid,
                    memo(textOf(sentGrid, curberichtenuit::cur_bericht)).readOnly().lines(3).named("verzonden_tekst"),
                    Row{button("Bericht schrappen", [this] { deleteFrom(m_sent, *m_sentGrid, false); })
                            .named("verzonden_schrappen"),
                        Stretch()}});
    Page& received = page(
        "Ontvangen",
        Column{receivedGrid,
               memo(textOf(receivedGrid, curberichtenin::cur_bericht)).readOnly().lines(3).named("ontvangen_tekst"),
               Row{button("Bericht schrappen", [this] { deleteFrom(m_received, *m_receivedGrid, true); })
                       .named("ontvangen_schrappen"),
                   Stretch()}});
    Page& settings =
        page("Instellingen", Column{Fields{{"Melding bericht", combo(ctx.sysvar._messagetype,
                                                                     Choices{{"Animatie tonen", Animation},
                                                                             {"Bericht op de voorgrond tonen", InFront},
                                                                             {"In Windows systeembalk", Tray}})
                                                                   .named("messagetype")
                                                                   .width(30)}},
                                    Row{button("Bewaren",
                                               [this] {
                                                   this->ctx.sysvar.save(this->ctx);
                                                   m_pages->activate(*m_recentPage);
                                               })
                                            .named("bewaren"),
                                        button("Systeem", [this] { systempanel(); }).named("systeem"), Stretch()},
                                    Stretch()});
    Page& notice = page("Melding", Column{melding, Stretch()});
    m_recentPage = &recent;
    m_meldingPage = &notice;
    // The lists are built on demand, so a session in which nobody opens these tabs does not read
    // them.
    sent.onActivate([this] { buildSent(); });
    received.onActivate([this] { buildReceived(); });
    // Clicking the tab reads the settings again, dropping what was not saved.
    settings.onActivate([this] {
        this->ctx.sysvar.load(this->ctx);
        refreshform();
    });

    m_pages = &pages({recent, sent, received, settings, notice});
    // The filter reads m_pages, so the pages must be created before it is installed.
    m_pages->tabs()->setTabPosition(QTabWidget::South);
    // The window turns to "Melding"; the user cannot.
    m_pages->tabs()->tabBar()->installEventFilter(this);
    setContent(
        Row{*m_pages, Column{button("Verbergen",
                                    [this] {
                                        // Hiding with this button counts as having seen
                                        // everything: the bold marks go, and with newmail cleared
                                        // the refreshed toolbar no longer reports new mail. A
                                        // plain hideWindow() leaves all of that as it is.
                                        for (db::Row& row : m_recent)
                                            row.set(curberichten::cur_nieuw, false);
                                        m_recentGrid->refreshgrid();
                                        this->ctx.appl.newmail = false;
                                        formsOf(this->ctx).refreshToolbar();
                                        hideWindow();
                                    })
                                 .named("verbergen"),
                             button("Bericht sturen", [this] { reply({}, {}); }).named("bericht_sturen"), Stretch()}});

    // Decided once, when the window is built. If the user picks the tray later in the run, no icon
    // is made, and announce() stays silent in that mode while messages still reach the recent
    // list.
    usesystray = ctx.sysvar._messagetype == Tray;
    placeTrayIcon();
    m_check.enable();
}

KivMessageServer::~KivMessageServer() = default;

void KivMessageServer::placeTrayIcon()
{
    // Without tray use m_tray stays null, which showBalloon() allows for.
    if (!usesystray)
        return;
    const QString file = QDir(ctx.appl.exedir).filePath("mail.ico");
    m_tray = std::make_unique<QSystemTrayIcon>(QFile::exists(file) ? QIcon(file) : themeIcon("mail-unread"));
    m_tray->setToolTip(trayTip);
    // The tray signals arrive straight from Qt, so each handler is wrapped in runOperation(). With
    // this window as the receiver, the connections end when it is destroyed.
    QObject::connect(m_tray.get(), &QSystemTrayIcon::messageClicked, this,
                     [this] { runOperation(ctx, "berichten", [this] { balloonClicked(); }); });
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::DoubleClick)
            runOperation(ctx, "berichten", [this] { trayDoubleClicked(); });
        else if (why == QSystemTrayIcon::Context)
            runOperation(ctx, "berichten", [this] { trayRightClicked(); });
    });
    m_tray->show();
}

void KivMessageServer::opened()
{
    // The frame around the form, not the form itself, is shown and hidden, so its events are the
    // ones to watch.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    // Created out of sight; it comes forward when there is something to show.
    QTimer::singleShot(hideMilliseconds, this, [this] {
        // A command or message may have brought the window up within the delay, and hiding it then
        // would take away what the user should read. The timer is bound to this window and does
        // not fire after its destruction.
        if (!m_calledForward)
            runOperation(ctx, "berichten", [this] { hideWindow(); });
    });
}

void KivMessageServer::fitFrame()
{
    // Opened before the main window had its size, the frame may have been made too small for it.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    const QSize room = frame->mdiArea()->viewport()->size();
    // The frame only grows, and no further than the room in the main window. With a frame of 300
    // by 200 and a wanted size of 500 by 150, the result is 500 by 200.
    const QSize wanted = sizeHint().grownBy(frame->contentsMargins()).boundedTo(room);
    if (frame->width() < wanted.width() || frame->height() < wanted.height())
        frame->resize(frame->size().expandedTo(wanted));
}

bool KivMessageServer::eventFilter(QObject* watched, QEvent* event)
{
    if (QTabBar* tabs = m_pages->tabs()->tabBar(); watched == tabs && (event->type() == QEvent::MouseButtonPress ||
                                                                       event->type() == QEvent::MouseButtonDblClick)) {
        const int index = tabs->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Returning true swallows the click, so the tab does not change. The test for a negative
        // index covers clicks beside the tabs, for which tabAt() gives -1.
        if (index >= 0 && index == m_pages->tabs()->indexOf(m_meldingPage->widget()))
            return true;
    }
    if (watched == parentWidget() && event->type() == QEvent::Show) {
        // The exchange clears the flag as it reads it, so only the first show after hideWindow()
        // changes the page. Other show events leave the user's page alone.
        fitFrame();
        // Called to the front from out of sight, it shows "Recent"; a command turns it on to "Melding" after this.
        if (std::exchange(m_hidden, false)) {
            m_pages->activate(*m_recentPage);
            m_recentGrid->setFocus();
        }
    }
    return KivForm::eventFilter(watched, event);
}

int KivMessageServer::kind() const
{
    // Read from the settings at each call, so a changed choice counts from the next message on.
    return ctx.sysvar._messagetype;
}

QString KivMessageServer::melding() const
{
    return m_meldingLabel->shownText();
}

bool KivMessageServer::isShownOnScreen() const
{
    // Inside the main window the frame decides, and a minimized frame counts as not shown. Without
    // a frame the form's own visibility is used.
    const QWidget* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return frame ? frame->isVisible() && !frame->isMinimized() : isVisible();
}

void KivMessageServer::hideWindow()
{
    // Set before hiding, so that the next show event finds it and returns to the recent list.
    m_hidden = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    else
        hide();
}

void KivMessageServer::comeForward(Page& page)
{
    // Tells the delayed hide from opened() to leave the window up.
    m_calledForward = true;
    if (QWidget* main = window(); main && main != this && main->isMinimized())
        main->showNormal();
    formsOf(ctx).activate(*this);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isHidden())
        frame->showNormal();
    // This must follow the showing above: the show event of a hidden frame activates the recent
    // page, which would otherwise replace the page asked for.
    m_pages->activate(page);
    refreshform();
}

void KivMessageServer::showmessages()
{
    comeForward(*m_recentPage);
    m_recentGrid->setFocus();
}

void KivMessageServer::checkMessage()
{
    // The timer stays enabled on this return, and the messages wait in the store.
    if (kind() == InFront && previewIsOpen && previewIsOpen())
        return; // it catches up at the first tick after the preview
    // An urgent text is still up. Reading on now could cover it with an announcement, so polling
    // waits until hideUrgent() has disabled this timer.
    if (messagetimer.isEnabled())
        return;
    // Keeps a second poll from starting while this one is still working through the store.
    m_check.disable();
    // However the poll ends, the next one comes.
    const std::unique_ptr<ClockTimer, void (*)(ClockTimer*)> again(&m_check,
                                                                   [](ClockTimer* timer) { timer->enable(); });
    KivBerichten& messages = berichtenOf(ctx);
    bool arrived = false;
    // Reads until the store has nothing more to give. Commands are carried out on the spot and do
    // not enter the recent list.
    while (const std::optional<ReceivedMessage> item = messages.leesbericht()) {
        if (item->van == KivBerichten::systemSender) {
            systemmessage(item->onderwerp, item->bericht, item->id);
            continue;
        }
        m_recent.append()
            .set(curberichten::cur_van, item->van)
            .set(curberichten::cur_onderwerp, item->onderwerp)
            .set(curberichten::cur_bericht, item->bericht)
            .set(curberichten::cur_nieuw, true);
        arrived = true;
    }
    // Three messages in one poll give one announcement, and a poll that brought only commands
    // gives none.
    if (arrived) {
        m_recentGrid->refreshgrid();
        announce();
    }
}

void KivMessageServer::announce()
{
    switch (kind()) {
    case Animation:
        if (formsOf(ctx).host() != nullptr) { // the main window, with its navigation toolbar
            xMessageBeep(5);                  // information
            ctx.appl.newmail = true;
            formsOf(ctx).refreshToolbar();
        }
        break;
    case InFront:
        showmessages();
        xMessageBeep(5); // information
        break;
    case Tray: {
        if (!usesystray)
            break;
        const db::Row* first = nullptr;
        int count = 0;
        // Counts all unseen rows, including those of earlier polls, and remembers the first of
        // them for the balloon's text.
        for (const db::Row& row : m_recent) {
            if (!row[curberichten::cur_nieuw])
                continue;
            if (!first)
                first = &row;
            ++count;
        }
        if (!first)
            break;
        // One unseen message names its sender, which trayRightClicked() needs for the reply. With
        // three, the title reads "U heeft 3 nieuwe berichten", the sender is cleared, and the body
        // is still that of the first.
        if (count == 1) {
            messagefrom = (*first)[curberichten::cur_van];
            messagesubject = "Nieuw bericht van " + messagefrom.trimmed();
        } else {
            messagefrom.clear();
            messagesubject = QString("U heeft %1 nieuwe berichten").arg(count);
        }
        messagebody = (*first)[curberichten::cur_bericht].trimmed();
        messagecount = count;
        showBalloon(messagesubject, messagebody, QSystemTrayIcon::Information);
        break;
    }
    default:
        break;
    }
}

void KivMessageServer::showBalloon(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon)
{
    // Repeats from the timer pass an empty value, which is NoIcon, so only the first showing
    // carries the information or warning icon.
    balloonIcon = icon;
    if (m_tray)
        m_tray->showMessage(title, body, icon, balloonMilliseconds);
    // Left unclicked, it comes back.
    m_balloon.enable();
}

// Handles three commands and ignores any other text. The id is used only to answer an identify
// request.
void KivMessageServer::systemmessage(const QString& command, const QString& text, const QString& id)
{
    if (command == KivBerichten::identify) {
        berichtenOf(ctx).sendid(id);
    } else if (command == KivBerichten::urgent) {
        if (kind() == Tray && usesystray) {
            messagefrom = "SYSTEEMBEHEERDER";
            messagesubject = "Dringend bericht";
            // With two messages waiting, the title becomes "Dringend bericht (2 andere ongelezen
            // berichten)".
            if (messagecount > 0)
                messagesubject += QString(" (%1 andere ongelezen berichten)").arg(messagecount);
            messagebody = text.trimmed();
            showBalloon(messagesubject, messagebody, QSystemTrayIcon::Warning);
        } else {
            m_meldingLabel->setCaption(text);
            comeForward(*m_meldingPage);
            xMessageBeep(4); // exclamation
        }
        // Started for the balloon as well as for the window. As long as it runs, checkMessage()
        // reads nothing.
        messagetimer.enable();
    } else if (command == KivBerichten::closeDown) {
        m_meldingLabel->setCaption(closingText(closeSeconds));
        comeForward(*m_meldingPage);
        xMessageBeep(4); // exclamation
        // An urgent text may still be waiting to be hidden. Its timer would hide the window and
        // wipe the count-down, so it is stopped first.
        messagetimer.disable();
        // A repeated close command starts the count again from the full time.
        closesec = 0;
        messageclose.enable();
    }
}

void KivMessageServer::hideUrgent()
{
    // Disabling makes the timer act once for each urgent text, and lets polling resume.
    messagetimer.disable();
    hideWindow();
    m_meldingLabel->setCaption({});
}

void KivMessageServer::countDown()
{
    // Called once a second. The first call shows 29, the thirtieth shows 0 and goes on to end the
    // program.
    ++closesec;
    m_meldingLabel->setCaption(closingText(closeSeconds - closesec));
    if (closesec < closeSeconds)
        return;
    // Stopped before the attempt to end, so that a refusal is not followed by a new attempt every
    // second.
    messageclose.disable();
    // When the program refuses to end, the window stays with the last count.
    ctx.appl.destroy(ctx.prompt);
}

void KivMessageServer::balloonClicked()
{
    messagecount = 0;
    // The click ends the repetition, which would otherwise show the same balloon again at the next
    // interval.
    m_balloon.disable();
    balloonIcon = QSystemTrayIcon::NoIcon;
}

void KivMessageServer::trayDoubleClicked()
{
    if (previewIsOpen && previewIsOpen())
        return;
    messagecount = 0;
    showmessages();
    if (QWidget* main = window(); main && main != this && main->isMinimized())
        main->showMaximized();
    m_recentGrid->refreshgrid();
}

void KivMessageServer::trayRightClicked()
{
    // A reply needs one definite sender, so nothing happens with no message or several, or while a
    // preview is open.
    if (messagecount != 1 || (previewIsOpen && previewIsOpen()))
        return;
    showmessages();
    if (QWidget* main = window(); main && main != this && main->isMinimized())
        main->showMaximized();
    reply(messagefrom, "Re : " + messagesubject.trimmed());
}

void KivMessageServer::reply(const QString& to, const QString& subject)
{
    FormArguments arguments;
    // With both texts empty, as from the "Bericht sturen" button, the form gets no arguments at
    // all instead of two empty ones.
    if (!to.isEmpty() || !subject.isEmpty())
        arguments = {to, subject};
    formsOf(ctx).run(formNames::kivberichtenstuur, arguments);
}

void KivMessageServer::buildSent()
{
    // Filled once per window. Later visits to the tab show the same rows, less those deleted here.
    if (m_sentBuilt)
        return;
    m_sentBuilt = true;
    using namespace berichten;
    db::Database& database = berichtenOf(ctx).openfile();
    // Painting is held back while the rows are added and the grid is refreshed.
    setUpdatesEnabled(false);
    for (const db::Row& row : database.rows(db::Query(tag::vanndel, {ctx.appl.username.trimmed()})))
        m_sent.append()
            .set(curberichtenuit::cur_voor, row[br_voor])
            .set(curberichtenuit::cur_datzend, row[br_datzend])
            .set(curberichtenuit::cur_uurzend, row[br_uurzend])
            .set(curberichtenuit::cur_onderwerp, row[br_onderwerp])
            .set(curberichtenuit::cur_bericht, row[br_bericht])
            .set(curberichtenuit::cur_id, row[br_id])
            .set(curberichtenuit::cur_datontvang, row[br_datontvang])
            .set(curberichtenuit::cur_uurontvang, row[br_uurontvang]);
    m_sentGrid->refreshgrid();
    setUpdatesEnabled(true);
}

void KivMessageServer::buildReceived()
{
    if (m_receivedBuilt)
        return;
    m_receivedBuilt = true;
    using namespace berichten;
    db::Database& database = berichtenOf(ctx).openfile();
    for (const db::Row& row : database.rows(db::Query(tag::voorndel, {ctx.appl.username.trimmed()}))) {
        // A message without a delivery date has not yet passed through the poll, and listing it
        // here would show it ahead of its announcement.
        if (!row[br_datontvang].isValid())
            continue; // not yet delivered
        m_received.append()
            .set(curberichtenin::cur_van, row[br_van])
            .set(curberichtenin::cur_datontvang, row[br_datontvang])
            .set(curberichtenin::cur_uurontvang, row[br_uurontvang])
            .set(curberichtenin::cur_onderwerp, row[br_onderwerp])
            .set(curberichtenin::cur_bericht, row[br_bericht])
            .set(curberichtenin::cur_datzend, row[br_datzend])
            .set(curberichtenin::cur_uurzend, row[br_uurzend])
            .set(curberichtenin::cur_id, row[br_id]);
    }
    m_receivedGrid->refreshgrid();
}

void KivMessageServer::deleteFrom(db::RowSet& rows, KivBrowse& grid, bool received)
{
    const db::Row* chosen = grid.current();
    if (rows.isEmpty() || chosen == nullptr)
        return;
    // No is the preset answer, so a hasty confirmation deletes nothing.
    if (!ctx.prompt.ask("Wenst u zeker dit bericht te schrappen", Answer::No))
        return;
    // Copied out before the row is removed, because chosen points to the grid's current row. The
    // flag selects the column, as the two lists have separate id fields.
    const QString id = received ? (*chosen)[curberichtenin::cur_id] : (*chosen)[curberichtenuit::cur_id];
    if (!berichtenOf(ctx).hidemessage(id, received))
        return; // gone, or another program is at it; the list keeps the row
    // Reached only after the store has accepted the change, so the list does not drop a message
    // that is still there.
    rows.remove(grid.index());
    grid.refreshgrid();
}

void KivMessageServer::systempanel()
{
    // Polling pauses while the panel is run and resumes when that call returns.
    m_check.disable();
    formsOf(ctx).run(formNames::kivberichtensysteem);
    m_check.enable();
}

void registerMessageForms(FormRegistry& forms)
{
    forms.add<KivMessageServer>(formNames::messageserver);
    registerSendMessageForm(forms);
    registerSystemPanel(forms);
}

} // namespace orbelin
