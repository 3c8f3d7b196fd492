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
    QAction* picEmail() const { return m_mail; }

private:
    KivForm* form() const;
    void showMessages();

    Context& m_ctx;
    KivForm* m_ownForm;
    std::map<RecordCommand, QAction*> m_buttons;
    void blinkMail();

    QAction* m_mail;
    bool m_showsNewMail = false;
    /// While there is new mail the picture blinks between the envelope and the envelope with a red mark.
    QTimer* m_mailBlink;
    bool m_mailMarked = false;
};

} // namespace orbelin
