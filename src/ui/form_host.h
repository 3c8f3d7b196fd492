#pragma once

#include <QMainWindow>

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

    // Called by the registry.
    void addForm(KivForm& form);
    void raiseForm(KivForm& form);
    void removeForm(KivForm& form);

private:
    FormRegistry& m_forms;
    QMdiArea* m_area;
};

} // namespace orbelin
