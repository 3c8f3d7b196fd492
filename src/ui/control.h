#pragma once

#include "ui/binding.h"
#include "ui/form_status.h"
#include "ui/hook.h"
#include "ui/key.h"

#include <QColor>
#include <QMap>
#include <QPoint>

#include <optional>
#include <vector>

class QWidget;

namespace orbelin {

class Context;
class KivForm;

/// How a field takes part in a search by example: plainly, from its value upward, below its value, or as empty.
enum class CompareMark { None, From, Below, Empty };

/// What a form declares about any control. `Fluent` sets these one by one.
struct ControlOptions {
    /// The last part of the object path; by default that of the bound field, the caption or the label.
    QString name;
    /// By default `Edit` on a data form and `Plain` on any other.
    std::optional<FormStatus> status;
    bool userenabled = true;
    bool uservisible = true;
    bool editoncreate = false;
    bool mandatory = false;
    bool tabStop = true;
    /// False for a cancel button: it takes the focus and acts whatever the current control holds.
    bool causesValidation = true;
    Condition showonlyif;
    Condition editonlyif;
    /// False refuses the focus.
    Hook when;
    Hook enter;
    /// Every change that the user makes, as it is made.
    Hook input;
    /// Every attempt to leave, with the value already in its source. False holds the focus.
    Hook validate;
    /// Leaving with another value than on entering. False holds the focus.
    Hook change;
    Hook leave;
    Hook doubleClick;
    /// Sees a key before the control does; true takes it.
    std::function<bool(const KeyStroke&)> key;
};

/// The base of everything on a form: a widget, the value it is bound to, and the rules that enable and show it. The
/// form owns its controls (see KivForm::make); the focus controller calls the steps `enter`, `validate` and `leave`.
class Control {
public:
    explicit Control(KivForm& form, Binding binding = {});
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    KivForm& form() const { return m_form; }
    Context& context() const;
    /// What stands in the layout.
    QWidget* widget() const { return m_widget; }
    /// What takes the keys: the widget or a part of it.
    QWidget* focusWidget() const { return m_focusWidget; }
    ControlOptions& options() { return m_options; }
    const ControlOptions& options() const { return m_options; }
    const Binding& binding() const { return m_binding; }
    void bind(Binding binding);

    /// The page, page frame or grid on which the control stands; null for the form itself.
    Control* container() const { return m_container; }
    /// A control that was never given a place is never shown.
    void setContainer(Control* container);
    bool isPlaced() const { return m_placed; }
    bool isInside(const Control& container) const;
    /// In capitals: `KLANTEN.PAGES.GEGEVENS.KL_NAM`. Rights, translations and stored properties key on it.
    QString path() const;
    FormStatus editStatus() const;

    /// What the control holds now, also what was typed and is not yet in the source.
    virtual Value value() const;
    /// Writes the value into the source and shows it. No hook runs.
    virtual void setValue(const Value& value);
    /// Writes what was typed into the source, unchecked.
    virtual void writebuffer() {}
    /// Forgets what was typed and is not yet in the source.
    virtual void discardInput() {}
    /// The value when the control got the focus.
    const std::optional<Value>& oldValue() const { return m_oldValue; }
    void oldvalue_store() { m_oldValue = value(); }
    /// The change hook will run on leaving, whatever the value is.
    void forceChange() { m_oldValue.reset(); }
    CompareMark compareMark() const { return m_compareMark; }
    /// As the user reads it.
    virtual QString shownText() const;

    /// Applies the status rules and shows the value of the source.
    void refresh();
    /// Shows or hides the control by its rules, and reads nothing: a control on a page that is not in front takes its
    /// room before its page is first shown.
    void applyVisibility();
    bool isEditable() const { return m_editable; }
    /// By its own rules and those of its containers; the page need not be in front.
    bool isShown() const;
    bool isShownItself() const { return m_placed && m_shown; }
    /// False on a page that is not in front.
    bool isInFront() const;
    bool canFocus() const;
    bool hasFocus() const;
    /// Brings its page to the front and moves the focus here; false when the current control holds it.
    bool setFocus();
    /// The back colour while editable; an invalid colour gives the normal one.
    void setColors(QColor back, QColor fore = {});

    // How the builder places it.
    /// Whether it takes the spare room in that direction.
    virtual bool stretches(Qt::Orientation direction) const;
    /// A name for a control that has neither a name nor a field.
    virtual QString suggestedName() const { return {}; }
    /// The forms that it opens by name, such as its look-ups or the entries of its menu.
    virtual QStringList namedForms() const { return {}; }
    /// It has its place, name and container; a container now builds its content.
    virtual void placed() {}

    // Called by the form and its focus controller.
    /// Once, when the form opens and the path is known: stored properties and translation.
    virtual void prepare();
    /// Drops what was read from the database, so that the next refresh reads it again.
    virtual void forgetLookups() {}
    virtual bool takesFocus() const { return true; }
    virtual void enter();
    /// Writes the input into the source and checks it; false holds the focus.
    virtual bool validate();
    /// Runs the change hook when the value changed, then the leave hook; false holds the focus.
    virtual bool leave();
    /// True takes the key.
    virtual bool keyPress(const KeyStroke& key);
    /// True when the widget itself needs a key that would move the focus or press a button: Enter, Tab, Up, Down, Esc.
    virtual bool keepsKey(const KeyStroke& key) const;
    /// A press of the left button on a part of the control, before the focus moves. True takes the click, as below.
    virtual bool mousePress(QWidget& widget, QPoint position);
    virtual bool doubleClick();
    virtual bool rightClick();

    // For containers.
    virtual bool showsInFront(const Control& child) const;
    virtual void bringToFront(const Control& child);

    // Stored properties, by their names in capitals.
    virtual QMap<QString, Value> properties() const;
    virtual void applyProperty(const QString& name, const Value& value);
    void loadprop();

protected:
    /// To be called once by the constructor. The form takes ownership of the widget.
    void setWidget(QWidget* widget, QWidget* focusWidget = nullptr);
    /// The creation step of the look, run by `prepare` before the stored properties, with `appl.xpstyle`: whether the
    /// session draws in the themed look. By default the control is drawn as the toolkit draws it.
    virtual void showLook(bool themed);
    /// Fills the widget's background with the colour of its window, or lets what lies under it show through.
    void drawOpaque(bool opaque);
    /// Shows a value of the source.
    virtual void display(const Value& value);
    /// The refresh step after the status rules; by default displays the value of the source.
    virtual void reload();
    virtual bool editableByRule() const;
    virtual bool shownByRule() const;
    /// By default enables or disables the widget.
    virtual void showEditable(bool editable);
    virtual void showVisible(bool visible);
    /// The change step; by default the form's hook.
    virtual bool change();

    bool statusMatches() const;
    /// During key entry only what belongs to it, or to every state, is shown.
    bool shownByStatus() const;
    /// For a control that acts at once: takes the focus, stores what the user chose, and runs the input and change
    /// hooks. A refusal puts the former value back.
    void takeChoice(const Value& chosen);
    /// A right click in translation mode: lets the user edit the text of `key`, and returns the new one.
    std::optional<QString> editTranslation(const QString& key, const QString& shown) const;
    /// The right click of a control with a caption: the property editor, else in translation mode the caption's text,
    /// which `show` puts on the widget.
    bool rightClickCaption(const QString& definedCaption, const QString& shown,
                           const std::function<void(const QString&)>& show);
    /// Ctrl+P, Ctrl+M, Ctrl+G and Ctrl+L during a search by example.
    bool takeCompareKey(const KeyStroke& key);
    /// Gives an input widget the colours for its state: normal, mandatory, marked or locked.
    void paintInput(QWidget* input) const;

private:
    KivForm& m_form;
    Binding m_binding;
    ControlOptions m_options;
    QWidget* m_widget = nullptr;
    QWidget* m_focusWidget = nullptr;
    Control* m_container = nullptr;
    std::optional<Value> m_oldValue;
    CompareMark m_compareMark = CompareMark::None;
    QColor m_backColor;
    QColor m_foreColor;
    bool m_placed = false;
    bool m_editable = true;
    bool m_shown = true;
};

/// Gives a control class the chained setters that all controls share, each returning that class:
/// `class DateBox : public Fluent<DateBox, TextBox>`.
template <class Self, class Base = Control>
class Fluent : public Base {
public:
    using Base::Base;

    Self& named(const QString& name) { return with(&ControlOptions::name, name); }
    Self& status(FormStatus status) { return with(&ControlOptions::status, status); }
    /// Editable in every state of the form.
    Self& always() { return status(FormStatus::Plain); }
    Self& readOnly() { return status(FormStatus::Closing); }
    Self& editOnCreate() { return with(&ControlOptions::editoncreate, true); }
    /// Off until the stored properties of the control switch it on, as a key user may.
    Self& userEnabled(bool enabled) { return with(&ControlOptions::userenabled, enabled); }
    Self& editOnlyIf(Condition condition) { return with(&ControlOptions::editonlyif, std::move(condition)); }
    Self& showOnlyIf(Condition condition) { return with(&ControlOptions::showonlyif, std::move(condition)); }
    Self& tabStop(bool stops) { return with(&ControlOptions::tabStop, stops); }
    Self& when(Hook hook) { return with(&ControlOptions::when, std::move(hook)); }
    Self& onEnter(Hook hook) { return with(&ControlOptions::enter, std::move(hook)); }
    Self& onInput(Hook hook) { return with(&ControlOptions::input, std::move(hook)); }
    Self& onValidate(Hook hook) { return with(&ControlOptions::validate, std::move(hook)); }
    Self& onChange(Hook hook) { return with(&ControlOptions::change, std::move(hook)); }
    Self& onLeave(Hook hook) { return with(&ControlOptions::leave, std::move(hook)); }
    Self& onDoubleClick(Hook hook) { return with(&ControlOptions::doubleClick, std::move(hook)); }
    Self& onKey(std::function<bool(const KeyStroke&)> hook) { return with(&ControlOptions::key, std::move(hook)); }

private:
    template <class Option, class Given>
    Self& with(Option ControlOptions::*option, Given given)
    {
        this->options().*option = std::move(given);
        return static_cast<Self&>(*this);
    }
};

} // namespace orbelin
