#pragma once

#include "ui/control.h"

class QLabel;

namespace orbelin {

/// A text on a form. While translation is on, a caption that begins with "$" is a translation key.
class Label : public Fluent<Label> {
public:
    Label(KivForm& form, const QString& caption);

    /// A caption that is taken again on every refresh.
    Label& captionFrom(std::function<QString()> caption);
    /// It is shown while one of these controls is.
    Label& shownWith(std::vector<Control*> subjects);
    Label& bold();
    /// Against the right edge of its place, as a heading above a column of numbers.
    Label& alignRight();
    Label& color(QColor color);
    Label& wordWrap();
    /// It looks and acts like a link. One of the named properties that the program offers; nothing in the program sets
    /// it now.
    Label& enablehyperlink(Action click);
    /// The control that the caption belongs to. The letter after "&" in the caption is then underlined, and Alt with
    /// that letter moves the focus there (see KivForm::pressAccessKey).
    Label& belongsTo(Control& subject);
    Control* subject() const { return m_subject; }
    /// Its access key is shown underlined: its control can take the focus.
    bool underlinesAccessKey() const;
    /// The letter of its access key in capitals, while it belongs to a control; else none.
    QChar accessKey() const;

    QLabel* qlabel() const { return m_label; }
    void setCaption(const QString& caption);

    /// The caption as the user reads it, without the mark of an access key.
    QString shownText() const override;
    QString suggestedName() const override;
    bool stretches(Qt::Orientation direction) const override;
    void prepare() override;
    bool takesFocus() const override { return false; }
    bool mousePress(QWidget& widget, QPoint position) override;
    bool rightClick() override;
    QMap<QString, Value> properties() const override;
    void applyProperty(const QString& name, const Value& value) override;

protected:
    void reload() override;
    bool shownByRule() const override;
    void showEditable(bool) override {}
    /// Opaque unless the look is themed.
    void showLook(bool themed) override;

private:
    void showAccessKey();

    QLabel* m_label;
    QString m_definedCaption;
    std::function<QString()> m_captionSource;
    std::vector<Control*> m_subjects;
    Control* m_subject = nullptr;
    Action m_click;
};

/// A logical value shown as a coloured caption. One of the named controls that the program offers; no window in the
/// program places it now.
class Led : public Label {
public:
    enum Type { GreenWhenOn = 1, RedWhenOn = 2, Quiet = 3 };

    Led(KivForm& form, const QString& caption, Binding binding, Type type = GreenWhenOn);

protected:
    void reload() override;
    /// A status light keeps the look that it was given.
    void showLook(bool) override {}

private:
    Type m_type;
};

} // namespace orbelin
