#include "ui/button_menu.h"

#include "ui/form.h"
#include "ui/modal.h"

namespace orbelin {
namespace {

const QString separator = "\\-";

} // namespace

KivButtonMenu::KivButtonMenu(KivForm& form, const QString& caption)
    : Fluent<KivButtonMenu, Button>(form, caption, [this] { popUp(); })
{
}

KivButtonMenu& KivButtonMenu::menuadditem(const QString& caption, Action command, Condition skip, int menu)
{
    m_entries.push_back({caption, std::move(command), std::move(skip), menu});
    return *this;
}

KivButtonMenu& KivButtonMenu::addSeparator(Condition skip, int menu)
{
    return menuadditem(separator, {}, std::move(skip), menu);
}

KivButtonMenu& KivButtonMenu::addFormItem(const QString& caption, const QString& formName, Action command,
                                          Condition skip)
{
    m_entries.push_back({caption, std::move(command), std::move(skip), 0, formName});
    return *this;
}

int KivButtonMenu::menuaddmenu(const QString& caption)
{
    menuadditem(caption, {}, {}, -1);
    return static_cast<int>(m_entries.size());
}

QStringList KivButtonMenu::namedForms() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        if (!entry.formName.isEmpty())
            names << entry.formName;
    return names;
}

void KivButtonMenu::fill(QMenu& menu, int number) const
{
    menu.setSeparatorsCollapsible(false);
    for (int index = 0; index < std::ssize(m_entries); ++index) {
        const Entry& entry = m_entries[index];
        if (entry.caption.isEmpty() || std::max(entry.menu, 0) != number || (entry.skip && entry.skip()))
            continue;
        if (entry.menu < 0) {
            fill(*menu.addMenu(entry.caption), index + 1);
        } else if (entry.caption.trimmed() == separator) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(entry.caption);
            action->setData(index);
            action->setEnabled(entry.formName.isEmpty() || form().forms().isRegistered(entry.formName));
        }
    }
}

void KivButtonMenu::popUp()
{
    form().forms().refreshToolbar();
    QMenu menu(widget());
    fill(menu, 0);
    const QAction* chosen = runMenu(menu, widget()->mapToGlobal(widget()->rect().bottomLeft()));
    if (!chosen || !chosen->data().isValid())
        return;
    if (const Action command = m_entries[chosen->data().toInt()].command)
        command();
}

} // namespace orbelin
