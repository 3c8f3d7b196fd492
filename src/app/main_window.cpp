#include "app/main_window.h"

#include "app/main_menu.h"
#include "app/management_toolbar.h"
#include "core/appl.h"
#include "core/permissions.h"
#include "dataentry/forms/data_form.h"
#include "ui/form.h"
#include "ui/key_names.h"
#include "ui/look.h"
#include "ui/operation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QStatusBar>

namespace orbelin {

namespace {

QString withoutAccessLetter(QString caption)
{
    return caption.remove('&');
}

/// The bar with its key named in Dutch; the menu then shows that name in place of the toolkit's.
QString shownCaption(const MenuBar& bar, const QString& caption)
{
    return bar.shortcut.isEmpty() ? caption : caption + '\t' + dutchKeyName(bar.shortcut);
}

/// The pads of the menu bar whose access key is Alt with `letter`.
QList<QAction*> padsOf(const QMenuBar& bar, QChar letter)
{
    const QKeySequence key(Qt::ALT | Qt::Key(letter.toUpper().unicode()));
    QList<QAction*> pads;
    for (QAction* pad : bar.actions()) {
        if (pad->isVisible() && pad->isEnabled() && QKeySequence::mnemonic(pad->text()) == key)
            pads << pad;
    }
    return pads;
}

/// Opens the pad of that letter: the first of those that share it, or while one of them is open (or `left` was, until
/// the Alt of this key closed it) the next. Once the menu was left, the turn starts again at the first. False when no
/// pad has the letter.
bool turnToPad(QMenuBar& bar, QChar letter, const QAction* left = nullptr)
{
    const QList<QAction*> pads = padsOf(bar, letter);
    if (pads.isEmpty())
        return false;
    const qsizetype open = pads.indexOf(left ? left : bar.activeAction());
    bar.setActiveAction(pads.at(open < 0 || open + 1 == pads.size() ? 0 : open + 1));
    return true;
}

/// The letter of Alt with a letter or digit, and nothing else held.
QChar altLetterOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool isLetter = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return isLetter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier ? QChar(key) : QChar();
}

/// A popup whose access letter passes by the dimmed bars: a letter that one bar alone can take chooses it at once;
/// a letter that several share goes from one to the next, and Enter chooses. Alt with a letter goes on to the pad of
/// that letter. A pad's popup closed by Escape gives the keys back to the window, as the menu bar lets go of them.
class AccessMenu : public QMenu {
public:
    using QMenu::QMenu;

    /// The menu bar of which this popup is a pad.
    void belongsTo(QMenuBar* bar) { m_bar = bar; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_bar && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            QMenu::keyPressEvent(event);
            // The toolkit leaves the bar holding the keys with nothing shown; the field that had them gets them back.
            if (m_bar && !QApplication::activePopupWidget()) {
                QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(m_bar, &leave);
            }
            return;
        }
        if (const QChar letter = altLetterOf(*event); m_bar && !letter.isNull() && turnToPad(*m_bar, letter)) {
            event->accept();
            return;
        }
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const QString typed = event->text().toUpper();
        if (!plain || typed.size() != 1 || !typed.front().isLetterOrNumber())
            return QMenu::keyPressEvent(event);
        QList<QAction*> sharing;
        for (QAction* action : actions()) {
            if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                QKeySequence::mnemonic(action->text()) == QKeySequence(Qt::ALT | Qt::Key(typed.front().unicode())))
                sharing << action;
        }
        if (sharing.isEmpty())
            return QMenu::keyPressEvent(event);
        event->accept();
        const qsizetype current = sharing.indexOf(activeAction());
        QAction* next = sharing.at(current < 0 || current + 1 == sharing.size() ? 0 : current + 1);
        setActiveAction(next);
        if (sharing.size() > 1)
            return;
        if (next->menu()) {
            QKeyEvent open(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            return QMenu::keyPressEvent(&open);
        }
        // Choosing a bar closes the whole menu first, as a click does.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible())
                menu->close();
        }
        next->trigger();
    }

private:
    QPointer<QMenuBar> m_bar;
};

KivDataForm* dataForm(KivForm* form)
{
    return dynamic_cast<KivDataForm*>(form);
}

} // namespace

MainWindow::MainWindow(Context& ctx, FormRegistry& forms)
    : FormHost(forms), m_ctx(ctx), m_navigation(new KivNavBar(ctx)), m_dossierLine(new QLabel)
{
    setObjectName("main");
    setWindowTitle("OPSTARTEN FACTURATIE ...");
    m_navigation->setObjectName("toolbar");
    addToolBar(Qt::TopToolBarArea, m_navigation);
    statusBar()->addPermanentWidget(m_dossierLine);
    area()->viewport()->installEventFilter(this);
    menuBar()->installEventFilter(this);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::showManagementToolbar()
{
    if (m_management)
        return;
    m_management = new ManagementToolbar(m_ctx,
                                         {.openByMenu =
                                              [this](const QString& form) {
                                                  for (const Entry& entry : m_entries) {
                                                      const auto* open = std::get_if<OpenForm>(&entry.bar->action);
                                                      if (open && open->form == form && entry.action->isEnabled())
                                                          return entry.action->trigger();
                                                  }
                                              },
                                          .endProgram =
                                              [this] {
                                                  if (onEndRequested)
                                                      onEndRequested();
                                              }},
                                         this);
    addToolBar(Qt::TopToolBarArea, m_management);
}

void MainWindow::showDossier(const QString& dossier)
{
    m_dossierLine->setText(dossier.isEmpty() ? QString()
                                             : "  Datum : " + QDate::currentDate().toString("dd/MM/yyyy") +
                                                   "     Dossier : " + dossier);
}

QString MainWindow::dossierLine() const
{
    return m_dossierLine->text();
}

void MainWindow::screen_bitmap(const QString& picture, int backColor)
{
    const QColor back = backColor != 0 ? colorOfNumber(backColor) : area()->background().color();
    const QPixmap image = !picture.isEmpty() && QFileInfo::exists(picture) ? QPixmap(picture) : QPixmap();
    if (image.isNull())
        return area()->setBackground(back);
    QPixmap canvas(screen() ? screen()->size() : QSize(1920, 1080));
    canvas.fill(back);
    QPainter painter(&canvas);
    const QSize room = area()->viewport()->size();
    painter.drawPixmap((room.width() - image.width()) / 2, (room.height() - image.height()) / 2, image);
    area()->setBackground(canvas);
}

void MainWindow::showMainMenu()
{
    showMenu(mainMenu(), true);
}

void MainWindow::showMenu(std::vector<MenuPad> pads, bool replace)
{
    if (replace) {
        menuBar()->clear();
        m_entries.clear();
        m_byPath.clear();
        m_menus.clear();
    }
    for (const MenuPad& pad : m_menus.emplace_back(std::move(pads))) {
        QMenu* popup = buildPopup(pad.popup, withoutAccessLetter(pad.caption));
        static_cast<AccessMenu*>(popup)->belongsTo(menuBar());
        popup->setTitle(pad.caption);
        popup->setObjectName(pad.popup.name);
        menuBar()->addMenu(popup);
    }
    reviewMenu();
}

QMenu* MainWindow::buildPopup(const Submenu& popup, const QString& path)
{
    auto* menu = new AccessMenu(this);
    menu->setObjectName(popup.name);
    menu->setToolTipsVisible(false);
    connect(menu, &QMenu::aboutToShow, this, [this] { reviewMenu(); });
    const QStringList captions = withAccessLetters(popup);
    for (qsizetype index = 0; index < qsizetype(popup.bars.size()); ++index) {
        const MenuBar& bar = popup.bars[index];
        const QString& caption = captions.at(index);
        if (bar.caption.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action;
        if (const auto* const* nested = std::get_if<const Submenu*>(&bar.action)) {
            QMenu* inner = buildPopup(**nested, path + "/" + withoutAccessLetter(bar.caption));
            inner->setTitle(caption);
            action = menu->addMenu(inner);
        } else {
            action = menu->addAction(shownCaption(bar, caption));
            const bool formTakesKey =
                std::holds_alternative<OnRecord>(bar.action) || std::holds_alternative<OnLine>(bar.action);
            if (!formTakesKey && !bar.shortcut.isEmpty())
                action->setShortcut(bar.shortcut);
            connect(action, &QAction::triggered, this,
                    [this, &bar] { runOperation(m_ctx, "menu", [this, &bar] { choose(bar); }); });
        }
        action->setStatusTip(bar.statusText);
        m_entries.push_back({action, &bar});
        m_byPath.insert(path + "/" + withoutAccessLetter(bar.caption), action);
    }
    return menu;
}

QAction* MainWindow::menuEntry(const QString& path) const
{
    return m_byPath.value(path);
}

bool MainWindow::isAvailable(const MenuBar& bar) const
{
    if (!bar.module.isEmpty() && !PerUser(m_ctx, m_ctx.appl.user, bar.module))
        return false;
    FormRegistry& forms = this->forms();
    KivForm* active = forms.activeForm();
    KivDataForm* data = dataForm(active);
    return std::visit(
        [&](const auto& action) -> bool {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, OpenForm>) {
                if (!forms.isRegistered(action.form))
                    return false;
                if (!action.alsoDimmedBy.isEmpty() && forms.isOpen(action.alsoDimmedBy))
                    return false;
                return action.evenWhenOpen || !forms.isOpen(action.form);
            } else if constexpr (std::is_same_v<Action, OnRecord>) {
                if (action.needsLookup)
                    return data && !data->editor().options().lookup.opzform.isEmpty() &&
                           data->status() == FormStatus::Browse;
                return m_navigation->allows(action.command);
            } else if constexpr (std::is_same_v<Action, OnLine>) {
                return action.command == LineCommand::ReEnter || m_navigation->allows(action.command);
            } else {
                return true;
            }
        },
        bar.action);
}

void MainWindow::reviewMenu()
{
    for (const Entry& entry : m_entries)
        entry.action->setEnabled(isAvailable(*entry.bar));
}

void MainWindow::choose(const MenuBar& bar)
{
    if (!isAvailable(bar))
        return;
    std::visit(
        [&](const auto& action) {
            using Action = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Action, OpenForm>) {
                FormArguments arguments;
                arguments.values = action.arguments;
                if (action.bringForward)
                    forms().show(action.form, arguments);
                else
                    forms().open(action.form, arguments);
            } else if constexpr (std::is_same_v<Action, OnRecord>) {
                if (action.filtered) {
                    if (KivDataForm* data = dataForm(forms().activeForm()))
                        data->nvFiltLoc();
                } else {
                    m_navigation->run(action.command);
                }
                if (action.command == RecordCommand::Exit)
                    refreshToolbar();
            } else if constexpr (std::is_same_v<Action, OnLine>) {
                m_navigation->run(action.command);
            } else if constexpr (std::is_same_v<Action, EndProgram>) {
                if (onEndRequested)
                    onEndRequested();
            }
        },
        bar.action);
}

void MainWindow::refreshToolbar()
{
    m_navigation->Refresh();
    if (m_management)
        m_management->review();
    reviewMenu();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window goes only when the session ends; the session decides whether it may.
    event->ignore();
    if (onEndRequested)
        onEndRequested();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A session key is taken before the toolkit offers it to the menu or to a form as a shortcut.
    if (const std::function<void()>* action = sessionKeyOf(watched, *event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            (*action)();
        return true;
    }
    // The toolkit would let pads that share a letter take turns from one use of the menu to the next; here each use
    // starts at the first.
    if (watched == menuBar() && event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        const QKeyCombination stroke = key.isEmpty() ? QKeyCombination() : key[0];
        const QAction* left = std::exchange(m_padLeftByAlt, nullptr);
        if (stroke.keyboardModifiers() == Qt::AltModifier && padsOf(*menuBar(), QChar(stroke.key())).size() > 1) {
            turnToPad(*menuBar(), QChar(stroke.key()), left);
            return true;
        }
    }
    // A keyboard sends Alt by itself before Alt with a letter, and an open pad closes on it: the letter's turn goes on
    // from that pad. Any other key or a click in between leaves the menu for good.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        if (QApplication::activePopupWidget() && menuBar()->activeAction())
            m_padLeftByAlt = menuBar()->activeAction();
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        m_padLeftByAlt = nullptr;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // Shift leaves a letter that letter; with Ctrl or Alt it is another key (Ctrl+A is not the letter A).
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr auto combining = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        m_lastKey = key->modifiers() & combining ? 0 : key->key();
    }
    if (watched == area()->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && onRightClick) {
        runOperation(m_ctx, "snelmenu", onRightClick);
        return true;
    }
    return FormHost::eventFilter(watched, event);
}

} // namespace orbelin
