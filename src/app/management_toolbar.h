#pragma once

#include <QToolBar>

#include <functional>

namespace orbelin {

class Context;

/// The toolbar "Beheer": the masters, the documents and the end of the program, as pictures. In an installation for
/// accounting alone it holds the masters and the chart of accounts.
class ManagementToolbar : public QToolBar {
public:
    struct Hooks {
        /// Runs the main menu's entry for a form, with the menu's own rules.
        std::function<void(const QString& form)> openByMenu;
        /// Ends the program as the menu's "Exit" does.
        std::function<void()> endProgram;
    };

    ManagementToolbar(Context& ctx, Hooks hooks, QWidget* parent = nullptr);

    /// Dims the buttons whose form is not there.
    void review();
    /// The forms that its buttons open.
    QStringList forms() const;

private:
    struct Button {
        QAction* action;
        QString form;
    };

    void addButton(const QString& icon, const QString& dutch, const QString& french, std::function<void()> click,
                   const QString& form = {});
    void openMaster(const QString& form);
    void openDocument(const QString& form, const QList<QString>& arguments = {});

    Context& m_ctx;
    Hooks m_hooks;
    std::vector<Button> m_buttons;
};

} // namespace orbelin
