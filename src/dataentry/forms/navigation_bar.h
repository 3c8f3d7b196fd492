#pragma once

#include "dataentry/detail_data.h"

#include <QToolBar>

class QTimer;

#include <map>

namespace orbelin {

class Context;
class KivForm;

/// The buttons of the navigation toolbar, from left to right.
enum class RecordCommand { First, Previous, Next, Last, New, Save, Undo, Edit, Find, Search, Delete, Print, Exit };

/// The picture, by its name in the icon theme, and the tool tip of a record button.
struct RecordButtonLook {
    const char* icon;
    const char* toolTip;
};
RecordButtonLook recordButtonLook(RecordCommand command);

/// Whether the state of the form allows the command now; the toolbar's buttons, the main menu's bars and their keys
/// follow it. Rights are the matter of the operations themselves.
bool allowsCommand(const KivForm* form, RecordCommand command);
/// Carries the command out on the form, which allows it; the caller runs it inside the form's error boundary.
void doCommand(KivForm& form, RecordCommand command);

/// The mail picture of a toolbar: the envelope, which blinks with a red mark while there is new mail. A click brings
/// the message window, when it is open, to the front.
class MailPicture : public QObject {
public:
    MailPicture(Context& ctx, QToolBar& bar);

    QAction* action() const { return m_action; }
    /// The picture of new mail, or of none.
    void follow(bool newMail);

private:
    void blink();
    void showMessages();

    Context& m_ctx;
    QAction* m_action;
    QTimer* m_blink;
    bool m_showsNewMail = false;
    bool m_marked = false;
};

/// The toolbar that works the active form. The main menu takes the state of its record and line entries from it.
class KivNavBar : public QToolBar {
public:
    /// With `ownForm` it serves that form only.
    explicit KivNavBar(Context& ctx, KivForm* ownForm = nullptr);

    /// Follows the state of the form; FormHost::refreshToolbar() is the moment for it.
    void Refresh();
    /// One of the named procedures that the program offers; nothing in the program calls it now.
    bool activeformisdataform() const;

    /// Whether the form's state allows the command now. Rights are the matter of the operations themselves.
    bool allows(RecordCommand command) const;
    bool allows(LineCommand command) const;
    /// These run inside the error boundary, and do nothing when the command is not allowed.
    void run(RecordCommand command);
    void run(LineCommand command);

    QAction* button(RecordCommand command) const { return m_buttons.at(command); }

    QAction* picEmail() const { return m_mail->action(); }

private:
    KivForm* form() const;

    Context& m_ctx;
    KivForm* m_ownForm;
    std::map<RecordCommand, QAction*> m_buttons;
    MailPicture* m_mail;
};

/// A second toolbar, "Toolbar1", that holds only the mail picture; it shows new mail whether or not the message
/// server runs. Nothing in the program makes it now.
class KivToolbar2 : public QToolBar {
public:
    explicit KivToolbar2(Context& ctx);

    void Refresh();
    QAction* picEmail() const { return m_mail->action(); }

private:
    Context& m_ctx;
    MailPicture* m_mail;
};

} // namespace orbelin
