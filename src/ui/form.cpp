#include "ui/form.h"

#include "core/appl.h"
#include "core/date_format.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "core/user_properties.h"
#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "ui/access_keys.h"
#include "ui/button.h"
#include "ui/captions.h"
#include "ui/form_events.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/operation.h"
#include "ui/pages.h"
#include "ui/property_editor.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QTabBar>

namespace orbelin {

namespace {

/// The letter of Alt with a letter or digit; none for any other key.
QChar accessLetterOf(const KeyStroke& key)
{
    const bool isLetter =
        (key.code >= Qt::Key_A && key.code <= Qt::Key_Z) || (key.code >= Qt::Key_0 && key.code <= Qt::Key_9);
    return isLetter && key.modifiers == Qt::AltModifier ? QChar(key.code) : QChar();
}

Button* findButton(const KivForm& form, bool (Button::*hasRole)() const)
{
    for (const auto& control : form.controls()) {
        auto* button = dynamic_cast<Button*>(control.get());
        if (button && (button->*hasRole)() && button->isEditable() && button->isShown() && button->isInFront())
            return button;
    }
    return nullptr;
}

/// The innermost page frame around the current control, or else the first on the form.
PageFrame* pageFrameAt(KivForm& form)
{
    for (Control* control = form.focus().current(); control; control = control->container()) {
        if (auto* frame = dynamic_cast<PageFrame*>(control))
            return frame;
    }
    for (Control* control : form.focus().order()) {
        if (auto* frame = dynamic_cast<PageFrame*>(control); frame && frame->isShown())
            return frame;
    }
    return nullptr;
}

int pageTurn(const KeyStroke& key)
{
    if (key.isCtrl(Qt::Key_Tab) || key.isCtrl(Qt::Key_PageDown))
        return 1;
    return key.is(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier) || key.isCtrl(Qt::Key_PageUp) ? -1 : 0;
}

} // namespace

std::optional<FormRights> rightsOf(Context& ctx, const QString& form)
{
    using namespace proper;
    using namespace usergrp;
    if (const auto row = ctx.db.find(proper::tag::code, {form, ctx.appl.usergrp}))
        return FormRights{(*row)[prop_open], (*row)[prop_edit], (*row)[prop_del], (*row)[prop_add]};
    if (const auto row = ctx.db.find(usergrp::tag::code, {ctx.appl.usergrp}))
        return FormRights{(*row)[ug_defopen], (*row)[ug_defedit], (*row)[ug_defdel], (*row)[ug_defadd]};
    return {};
}

KivForm::KivForm(Context& ctx, FormOptions options)
    : ctx(ctx), m_options(std::move(options)), m_status(m_options.status), m_focus(*this)
{
    FormEvents::install();
    // Numbers and dates as the forms write them, also after a print run.
    setDateFormat(ctx, 1);
    setWindowTitle(m_options.caption);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
}

KivForm::~KivForm()
{
    m_status = FormStatus::Closing;
    if (m_countsAsOpenScreen)
        --ctx.appl.openscreens;
    // Widgets go first: their signals and models refer to the controls.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

FormRegistry& KivForm::forms() const
{
    return formsOf(ctx);
}

void KivForm::setContent(const Item& content)
{
    buildInto(*this, *this, nullptr, content, spacing::margin);
}

Control* KivForm::findControl(const QString& path) const
{
    const QString tail = '.' + path.toUpper();
    Control* hidden = nullptr;
    for (const auto& control : m_controls) {
        if (!QString('.' + control->path()).endsWith(tail))
            continue;
        if (control->isShown() && control->isInFront())
            return control.get();
        hidden = hidden ? hidden : control.get();
    }
    return hidden;
}

QStringList KivForm::namedForms() const
{
    QStringList names;
    for (const auto& control : m_controls)
        names << control->namedForms();
    return names;
}

db::Row& KivForm::record(const db::Table& table)
{
    std::shared_ptr<db::Row>& row = m_records[&table];
    if (!row)
        row = std::make_shared<db::Row>(table);
    return *row;
}

bool KivForm::isFormField(const Control& control) const
{
    return control.binding().isRecordField();
}

bool KivForm::run(const Action& operation)
{
    const bool outermost = !operationIsRunning();
    const bool succeeded = runOperation(ctx, m_name, operation);
    if (ctx.forms)
        forms().operationEnded(*this);
    // What the failed operation changed before it was stopped shows as it now stands.
    if (outermost && !succeeded && m_onScreen && !isClosed())
        runOperation(ctx, m_name, [this] { refreshform(); });
    if (outermost && !m_focus.current() && forms().activeForm() == this)
        runOperation(ctx, m_name, [this] { m_focus.settle(); });
    return succeeded;
}

// Opening

bool KivForm::opening()
{
    if (!checkRights())
        return false;
    translateCaption();
    loadprop();
    m_oldcaption = caption();
    prepareControls();
    return initvar();
}

bool KivForm::checkRights()
{
    // Before anyone has logged in (the dossier screen, the login itself) there is no group to ask.
    const bool loggedIn = ctx.appl.loginok || ctx.appl.login_loggedin;
    const bool applies = m_options.permissions || (m_openedByName && loggedIn);
    if (std::exchange(m_rightsChecked, true) || ctx.appl.kiv || !ctx.appl.permissions || !applies)
        return m_rights.open;
    const std::optional<FormRights> rights = rightsOf(ctx, m_name);
    m_rights = rights.value_or(FormRights{false, false, false, false});
    if (!rights)
        ctx.prompt.tell("Gebruikersrechten niet of verkeerd ingesteld !");
    else if (!rights->open)
        ctx.prompt.tell(translated(ctx, "_SYSTEEM.Geen rechten"));
    return m_rights.open;
}

void KivForm::prepareControls()
{
    while (m_prepared < m_controls.size())
        m_controls[m_prepared++]->prepare();
}

void KivForm::appear()
{
    prepareControls();
    if (m_options.closetoexit) {
        ++ctx.appl.openscreens;
        m_countsAsOpenScreen = true;
    }
    // The form is sized for all its pages, also those whose values load only when they are shown.
    for (const auto& control : m_controls) {
        if (!control->isInFront())
            control->applyVisibility();
    }
    refreshform();
    // The layouts of pages and groups keep the sizes that their controls had before they were prepared.
    for (QLayout* each : findChildren<QLayout*>())
        each->invalidate();
    if (layout())
        layout()->activate();
    if (m_options.size.isValid())
        setMinimumSize(m_options.size.expandedTo(minimumSizeHint()));
    // A form that the user may resize does not become smaller than it was designed.
    if (m_options.sizeable)
        setMinimumSize(sizeHint().expandedTo(minimumSize()).boundedTo(screen()->availableGeometry().size()));
    resize(openingSize());
    m_onScreen = true;
}

QSize KivForm::openingSize()
{
    QSize defined = sizeHint().expandedTo(minimumSize());
    // A dialog is its own window: it is wide enough for its caption, as a form in the main window is.
    if (m_options.modal)
        defined.setWidth(std::min(std::max(defined.width(), titleWidth(*this, windowTitle())),
                                  screen()->availableGeometry().width()));
    if (!m_options.sizeable)
        return defined;
    const auto stored = [this](const char* property, int otherwise) {
        const qint64 pixels = xVAL(userproperty_read(ctx, property, m_name)).toInt();
        return pixels > 0 && pixels < QWIDGETSIZE_MAX ? static_cast<int>(pixels) : otherwise;
    };
    return {stored("Width", defined.width()), stored("Height", defined.height())};
}

void KivForm::becomeActive()
{
    // Another form may have changed what the lists and descriptions show.
    if (std::exchange(m_wasActive, true)) {
        for (const auto& control : m_controls)
            control->forgetLookups();
    }
    activated();
    m_focus.giveKeyboard();
    m_focus.review();
}

// Captions and stored properties

void KivForm::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

QString KivForm::taal() const
{
    return m_taal.trimmed().isEmpty() ? ctx.appl.taal : m_taal;
}

bool KivForm::translates() const
{
    return ctx.sysvar.vertaal || ctx.appl.vertaal;
}

void KivForm::translateCaption()
{
    if (m_options.uservertaal)
        setCaption(translatedCaption(*this, caption(), m_name + ".Caption"));
}

StoredProperties& KivForm::storedProperties()
{
    if (!m_properties)
        m_properties = std::make_unique<StoredProperties>(ctx, m_name);
    return *m_properties;
}

void KivForm::loadprop()
{
    if (!ctx.appl.loadproperties || !m_options.loadproperties)
        return;
    setCaption(storedProperties().of(m_name, {{"CAPTION", caption()}}).value("CAPTION", caption()).text());
}

bool KivForm::rightClick()
{
    if (ctx.appl.allowpropchange) {
        editProperties(*this, m_name, {{"CAPTION", m_oldcaption}, {"STATUS", static_cast<int>(m_status)}});
        loadprop();
    } else if (editsTranslations() && m_options.uservertaal) {
        const QString key = m_name + ".Caption";
        forms().run("vertaal", {key, caption()});
        if (const QString text = translated(ctx, key); !text.isEmpty())
            setCaption(text);
    } else {
        return false;
    }
    m_oldcaption = caption();
    return true;
}

// State

void KivForm::setStatus(FormStatus status)
{
    if (status == m_status || isClosed())
        return;
    m_status = status;
    for (const auto& control : m_controls)
        control->discardInput();
}

void KivForm::refreshform()
{
    if (m_refreshing || isClosed())
        return;
    const QScopedValueRollback refreshing(m_refreshing, true);
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        if (m_controls[index]->isInFront())
            m_controls[index]->refresh();
    }
    m_focus.review();
}

void KivForm::refreshInside(const Control& container)
{
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        Control& control = *m_controls[index];
        if (control.isInside(container) && control.isInFront())
            control.refresh();
    }
    m_focus.review();
}

bool KivForm::writebuffer()
{
    return m_focus.commit();
}

void KivForm::loaddata()
{
    ctx.ms.load(ctx.appl.progdir);
    refreshform();
}

// Keys

bool KivForm::pressKey(const KeyStroke& key)
{
    m_focus.noteKey(key);
    const bool modifierAlone = key.code == Qt::Key_Alt || key.code == Qt::Key_Shift || key.code == Qt::Key_Control ||
                               key.code == Qt::Key_Meta || key.code == Qt::Key_AltGr;
    if (!modifierAlone && accessLetterOf(key) != m_accessTurn.letter)
        forgetAccessTurn();
    if (keyPress(key) || isClosed())
        return true;
    if (Control* control = m_focus.current()) {
        if ((control->options().key && control->options().key(key)) || control->keyPress(key))
            return true;
        if (const QChar letter = accessKeyFor(key); !letter.isNull())
            return pressAccessKey(letter);
        if (control->keepsKey(key))
            return false;
    }
    if (const QChar letter = accessKeyFor(key); !letter.isNull())
        return pressAccessKey(letter);
    return pressButtonFor(key) || navigate(key);
}

namespace {

/// The innermost control that the widget is part of.
Control* controlOf(const std::vector<std::unique_ptr<Control>>& controls, const QWidget* widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        for (const auto& control : controls) {
            if (control->widget() == widget)
                return control.get();
        }
    }
    return nullptr;
}

/// Alone in the window, a choice acts as a click does: the caption's control takes the focus, the button is pressed,
/// the box ticked, the option chosen, the page turned to. Shared, it takes the focus, or its page is turned to, and the
/// next press goes on to the next. A box or an option is clicked at once, as the focus would leave it before a
/// held-down click comes up.
void pressChoice(FocusController& focus, Control* control, const AccessChoice& choice, bool shared)
{
    if (choice.caption) {
        focus.moveTo(*choice.caption->subject(), FocusCause::Keyboard);
    } else if (choice.tabs) {
        choice.tabs->setCurrentIndex(choice.tab);
    } else if (!shared) {
        if (choice.button->isCheckable())
            choice.button->click();
        else if (!choice.button->isDown())
            choice.button->animateClick();
    } else if (control && control->canFocus()) {
        focus.moveTo(*control, FocusCause::Keyboard);
    } else if (choice.button->focusPolicy() != Qt::NoFocus) {
        choice.button->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace

bool KivForm::continuesAccessTurn(QChar letter) const
{
    return m_accessTurn.letter == letter && m_accessTurn.modals == modalsRun();
}

QChar KivForm::accessKeyFor(const KeyStroke& key) const
{
    const QChar letter = accessLetterOf(key);
    if (letter.isNull() || isClosed())
        return {};
    return accessChoices(*this, letter).empty() ? QChar() : letter;
}

void KivForm::forgetAccessTurn()
{
    m_accessTurn = {};
}

bool KivForm::pressAccessKey(QChar letter)
{
    letter = letter.toUpper();
    const std::vector<AccessChoice> choices = accessChoices(*this, letter);
    if (choices.empty())
        return false;
    int next = 0;
    if (continuesAccessTurn(letter)) {
        next = m_accessTurn.at + 1;
        // Past the window's last choice, the letter goes on to the menu bar.
        if (next == int(choices.size()) && openMenuBarPad(*this, letter)) {
            forgetAccessTurn();
            return true;
        }
    } else {
        const QWidget* holder = focusWidget();
        const auto current = std::ranges::find_if(choices, [&](const AccessChoice& choice) {
            if (choice.caption)
                return m_focus.current() == choice.caption->subject();
            if (choice.tabs)
                return choice.tabs == holder && choice.tabs->currentIndex() == choice.tab;
            return choice.button == holder;
        });
        next = current == choices.end() ? 0 : int(current - choices.begin()) + 1;
    }
    next %= int(choices.size());
    const AccessChoice& chosen = choices[size_t(next)];
    pressChoice(m_focus, chosen.button ? controlOf(m_controls, chosen.button) : nullptr, chosen, choices.size() > 1);
    m_accessTurn = {.letter = letter, .at = next, .modals = modalsRun()};
    return true;
}

bool KivForm::keyPress(const KeyStroke& key)
{
    // The key of the main menu's "Exit" bar closes a window of the main window; a dialog keeps the key for its boxes.
    if (key.isCtrl(Qt::Key_Backspace) && m_status == FormStatus::Plain && !isModalForm() && closable()) {
        nvExit();
        return true;
    }
    if (!key.isCtrl(Qt::Key_F11))
        return false;
    forms().open(formNames::permis, {m_name, static_cast<int>(m_status)});
    return true;
}

bool KivForm::pressButtonFor(const KeyStroke& key)
{
    const bool escape = key.is(Qt::Key_Escape);
    if (!escape && !key.isEnter())
        return false;
    if (Button* button = findButton(*this, escape ? &Button::isCancel : &Button::isDefault))
        button->press();
    else if (escape && isModalForm() && m_status == FormStatus::Plain && closable())
        nvExit();
    else
        return false;
    return true;
}

bool KivForm::navigate(const KeyStroke& key)
{
    if (key.isEnter() || key.isCtrl(Qt::Key_Return) || key.isTab() || key.is(Qt::Key_Down))
        m_focus.moveNext();
    else if (key.is(Qt::Key_Tab, Qt::ShiftModifier) || key.is(Qt::Key_Up))
        m_focus.movePrevious();
    else if (PageFrame* frame = pageTurn(key) != 0 ? pageFrameAt(*this) : nullptr)
        frame->turn(pageTurn(key));
    else
        return false;
    return true;
}

// Closing

void KivForm::closeEvent(QCloseEvent* event)
{
    if (!isClosed() && closable()) {
        run([this] {
            Button* cancel = findButton(*this, &Button::isCancel);
            cancel ? cancel->press() : nvExit();
        });
    }
    event->setAccepted(isClosed());
}

void KivForm::accept(Value value, std::any data)
{
    m_result = {std::move(value), std::move(data), true};
    release();
}

void KivForm::nvExit()
{
    // Lines that are stored as they are typed have no save that would take the last field along.
    if (!PageControl || writebuffer())
        release();
}

void KivForm::release()
{
    if (isClosed())
        return;
    m_status = FormStatus::Closing;
    // A form must be able to close whatever goes wrong here.
    runOperation(ctx, m_name, [this] { closing(); });
    runOperation(ctx, m_name, [this] { saveSize(); });
    if (std::exchange(m_countsAsOpenScreen, false))
        --ctx.appl.openscreens;
    forms().formClosed(*this);
}

void KivForm::saveSize()
{
    if (!m_options.sizeable || !m_onScreen || isMaximized() || isMinimized())
        return;
    ctx.db.transaction([this] {
        userproperty_write(ctx, "Width", fixedNumber(width()), m_name);
        userproperty_write(ctx, "Height", fixedNumber(height()), m_name);
    });
}

} // namespace orbelin
