#pragma once

#include <QMainWindow>

#include <functional>
#include <vector>

class QLabel;
class QMdiArea;

namespace orbelin {

class FormRegistry;
class KivForm;

/// A window that holds the modeless forms and a status line. The main window derives from it and adds menu and
/// toolbars.
class FormHost : public QMainWindow {
public:
    explicit FormHost(FormRegistry& forms);
    ~FormHost() override;

    FormRegistry& forms() const { return m_forms; }
    QMdiArea* area() const { return m_area; }

    /// The active form or its state changed.
    virtual void refreshToolbar() {}
    /// A passing notice; an empty text clears it.
    virtual void showStatus(const QString& text);

    /// A key of the session that goes before the menu's and every form's own use of it, in every window of the
    /// session (this one, the forms in it and the dialogs and modal forms above it): Alt+P for the installation's
    /// printer set-up.
    void bindSessionKey(QKeyCombination key, std::function<void()> action);
    /// The action of a session key that this key press or shortcut check is, when it comes to a widget; null
    /// otherwise.
    const std::function<void()>* sessionKeyOf(const QObject* receiver, const QEvent& event) const;

    // Called by the registry.
    void addForm(KivForm& form);
    void raiseForm(KivForm& form);
    void removeForm(KivForm& form);

private:
    FormRegistry& m_forms;
    QMdiArea* m_area;
    std::vector<std::pair<QKeyCombination, std::function<void()>>> m_sessionKeys;
};

} // namespace orbelin
