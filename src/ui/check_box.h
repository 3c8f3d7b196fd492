#pragma once

#include "ui/control.h"

class QButtonGroup;
class QCheckBox;

namespace orbelin {

/// A tick for a logical value. The source gets it at once, and the input and change hooks run at once.
class CheckBox : public Fluent<CheckBox> {
public:
    CheckBox(KivForm& form, const QString& caption, Binding binding);

    bool isChecked() const { return value() == Value(true); }

    QString shownText() const override;
    QString suggestedName() const override;
    void prepare() override;
    bool rightClick() override;
    QMap<QString, Value> properties() const override;
    void applyProperty(const QString& name, const Value& value) override;

protected:
    void display(const Value& value) override;
    bool editableByRule() const override;
    /// Opaque unless the look is themed.
    void showLook(bool themed) override;

private:
    QCheckBox* m_box;
    QString m_definedCaption;
};

/// One choice out of a few. The arrow keys and the digits choose; the source and the hooks follow at once.
class OptionGroup : public Fluent<OptionGroup> {
public:
    OptionGroup(KivForm& form, Binding binding, const QStringList& captions);

    OptionGroup& horizontal();
    /// What the options stand for, in place of their numbers.
    OptionGroup& values(QList<Value> values);
    /// Every option drawn light on dark. One of the named properties that the program offers; nothing in the program
    /// sets it now.
    OptionGroup& darkback();
    /// Dims one option, from 1, so that it cannot be chosen; or gives it back.
    OptionGroup& enableOption(int number, bool enabled);

    /// From 1; 0 when none is chosen.
    int chosen() const;
    /// As the user does.
    void choose(int number);

    QString shownText() const override;
    void prepare() override;
    bool keyPress(const KeyStroke& key) override;
    bool rightClick() override;

protected:
    void display(const Value& value) override;
    /// In the themed look the options are transparent, unless they are dark; else opaque.
    void showLook(bool themed) override;

private:
    QString translationKey(int number) const;

    QButtonGroup* m_buttons;
    QStringList m_definedCaptions;
    QList<Value> m_values;
    bool m_dark = false;
};

} // namespace orbelin
