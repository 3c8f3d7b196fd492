#pragma once

#include "ui/form_host.h"

#include <functional>
#include <list>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace orbelin {

class Context;
class KivNavBar;
class ManagementToolbar;
struct MenuBar;
struct MenuPad;
struct Submenu;

/// The program's window: the main menu, the navigation and management toolbars, the forms in their area, and the
/// status line with the date and the dossier.
class MainWindow : public FormHost {
public:
    MainWindow(Context& ctx, FormRegistry& forms);
    ~MainWindow() override;

    KivNavBar& navigation() const { return *m_navigation; }
    ManagementToolbar* management() const { return m_management; }
    /// After the login: the management toolbar, whose buttons depend on the installation.
    void showManagementToolbar();
    /// "  Datum : ...     Dossier : ..."
    void showDossier(const QString& dossier);
    QString dossierLine() const;

    /// The background: a picture, centred at its own size, when the file exists; a colour (0xBBGGRR) unless it is 0.
    void screen_bitmap(const QString& picture, int backColor);

    /// The main menu, as the main loop puts it up.
    void showMainMenu();
    /// The pads of a menu program: in place of the whole menu bar, or after the pads that it has.
    void showMenu(std::vector<MenuPad> pads, bool replace);
    /// The menu's entry of that caption, as shown without "&"; null when there is none. For a bar of a popup, the
    /// pad first: "Beheer/Klanten".
    QAction* menuEntry(const QString& path) const;
    /// Brings every entry in line with the open forms, the active form and the rights.
    void reviewMenu();

    /// Ending the program is asked for, by the menu, the toolbar or the window's close box.
    std::function<void()> onEndRequested;
    /// The background was clicked with the right button.
    std::function<void()> onRightClick;

    void refreshToolbar() override;
    /// The key pressed last anywhere in the program, 0 when it was pressed with Ctrl, Alt or Meta.
    int lastKey() const { return m_lastKey; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QAction* action;
        const MenuBar* bar;
    };

    QMenu* buildPopup(const Submenu& popup, const QString& path);
    void choose(const MenuBar& bar);
    bool isAvailable(const MenuBar& bar) const;

    Context& m_ctx;
    KivNavBar* m_navigation;
    ManagementToolbar* m_management = nullptr;
    QLabel* m_dossierLine;
    /// The pads shown, which the entries point into.
    std::list<std::vector<MenuPad>> m_menus;
    std::vector<Entry> m_entries;
    QHash<QString, QAction*> m_byPath;
    int m_lastKey = 0;
};

} // namespace orbelin
