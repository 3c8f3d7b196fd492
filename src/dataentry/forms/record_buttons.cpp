#include "dataentry/forms/record_buttons.h"

#include "core/appl.h"
#include "dataentry/forms/navigation_bar.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace orbelin {

namespace {

struct RecordButton {
    const char* name;
    RecordCommand command;
};

constexpr RecordButton recordButtons[] = {
    {"btGoFirst", RecordCommand::First}, {"btGoPrev", RecordCommand::Previous}, {"btGoNext", RecordCommand::Next},
    {"btGoLast", RecordCommand::Last},   {"btNew", RecordCommand::New},         {"btSave", RecordCommand::Save},
    {"btUndo", RecordCommand::Undo},     {"btPrint", RecordCommand::Print},     {"btEdit", RecordCommand::Edit},
    {"btFind", RecordCommand::Find},     {"btdelete", RecordCommand::Delete},   {"btExit", RecordCommand::Exit},
};

} // namespace

KivToolbar::KivToolbar(KivForm& form) : Fluent(form)
{
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const RecordButton& shown : recordButtons) {
        const RecordButtonLook look = recordButtonLook(shown.command);
        auto* button = new QToolButton;
        button->setObjectName(shown.name);
        button->setIcon(themeIcon(look.icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        if (form.context().appl.tooltips)
            button->setToolTip(look.toolTip);
        layout->addWidget(button);
        m_buttons.emplace_back(shown.name, button);
    }
    layout->addStretch();
    setWidget(bar);
}

QToolButton* KivToolbar::button(const QString& name) const
{
    const auto found = std::ranges::find(m_buttons, name, &std::pair<QString, QToolButton*>::first);
    return found == m_buttons.end() ? nullptr : found->second;
}

QStringList KivToolbar::buttonNames() const
{
    QStringList names;
    for (const auto& [name, button] : m_buttons)
        names.append(name);
    return names;
}

void KivToolbar::reload()
{
    // The form it stands on is refreshed as the user works it, also while it opens and is not yet the active one.
    button("btGoFirst")->setEnabled(allowsCommand(&form(), RecordCommand::First));
}

} // namespace orbelin
