/*
 * Builds the toolbars and decides which record commands the current form accepts. `allowsCommand`
 * judges a command by the form's status and its editor, and `doCommand` carries it out; the bar
 * calls both, and refreshes its buttons after each command it runs. A bar made with its own form
 * serves that form only, another one follows the active form. The mail picture is shared by both
 * toolbars and blinks on a timer while there is new mail.
 */
#include "dataentry/forms/navigation_bar.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "dataentry/forms/data_form.h"
#include "ui/look.h"
#include "ui/operation.h"

#include <QPainter>
#include <QTimer>

namespace orbelin {

namespace {

struct ButtonLook {
    RecordCommand command;
    const char* icon;
    const char* toolTip;
    /// A separator stands before it.
    bool startsGroup = false;
};

// The order is that of the buttons on the bar. `recordButtonLook` reads the same table and uses
// what it finds directly, so a command needs an entry here before it is asked for there.
constexpr ButtonLook buttons[] = {
    {RecordCommand::First, "go-first", "Eerste Record"},
    {RecordCommand::Previous, "go-previous", "Vorige Record"},
    {RecordCommand::Next, "go-next", "Volgende Record"},
    {RecordCommand::Last, "go-last", "Laatste Record"},
    {RecordCommand::New, "document-new", "Nieuw Record", true},
    {RecordCommand::Save, "document-save", "Wijzigingen bewaren"},
    {RecordCommand::Undo, "edit-undo", "Wijzigingen ongedaan maken"},
    {RecordCommand::Edit, "document-properties", "Wijzig Record", true},
    {RecordCommand::Find, "edit-find", "Opzoeken"},
    {RecordCommand::Search, "edit-find-replace", "Zoeken via filter"},
    {RecordCommand::Delete, "edit-delete", "Record schrappen"},
    {RecordCommand::Print, "document-print", "Lijst afdrukken", true},
    {RecordCommand::Exit, "window-close", "Sluit dit scherm af", true},
};

constexpr int mailBlinkMilliseconds = 600;

/// The envelope; with new mail it carries a red mark, as the icon themes draw read and unread mail much alike.
QIcon mailPicture(bool newMail)
{
    const QIcon envelope = themeIcon(newMail ? "mail-unread" : "mail-read");
    if (!newMail)
        return envelope;
    QIcon marked;
    // The mark is drawn separately for each size, so that it stays sharp where the icon would
    // otherwise be scaled.
    for (const int side : {16, 22, 24, 32, 48}) {
        QPixmap picture = envelope.pixmap(side);
        // A theme may lack the envelope; an empty picture then still carries the mark.
        if (picture.isNull()) {
            picture = QPixmap(side, side);
            picture.fill(Qt::transparent);
        }
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Measured on the picture itself, which can be smaller than the size asked for. At 24
        // pixels the mark is 10.08 wide and starts at 13.42, half a pixel from the right edge; its
        // outline is 1.26 wide. At 16 the outline would be 0.84 and is kept at 1.
        const qreal mark = picture.width() * 0.42;
        painter.setPen(QPen(Qt::white, std::max(1.0, mark / 8)));
        painter.setBrush(QColor(0xd0, 0x20, 0x20));
        painter.drawEllipse(QRectF(picture.width() - mark - 0.5, 0.5, mark, mark));
        // Painting must be finished before the picture is handed to the icon.
        painter.end();
        marked.addPixmap(picture);
    }
    return marked;
}

} // namespace

RecordButtonLook recordButtonLook(RecordCommand command)
{
    const auto look = std::ranges::find(buttons, command, &ButtonLook::command);
    return {look->icon, look->toolTip};
}

KivNavBar::KivNavBar(Context& ctx, KivForm* ownForm) : QToolBar("Navigatie"), m_ctx(ctx), m_ownForm(ownForm)
{
    setObjectName("NAVIGATIE");
    setFloatable(false);
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    addSeparator();
    for (const ButtonLook& look : buttons) {
        if (look.startsGroup)
            addSeparator();
        QAction* action = addAction(themeIcon(look.icon), look.toolTip);
        if (!ctx.appl.tooltips)
            action->setToolTip({});
        const RecordCommand command = look.command;
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        m_buttons.emplace(command, action);
    }
    addSeparator();
    m_mail = new MailPicture(ctx, *this);
    // Comes last, as it needs both the buttons and the mail picture.
    Refresh();
}

// A closed form of its own gives null; the bar does not turn to the active form instead.
KivForm* KivNavBar::form() const
{
    if (m_ownForm)
        return m_ownForm->isClosed() ? nullptr : m_ownForm;
    return formsOf(m_ctx).activeForm();
}

bool KivNavBar::activeformisdataform() const
{
    return dynamic_cast<KivDataForm*>(form()) != nullptr;
}

// New needs no records, while editing, finding, searching, deleting and printing do. Moving, and
// all of these, are for browsing only; Save is for edit only.
bool allowsCommand(const KivForm* active, RecordCommand command)
{
    if (active == nullptr || active->isClosed())
        return false;
    const FormStatus status = active->status();
    // Decided before the test for a data form, because an ordinary window can be closed from the
    // bar too. In edit and key entry it is refused: the user has to save or undo first.
    if (command == RecordCommand::Exit)
        return (status == FormStatus::Plain || status == FormStatus::Browse) && active->closable();
    const auto* dataForm = dynamic_cast<const KivDataForm*>(active);
    if (dataForm == nullptr)
        return false;
    const RecordEditor& editor = dataForm->editor();
    const bool browsing = status == FormStatus::Browse;
    const bool hasRecords = !editor.nvtableempty();
    switch (command) {
    case RecordCommand::First:
    case RecordCommand::Previous:
        return browsing && !editor.nvbof();
    case RecordCommand::Next:
    case RecordCommand::Last:
        return browsing && !editor.nveof();
    case RecordCommand::New:
        return browsing;
    case RecordCommand::Save:
        return status == FormStatus::Edit;
    // Covers key entry as well as edit, as long as the editor has something to undo.
    case RecordCommand::Undo:
        return status != FormStatus::Browse && editor.offersUndo();
    case RecordCommand::Edit:
        return browsing && hasRecords && editor.options().rights.allowedit;
    case RecordCommand::Find:
        // So is a look-up that is not part of this program.
        return browsing && hasRecords &&
               (editor.options().lookup.opzform.isEmpty() ||
                dataForm->forms().isRegistered(editor.options().lookup.opzform));
    case RecordCommand::Delete:
        return browsing && hasRecords;
    case RecordCommand::Search:
        return browsing && hasRecords && editor.options().recordMode();
    case RecordCommand::Print:
        // A list that is not part of this program leaves the command dimmed.
        return browsing && hasRecords && !editor.options().print.afdform.isEmpty() &&
               dataForm->forms().isRegistered(editor.options().print.afdform);
    // Already answered above; the case completes the switch.
    case RecordCommand::Exit:
        break;
    }
    return false;
}

// Expects a command that `allowsCommand` has approved for this form. Apart from Exit, a form that
// is not a data form makes the cast throw `std::bad_cast`.
void doCommand(KivForm& active, RecordCommand command)
{
    if (command == RecordCommand::Exit) {
        active.nvExit();
        return;
    }
    auto& dataForm = dynamic_cast<KivDataForm&>(active);
    switch (command) {
    case RecordCommand::First:
        dataForm.editor().nvGoFirst();
        break;
    case RecordCommand::Previous:
        dataForm.editor().nvGoPrev();
        break;
    case RecordCommand::Next:
        dataForm.editor().nvGoNext();
        break;
    case RecordCommand::Last:
        dataForm.editor().nvGoLast();
        break;
    case RecordCommand::New:
        dataForm.nvNew();
        break;
    case RecordCommand::Save:
        dataForm.nvSave();
        break;
    case RecordCommand::Undo:
        dataForm.nvUndo();
        break;
    case RecordCommand::Edit:
        dataForm.nvEdit();
        break;
    case RecordCommand::Find:
        dataForm.nvLocate();
        break;
    case RecordCommand::Search:
        dataForm.nvSearch();
        break;
    case RecordCommand::Delete:
        dataForm.nvDelete();
        break;
    case RecordCommand::Print:
        dataForm.nvPrint();
        break;
    case RecordCommand::Exit:
        break;
    }
}

bool KivNavBar::allows(RecordCommand command) const
{
    return allowsCommand(form(), command);
}

// Line commands exist only on a form that has a `PageControl`, which decides for itself what it
// allows.
bool KivNavBar::allows(LineCommand command) const
{
    KivForm* active = form();
    return active != nullptr && active->PageControl != nullptr && active->PageControl->allows(command);
}

void KivNavBar::run(RecordCommand command)
{
    KivForm* active = form();
    // Asked again at the click, since the buttons show the state of the last `Refresh` and the
    // form may have changed since.
    if (active == nullptr || !allows(command))
        return;
    active->run([active, command] { doCommand(*active, command); });
    // The command may have changed the status or closed the form, so the form is looked up afresh
    // and the pointer from before is not used again.
    Refresh();
}

void KivNavBar::run(LineCommand command)
{
    KivForm* active = form();
    if (active == nullptr || active->PageControl == nullptr)
        return;
    LineCommands* lines = active->PageControl;
    active->run([lines, command] { lines->run(command); });
    Refresh();
}

void KivNavBar::Refresh()
{
    // The picture follows the settings: the toolbar is made before the dossier's settings are read, and the message
    // window can change them.
    const bool mailShown =
        m_ctx.appl.messageserver && (m_ctx.sysvar._messagetype == 1 || m_ctx.sysvar._messagetype == 2);
    m_mail->action()->setVisible(mailShown);
    // While the picture is hidden it does not follow the mail; it catches up at the first
    // `Refresh` that shows it.
    if (mailShown)
        m_mail->follow(m_ctx.appl.newmail);
    for (const auto& [command, action] : m_buttons)
        action->setEnabled(allows(command));
}

// A child of the bar, and the timer a child of this object, so both go when the bar goes. The
// timer is only set up here; `follow` starts it.
MailPicture::MailPicture(Context& ctx, QToolBar& bar) : QObject(&bar), m_ctx(ctx)
{
    m_action = bar.addAction(mailPicture(false), "Berichten");
    connect(m_action, &QAction::triggered, this, [this] { showMessages(); });
    m_blink = new QTimer(this);
    m_blink->setInterval(mailBlinkMilliseconds);
    connect(m_blink, &QTimer::timeout, this, [this] { blink(); });
}

void MailPicture::follow(bool newMail)
{
    // `Refresh` comes here often with the same state; going on would restart the timer each time
    // and disturb the blinking.
    if (newMail == m_showsNewMail)
        return;
    m_showsNewMail = newMail;
    // New mail starts with the mark showing. When the mail has been read the plain envelope is put
    // back, whichever picture the blinking had reached.
    m_marked = newMail;
    m_action->setIcon(mailPicture(m_marked));
    if (newMail)
        m_blink->start();
    else
        m_blink->stop();
}

// Changes the picture only, not `m_showsNewMail`. With 600 ms for each step, mark and plain
// envelope together take 1.2 seconds.
void MailPicture::blink()
{
    m_marked = !m_marked;
    m_action->setIcon(mailPicture(m_marked));
}

// Brings forward a message window that is already open; when there is none, the click does
// nothing.
void MailPicture::showMessages()
{
    if (KivForm* messages = formsOf(m_ctx).find("messageserver"))
        formsOf(m_ctx).activate(*messages);
}

KivToolbar2::KivToolbar2(Context& ctx) : QToolBar("Toolbar1"), m_ctx(ctx)
{
    setObjectName("TOOLBAR1");
    setFloatable(false);
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_mail = new MailPicture(ctx, *this);
    Refresh();
}

// The picture is always shown on this bar; unlike the navigation bar it does not look at the
// message settings.
void KivToolbar2::Refresh()
{
    m_mail->follow(m_ctx.appl.newmail);
}

} // namespace orbelin
