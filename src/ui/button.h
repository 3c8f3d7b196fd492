#pragma once

#include "ui/control.h"

class QPushButton;

namespace orbelin {

/// A push button. The form is refreshed after its action.
class Button : public Fluent<Button> {
public:
    Button(KivForm& form, const QString& caption, Action click);

    /// By its name in the icon theme. In the themed look a button with a picture stands out raised, else it is flat.
    Button& icon(const QString& name);
    Button& toolTip(const QString& text);
    /// Enter presses it from any control that does not need the key. Without such a button Enter moves on.
    Button& asDefault();
    /// Escape presses it, and it acts whatever the current control holds.
    Button& asCancel();
    /// It acts without taking the focus, so the current control is neither checked nor left.
    Button& mouseOnly();
    Button& onClick(Action click);

    QPushButton* pushButton() const { return m_button; }
    bool isDefault() const { return m_default; }
    bool isCancel() const { return m_cancel; }
    void setCaption(const QString& caption);
    /// Takes the focus and acts, as a click does.
    void press();

    QString shownText() const override;
    QString suggestedName() const override;
    void prepare() override;
    bool takesFocus() const override { return !m_mouseOnly; }
    bool keyPress(const KeyStroke& key) override;
    bool rightClick() override;
    QMap<QString, Value> properties() const override;
    void applyProperty(const QString& name, const Value& value) override;

protected:
    void reload() override {}
    /// A button knows no `editoncreate`: it acts on the record being edited as on a new one.
    bool editableByRule() const override;
    void showLook(bool themed) override;

private:
    QPushButton* m_button;
    QString m_definedCaption;
    Action m_click;
    bool m_default = false;
    bool m_cancel = false;
    bool m_mouseOnly = false;
    bool m_picture = false;
};

} // namespace orbelin
