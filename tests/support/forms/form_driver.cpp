/*
 * Turns the calls of a test into key, mouse and menu events on Qt widgets, and reads back what
 * forms and boxes show. Input goes through State::step, which hands the work to the shared
 * StepRunner, so a modal window opened on the way leaves the test running. The next call finds
 * that window through topModal() and acts on it. Whatever cannot be done goes to fail(), which
 * throws.
 */
#include "support/forms/form_driver.h"

#include "support/forms/step_runner.h"
#include "ui/captions.h"
#include "ui/modal.h"
#include "ui/operation.h"
#include "ui/pages.h"
#include "ui/window_prompt.h"

#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

namespace orbelin {

namespace {

// Throws instead of recording a failure, so functions that return a reference need no value to go
// on with. Thrown inside a step, it reaches the test through the runner once that step ends.
[[noreturn]] void fail(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

// Null also when the window on top is a menu or a modal form, even if a box waits underneath.
QMessageBox* waitingBox()
{
    return qobject_cast<QMessageBox*>(topModal());
}

QMenu& waitingMenu()
{
    auto* menu = qobject_cast<QMenu*>(topModal());
    if (!menu)
        fail("No menu is open.");
    return *menu;
}

struct Stroke {
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Qt's codes for Latin letters are those of the capitals: "a" becomes Key_A without modifiers, "A"
// becomes Key_A with Shift, and both keep the letter itself as text.
Stroke strokeOf(QChar letter)
{
    return {static_cast<Qt::Key>(letter.toUpper().unicode()), letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
            letter};
}

Stroke strokeNamed(QString name)
{
    name.replace("PgDn", "PgDown");
    // An empty sequence gives key 0 and a name that Qt cannot read gives Key_unknown, hence both
    // checks below.
    const QKeyCombination keys = QKeySequence::fromString(name)[0];
    if (keys.key() == Qt::Key_unknown || keys.key() == 0)
        fail("Unknown key: " + name);
    Stroke stroke{keys.key(), keys.keyboardModifiers(), {}};
    // A keyboard gives Alt with a letter the letter's text too, which a box would type if nothing took the key.
    const bool isCommand = stroke.modifiers.testFlag(Qt::ControlModifier);
    // Codes below 0x100 are those of characters, while keys such as F5 lie far above. "Alt+D" thus
    // carries "d", and "Ctrl+D" and "F5" carry nothing.
    if (stroke.code < 0x100 && !isCommand)
        stroke.text = QChar(stroke.code).toLower();
    // Qt reads "Enter" as the key of the numeric pad. Without "Num+" the main key is meant, which
    // Qt calls Return.
    if (stroke.code == Qt::Key_Enter && !stroke.modifiers.testFlag(Qt::KeypadModifier))
        stroke.code = Qt::Key_Return;
    return stroke;
}

} // namespace

// What one driver works on. `own` is set only when the driver was made from a Context; otherwise
// `ctx`, `forms` and `host` stay null until attach() points them at objects that belong to the
// program.
struct FormDriver::State {
    /// The user's own forms, in a host window of their own, with the real message boxes.
    struct Session {
        explicit Session(Context& user) : ctx(user.db, user.appl, user.sysvar, user.ms, user.clock, prompt), forms(ctx)
        {
        }

        // The order matters: the context takes the prompt, the registry takes the context and the
        // host is made from the registry. Destruction runs the other way, host first.
        WindowPrompt prompt;
        Context ctx;
        FormRegistry forms;
        std::unique_ptr<FormHost> host;
    };

    std::shared_ptr<test::StepRunner> steps = test::StepRunner::shared();
    std::unique_ptr<Session> own;
    Context* ctx = nullptr;
    FormRegistry* forms = nullptr;
    FormHost* host = nullptr;
    FormResult result;

    /// Where the keys go: the open pop-up, the modal window on top, the host window, or any window that is shown.
    QWidget* windowOrNull() const
    {
        // A pop-up comes before the modal window, as it takes the keys while it is open. The last
        // resort serves a driver that has no host yet, such as during a program's start.
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (topModal())
            return topModal();
        if (host)
            return host;
        return QApplication::activeWindow();
    }

    QWidget& window() const
    {
        if (QWidget* shown = windowOrNull())
            return *shown;
        fail("No window is open.");
    }

    /// One thing that the user does, and all that follows from it.
    void step(Action action)
    {
        // Activation, action and event rounds are separate runs, so any of them can be put aside
        // on a modal window while the next still happens. If the first round stops in such a
        // window, the second handles the events that showing it brought about.
        steps->run([this] { makeActive(); });
        steps->run(std::move(action));
        for (int round = 0; round < 2; ++round)
            steps->run([] { QCoreApplication::processEvents(); });
    }

    void makeActive() const
    {
        QWidget* shown = windowOrNull();
        if (!shown || shown->isActiveWindow() || QApplication::activePopupWidget())
            return;
        shown->activateWindow();
        QCoreApplication::processEvents();
    }

    void send(const Stroke& stroke)
    {
        // Chosen once, so that the release goes to the widget that got the press even if the focus
        // has moved. The QPointer turns null when the press deletes the widget, and a hidden one
        // is skipped: after an Esc that closes a form, no release is sent.
        QPointer<QWidget> target;
        step([&] {
            QWidget* shown = windowOrNull();
            target = shown && shown->focusWidget() ? shown->focusWidget() : shown;
        });
        const auto key = [this, stroke](QTest::KeyAction action, QPointer<QWidget> target) {
            // Captures copies, because a key that opens a modal window leaves this work waiting
            // after send() has returned.
            step([=] {
                if (target && target->isVisible())
                    QTest::simulateEvent(target, action == QTest::Press, stroke.code, stroke.modifiers, stroke.text,
                                         false);
            });
        };
        key(QTest::Press, target);
        key(QTest::Release, target);
        finishAnimatedClicks();
    }

    /// An access key holds its button down for a moment before it clicks.
    void finishAnimatedClicks()
    {
        const auto isDown = [this] {
            QWidget* shown = windowOrNull();
            return shown && std::ranges::any_of(shown->findChildren<QAbstractButton*>(), &QAbstractButton::isDown);
        };
        // Each turn sleeps 5 ms and then handles events, so the timer that lets the button go can
        // fire. The wait ends after 100 turns, or as soon as an operation is running.
        for (int waited = 0; waited < 100 && !operationIsRunning() && isDown(); ++waited)
            step([] { QThread::msleep(5); });
    }

    void mouse(QTest::MouseAction action, QWidget& widget, QPoint position)
    {
        // Activating the window handles events before this work runs, and those may delete the
        // widget.
        step([action, position, target = QPointer(&widget)] {
            if (target)
                QTest::mouseEvent(action, target.data(), Qt::LeftButton, {}, position);
        });
    }
};

FormDriver::FormDriver(Context& ctx, const HostFactory& makeHost) : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.own = std::make_unique<State::Session>(ctx);
    // The context was built with the prompt, so the prompt can get its context only now that both
    // exist.
    state.own->prompt.attach(&state.own->ctx);
    state.ctx = &state.own->ctx;
    state.forms = &state.own->forms;
    // Needs `state.forms` to be set already, since forms() fails while it is null.
    state.own->host = makeHost ? makeHost(forms()) : std::make_unique<FormHost>(forms());
    state.host = state.own->host.get();
    host().resize(1366, 740);
    host().show();
    // Even an empty step activates the new window and handles its events.
    state.step([] {});
}

FormDriver::FormDriver() : m_state(std::make_unique<State>()) {}

void FormDriver::start(Action action)
{
    m_state->step(std::move(action));
}

// Takes no ownership: the context and the host must live for as long as the driver uses them.
void FormDriver::attach(Context& ctx, FormHost& host)
{
    m_state->ctx = &ctx;
    m_state->forms = &host.forms();
    m_state->host = &host;
}

// Hiding the window on top lets the runner finish the step that waits for it, and what follows may
// open another window, so the loop asks again each time. Only a message box counts as a failure; a
// menu or modal form left open is just closed.
FormDriver::~FormDriver()
{
    while (m_state->steps->isWaiting()) {
        if (waitingBox())
            ADD_FAILURE() << "A box was left unanswered: " << box().toStdString();
        m_state->steps->run([] { topModal()->hide(); });
    }
}

Context& FormDriver::context() const
{
    if (!m_state->ctx)
        fail("No user is logged in.");
    return *m_state->ctx;
}

FormRegistry& FormDriver::forms() const
{
    if (!m_state->forms)
        fail("No user is logged in.");
    return *m_state->forms;
}

FormHost& FormDriver::host() const
{
    if (!m_state->host)
        fail("The main window is not open.");
    return *m_state->host;
}

void FormDriver::run(Action action)
{
    m_state->step([this, action = std::move(action)] { runOperation(context(), "test", action); });
}

void FormDriver::open(const QString& name, FormArguments arguments)
{
    run([this, name, arguments] { forms().open(name, arguments); });
}

void FormDriver::openModal(const QString& name, FormArguments arguments)
{
    // Cleared first, so result() does not give the previous form's answer while this one is still
    // open. The assignment below completes only after the form has closed.
    m_state->result = {};
    run([this, name, arguments] { m_state->result = forms().run(name, arguments); });
}

const FormResult& FormDriver::result() const
{
    return m_state->result;
}

// Keys and mouse

void FormDriver::type(const QString& keys)
{
    for (qsizetype position = 0; position < keys.size(); ++position) {
        // A "<" starts a key name only if a ">" follows with at least one character between them.
        // The search begins two places on, so "<>>" is the key ">" and the "<" in "a<b" is typed
        // as text.
        const qsizetype end = keys[position] == u'<' ? keys.indexOf('>', position + 2) : -1;
        if (end < 0) {
            m_state->send(strokeOf(keys[position]));
        } else {
            press(keys.mid(position + 1, end - position - 1));
            position = end;
        }
    }
}

void FormDriver::press(const QString& key)
{
    m_state->send(strokeNamed(key));
}

void FormDriver::fill(const QString& path, const QString& keys)
{
    Control& target = control(path);
    run([&target] { target.setFocus(); });
    // Leaving the previous control may open a box or be refused, and the keys would then land
    // elsewhere.
    if (!target.hasFocus() || waitingBox())
        fail(QString("%1 did not get the focus; it is on \"%2\". %3").arg(path, focused(), box()));
    if (auto* edit = qobject_cast<QLineEdit*>(target.focusWidget()))
        edit->selectAll();
    // With the old text selected, Del empties the field; typing nothing would leave it as it was.
    type(keys.isEmpty() ? "<Del>" : keys);
    // An <Enter> in `keys` may have moved the focus already, and a Tab would then leave the next
    // control too.
    if (target.hasFocus() && !waitingBox() && forms().activeForm() == &target.form())
        press("Tab");
}

void FormDriver::click(const QString& path)
{
    Control& target = control(path);
    if (waitingBox())
        fail("A box is in the way: " + box());
    // A control held by a page frame is a page, and is clicked on its tab, in the middle of the
    // tab's rectangle.
    if (auto* frame = dynamic_cast<PageFrame*>(target.container())) {
        QTabBar& tabs = *frame->tabs()->tabBar();
        const QPoint place = tabs.tabRect(frame->tabs()->indexOf(target.widget())).center();
        return click(tabs, place);
    }
    if (!target.isShown() || !target.isInFront())
        fail(path + " is not on screen.");
    const bool isTick = qobject_cast<QCheckBox*>(target.widget()) != nullptr;
    // A check box reacts on its tick and caption, not on the empty space beside them, so the click
    // lands 8 pixels from the left: at (8, 12) when it is 24 high. A null point means the middle.
    click(*target.focusWidget(), isTick ? QPoint(8, target.widget()->height() / 2) : QPoint());
}

void FormDriver::click(QWidget& widget, QPoint position)
{
    const QPointer target(&widget);
    const int shownBefore = modalsRun();
    m_state->mouse(QTest::MousePress, widget, position);
    // No release follows a press that ran a modal window, or one that deleted the widget.
    if (target && modalsRun() == shownBefore)
        m_state->mouse(QTest::MouseRelease, widget, position);
}

void FormDriver::doubleClick(const QString& path, QPoint position)
{
    QWidget* widget = control(path).focusWidget();
    // A scroll area takes the mouse on its viewport, so `position` counts from there, without
    // headers or frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    // A double click reaches a widget as a full click followed by the double-click event, so both
    // are sent.
    click(*widget, position);
    m_state->mouse(QTest::MouseDClick, *widget, position);
}

void FormDriver::rightClick(const QString& path)
{
    QWidget* widget = path.isEmpty() ? &form() : control(path).focusWidget();
    m_state->step([widget] {
        const QPoint middle = widget->rect().center();
        // Sent directly, because a mouse press delivered straight to a widget brings no context
        // menu event.
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
        QCoreApplication::sendEvent(widget, &event);
    });
}

QStringList FormDriver::menu() const
{
    QStringList entries;
    for (const QAction* entry : waitingMenu().actions()) {
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator())
            entries.append(plainCaption(entry->text()));
    }
    return entries;
}

void FormDriver::choose(const QString& entry)
{
    QMenu& popup = waitingMenu();
    for (QAction* action : popup.actions()) {
        if (action->isVisible() && action->isEnabled() && plainCaption(action->text()) == entry) {
            // Enter triggers the active entry, so the choice takes the same way as a key of the
            // user.
            popup.setActiveAction(action);
            return press("Enter");
        }
    }
    fail(QString("The menu has no \"%1\" but: %2").arg(entry, menu().join(", ")));
}

// Boxes

QString FormDriver::box() const
{
    return waitingBox() ? waitingBox()->text() : QString();
}

QString FormDriver::answer(const QString& button)
{
    if (!waitingBox())
        fail("No box is waiting for an answer.");
    // Read before the click, which closes the box and may bring up the next one.
    const QString text = box();
    for (QAbstractButton* offered : waitingBox()->buttons()) {
        if (plainCaption(offered->text()).compare(button, Qt::CaseInsensitive) == 0) {
            m_state->step([offered] { offered->click(); });
            return text;
        }
    }
    fail(QString("The box \"%1\" has no button \"%2\".").arg(text, button));
}

QString FormDriver::notice() const
{
    return host().statusBar()->currentMessage();
}

// Reading

QString FormDriver::activeName() const
{
    return forms().activeForm() ? forms().activeForm()->name().toLower() : QString();
}

KivForm& FormDriver::form() const
{
    if (!forms().activeForm())
        fail("No form is open. " + box());
    return *forms().activeForm();
}

Control& FormDriver::control(const QString& path) const
{
    if (Control* found = form().findControl(path))
        return *found;
    QStringList paths;
    for (const auto& control : form().controls())
        paths.append(control->path());
    fail(QString("There is no control %1 among: %2").arg(path, paths.join(' ')));
}

QString FormDriver::text(const QString& path) const
{
    const Control& target = control(path);
    // A page itself may be read while another is in front; the controls on it may not.
    if (!target.isInFront() && !dynamic_cast<const Page*>(&target))
        fail(path + " is on a page that is not in front.");
    return target.shownText();
}

QString FormDriver::focused() const
{
    const Control* current = form().focus().current();
    // Only the last part of the path: "gegevens.kl_nam" gives "kl_nam".
    return current ? current->path().section('.', -1).toLower() : QString();
}

void FormDriver::screenshot(const QString& name) const
{
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS");
    if (!folder.isEmpty())
        m_state->window().grab().save(QDir(folder).filePath(name + ".png"));
}

} // namespace orbelin
