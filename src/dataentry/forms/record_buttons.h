#pragma once

#include "ui/control.h"

class QToolButton;

namespace orbelin {

/// The older row of record buttons placed on a form, with the pictures and tool tips of the navigation toolbar:
/// `btGoFirst`, `btGoPrev`, `btGoNext`, `btGoLast`, `btNew`, `btSave`, `btUndo`, `btPrint`, `btEdit`, `btFind`,
/// `btdelete` and `btExit`. Only the first has a rule: it is enabled while its form shows a record that is not its
/// first. No button acts when clicked; the navigation toolbar does the work.
/// One of the named controls that the program offers; no window in the program places it now.
class KivToolbar : public Fluent<KivToolbar> {
public:
    explicit KivToolbar(KivForm& form);

    /// By its name, as above; null for another.
    QToolButton* button(const QString& name) const;
    QStringList buttonNames() const;

    QString suggestedName() const override { return QStringLiteral("KIVTOOLBAR"); }
    bool takesFocus() const override { return false; }

protected:
    void reload() override;
    /// The buttons keep their own states, whatever the state of the form.
    void showEditable(bool) override {}

private:
    std::vector<std::pair<QString, QToolButton*>> m_buttons;
};

} // namespace orbelin
