#pragma once

#include "ui/button.h"

class QMenu;

namespace orbelin {

/// A button that pops up a menu, which is put together anew at every click.
class KivButtonMenu : public Fluent<KivButtonMenu, Button> {
public:
    KivButtonMenu(KivForm& form, const QString& caption);

    /// The entry is left out while `skip` holds. `menu` is what `menuaddmenu` returned, or 0 for the main menu.
    KivButtonMenu& menuadditem(const QString& caption, Action command, Condition skip = {}, int menu = 0);
    KivButtonMenu& addSeparator(Condition skip = {}, int menu = 0);
    /// An entry that opens a form; it is dimmed while that form is not registered.
    KivButtonMenu& addFormItem(const QString& caption, const QString& formName, Action command, Condition skip = {});
    /// Adds a sub-menu and returns its number. One of the named procedures that the program offers; nothing in the
    /// program calls it now.
    int menuaddmenu(const QString& caption);
    QStringList namedForms() const override;

private:
    struct Entry {
        QString caption;
        Action command;
        Condition skip;
        int menu;
        QString formName = {};
    };

    void fill(QMenu& menu, int number) const;
    void popUp();

    std::vector<Entry> m_entries;
};

} // namespace orbelin
