/*
 * Carries a control's value between its widget and its binding, and works out from the form's
 * status and the control's options whether it can be edited and seen. `refresh` settles both
 * answers first and then lets `reload` display the source, so display code can rely on them. On
 * the way out of a control, `validate` writes the input to the source, and `leave` compares the
 * value with the one that `enter` stored. Stored properties change the same options and colours
 * that the form declares, so they show from the next refresh on.
 */
#include "ui/control.h"

#include "core/appl.h"
#include "core/translation.h"
#include "platform/values/text_search.h"
#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"
#include "ui/property_editor.h"

namespace orbelin {

Control::Control(KivForm& form, Binding binding) : m_form(form), m_binding(std::move(binding)) {}

Control::~Control() = default;

Context& Control::context() const
{
    return m_form.context();
}

void Control::bind(Binding binding)
{
    m_binding = std::move(binding);
    // Input typed under the former binding must not end up in the new source.
    discardInput();
}

void Control::setWidget(QWidget* widget, QWidget* focusWidget)
{
    m_widget = widget;
    m_focusWidget = focusWidget ? focusWidget : widget;
    widget->setParent(&m_form);
    // Stays hidden until it has a place: `refresh` leaves the visibility of an unplaced widget
    // alone.
    widget->hide();
}

void Control::setContainer(Control* container)
{
    m_container = container;
    // Set for a null container too, which means the form itself.
    m_placed = true;
}

bool Control::isInside(const Control& container) const
{
    return m_container && (m_container == &container || m_container->isInside(container));
}

QString Control::path() const
{
    const bool unnamed = m_options.name.isEmpty() && m_binding.field();
    const QString name = unnamed ? QString(m_binding.field()->name) : m_options.name;
    // Only the control's own part is put in capitals here; the form's name is used as it stands.
    return (m_container ? m_container->path() : m_form.name()) + '.' + name.toUpper();
}

// The value

Value Control::value() const
{
    return m_binding.get(m_form);
}

void Control::setValue(const Value& value)
{
    m_binding.set(m_form, value);
    discardInput();
    // Reads the value back, so that the widget shows what the source made of it.
    display(m_binding.get(m_form));
}

QString Control::shownText() const
{
    return value().toString();
}

void Control::display(const Value&) {}

void Control::reload()
{
    display(m_binding.get(m_form));
}

void Control::takeChoice(const Value& chosen)
{
    const Value former = value();
    // A locked control does not ask for the focus, while choosing the value it already has still
    // moves it. The widget may already show the choice, so each of these cases displays the held
    // value again.
    if (!m_editable || !m_form.focus().moveTo(*this, FocusCause::Mouse) || chosen == former) {
        display(value());
        return;
    }
    setValue(chosen);
    m_options.input.run();
    if (!change())
        setValue(former);
    // The change hook has run for this value; without this, `leave` would run it a second time.
    oldvalue_store();
    m_form.refreshform();
}

// The status rules

FormStatus Control::editStatus() const
{
    const bool onDataForm = m_form.formOptions().status != FormStatus::Plain;
    return m_options.status.value_or(onDataForm ? FormStatus::Edit : FormStatus::Plain);
}

bool Control::statusMatches() const
{
    const FormStatus own = editStatus();
    // `Plain` matches every status of the form. `Closing` matches none, not even a form that is
    // closing, which is how `readOnly()` locks a control.
    return own == FormStatus::Plain || (own == m_form.status() && own != FormStatus::Closing);
}

bool Control::editableByRule() const
{
    if (!statusMatches())
        return false;
    // The condition replaces `userenabled` and `editoncreate` instead of adding to them; only the
    // status rule still stands before it.
    if (m_options.editonlyif)
        return m_options.editonlyif();
    return m_options.userenabled && (!m_options.editoncreate || m_form.creatie());
}

bool Control::shownByStatus() const
{
    const FormStatus own = editStatus();
    return m_form.status() != FormStatus::KeyEntry || own == FormStatus::Plain || own == FormStatus::KeyEntry;
}

bool Control::shownByRule() const
{
    // Unlike `editonlyif`, this condition comes on top of the other rules, and is asked only when
    // they hold.
    return m_options.uservisible && shownByStatus() && (!m_options.showonlyif || m_options.showonlyif());
}

void Control::refresh()
{
    m_editable = editableByRule();
    m_shown = shownByRule();
    if (!m_form.setfilter())
        m_compareMark = CompareMark::None;
    // Must come before `reload`, so that a control that has just been locked shows its source and
    // not leftover input.
    if (!m_editable)
        discardInput();
    if (m_widget) {
        showEditable(m_editable);
        if (m_placed)
            showVisible(m_shown);
    }
    reload();
}

void Control::applyVisibility()
{
    m_shown = shownByRule();
    if (m_widget && m_placed)
        showVisible(m_shown);
}

void Control::showEditable(bool editable)
{
    m_widget->setEnabled(editable);
}

void Control::showVisible(bool visible)
{
    // What key entry hides keeps its room, so that the key stays where it is; after key entry what stays hidden
    // gives its room back.
    QSizePolicy policy = m_widget->sizePolicy();
    const bool keepsRoom = !visible && m_form.status() == FormStatus::KeyEntry;
    // Nothing to do when both the visibility and the room are right already. A control that stays
    // hidden when key entry ends passes the first test but not the second, and goes on to give its
    // room back. `isHidden` tells the widget's own state, whatever its parents show.
    if (m_widget->isHidden() != visible && policy.retainSizeWhenHidden() == keepsRoom)
        return;
    policy.setRetainSizeWhenHidden(keepsRoom);
    m_widget->setSizePolicy(policy);
    m_widget->setVisible(visible);
}

bool Control::isShown() const
{
    // One hidden container anywhere up the chain hides the control.
    return isShownItself() && (!m_container || m_container->isShown());
}

bool Control::isInFront() const
{
    return !m_container || (m_container->showsInFront(*this) && m_container->isInFront());
}

bool Control::showsInFront(const Control&) const
{
    return true;
}

void Control::bringToFront(const Control&) {}

bool Control::stretches(Qt::Orientation direction) const
{
    return m_widget && m_widget->sizePolicy().expandingDirections().testFlag(direction);
}

void Control::setColors(QColor back, QColor fore)
{
    m_backColor = back;
    m_foreColor = fore;
}

void Control::paintInput(QWidget* input) const
{
    QColor back = m_backColor.isValid() ? m_backColor : QColor(Qt::white);
    QColor fore = m_foreColor.isValid() ? m_foreColor : QApplication::palette().color(QPalette::Text);
    // The first case that applies wins: a compare mark, then the locked colour, then the mandatory
    // one. A back colour of its own is kept while the control is locked, but gives way to the
    // mandatory colour while it is editable.
    if (m_compareMark != CompareMark::None) {
        fore = Qt::white;
        back = m_compareMark == CompareMark::From    ? QColor(0, 128, 0)
               : m_compareMark == CompareMark::Below ? QColor(128, 0, 0)
                                                     : QColor(0, 0, 128);
    } else if (!m_editable && !m_backColor.isValid()) {
        back = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    } else if (m_editable && m_options.mandatory) {
        back = colorOfNumber(context().appl.verplichtcolor);
    }
    QPalette palette = input->palette();
    // Setting a palette makes the widget update, so an unchanged one is left alone. Comparing the
    // active group is enough, because the calls below set each colour for all groups.
    if (palette.color(QPalette::Active, QPalette::Base) == back &&
        palette.color(QPalette::Active, QPalette::Text) == fore)
        return;
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    input->setPalette(palette);
}

// Focus, keys and mouse

bool Control::canFocus() const
{
    return takesFocus() && m_editable && m_focusWidget && isShown() && isInFront();
}

bool Control::hasFocus() const
{
    return m_form.focus().current() == this;
}

bool Control::setFocus()
{
    return m_form.focus().moveTo(*this);
}

void Control::enter()
{
    // Stored before the hook runs, so a value that the enter hook changes counts as changed on
    // leaving.
    oldvalue_store();
    m_options.enter.run();
}

bool Control::validate()
{
    // The hook finds the new value in the source; when it refuses, that value stays there.
    writebuffer();
    return m_options.validate.run();
}

bool Control::change()
{
    return m_options.change.run();
}

bool Control::leave()
{
    // An empty `m_oldValue` differs from every value, which is how `forceChange` works. After a
    // refusal the old value is kept, so the next attempt runs the change hook again.
    if (m_oldValue != value() && !change())
        return false;
    // Comes before the leave hook: if that one refuses, the next attempt does not repeat the
    // change hook for the same value.
    oldvalue_store();
    return m_options.leave.run();
}

bool Control::keyPress(const KeyStroke&)
{
    return false;
}

bool Control::keepsKey(const KeyStroke&) const
{
    return false;
}

bool Control::takeCompareKey(const KeyStroke& key)
{
    static const QHash<int, CompareMark> marks{{Qt::Key_P, CompareMark::From},
                                               {Qt::Key_M, CompareMark::Below},
                                               {Qt::Key_G, CompareMark::None},
                                               {Qt::Key_L, CompareMark::Empty}};
    // Control must be the only modifier: Ctrl+P marks the field, Ctrl+Shift+P is not taken.
    if (!m_form.setfilter() || key.modifiers != Qt::ControlModifier || !marks.contains(key.code))
        return false;
    m_compareMark = marks[key.code];
    // `refresh` displays the source again, so what was typed has to be written there first.
    writebuffer();
    refresh();
    return true;
}

bool Control::mousePress(QWidget&, QPoint)
{
    return false;
}

bool Control::doubleClick()
{
    return false;
}

bool Control::rightClick()
{
    if (!context().appl.allowpropchange)
        return false;
    editProperties(m_form, path(), properties());
    loadprop();
    m_form.refreshform();
    return true;
}

std::optional<QString> Control::editTranslation(const QString& key, const QString& shown) const
{
    if (!m_form.editsTranslations())
        return {};
    m_form.forms().run("vertaal", {key, shown});
    const QString text = translated(context(), key);
    return IsVertaald(text) ? text : shown;
}

bool Control::rightClickCaption(const QString& definedCaption, const QString& shown,
                                const std::function<void(const QString&)>& show)
{
    // The qualified call skips virtual dispatch; an override of `rightClick` that calls this
    // method would otherwise call itself without end.
    if (Control::rightClick())
        return true;
    const std::optional<QString> text = editTranslation(captionKey(definedCaption, path()), shown);
    if (text)
        show(*text);
    // In translation mode the click is taken even when the text stays the same.
    return text.has_value();
}

// Stored properties

void Control::prepare()
{
    // The look goes first, so that stored properties are applied on top of it.
    showLook(context().appl.xpstyle);
    loadprop();
}

void Control::showLook(bool) {}

void Control::drawOpaque(bool opaque)
{
    m_widget->setAutoFillBackground(opaque);
}

void Control::loadprop()
{
    // Both the application and the form must allow stored properties.
    if (!context().appl.loadproperties || !m_form.formOptions().loadproperties)
        return;
    const Properties stored = m_form.storedProperties().of(path(), properties());
    for (auto property = stored.begin(); property != stored.end(); ++property)
        applyProperty(property.key(), property.value());
}

QMap<QString, Value> Control::properties() const
{
    Properties all{{"_GEBRUIKT", m_options.uservisible},
                   {"VISIBLE", m_options.uservisible},
                   {"STATUS", static_cast<int>(editStatus())},
                   {"TOOLTIPTEXT", m_widget ? m_widget->toolTip() : QString()}};
    if (takesFocus()) {
        // `_NIET_WIJZIGBAAR` and `ENABLED` are opposites of one option: with `userenabled` false
        // they give true and false. A colour that was not set is given as white or black.
        all.insert({{"_NIET_WIJZIGBAAR", !m_options.userenabled},
                    {"_NIET_WIJZIGBAAR_EDIT", m_options.editoncreate},
                    {"_VERPLICHT", m_options.mandatory},
                    {"ENABLED", m_options.userenabled},
                    {"TABSTOP", m_options.tabStop},
                    {"BACKCOLOR", numberOfColor(m_backColor.isValid() ? m_backColor : QColor(Qt::white))},
                    {"FORECOLOR", numberOfColor(m_foreColor.isValid() ? m_foreColor : QColor(Qt::black))}});
    }
    return all;
}

void Control::applyProperty(const QString& name, const Value& value)
{
    // Where two names set one option, the one applied last holds. A name without a branch here,
    // such as `STATUS`, changes nothing.
    if (name == "_GEBRUIKT" || name == "VISIBLE")
        m_options.uservisible = value.logical();
    else if (name == "_NIET_WIJZIGBAAR")
        m_options.userenabled = !value.logical();
    else if (name == "ENABLED")
        m_options.userenabled = value.logical();
    else if (name == "_NIET_WIJZIGBAAR_EDIT")
        m_options.editoncreate = value.logical();
    else if (name == "_VERPLICHT")
        m_options.mandatory = value.logical();
    else if (name == "TABSTOP")
        m_options.tabStop = value.logical();
    else if (name == "BACKCOLOR")
        m_backColor = colorOfNumber(static_cast<int>(value.number().toInt()));
    else if (name == "FORECOLOR")
        m_foreColor = colorOfNumber(static_cast<int>(value.number().toInt()));
    else if (name == "TOOLTIPTEXT" && m_widget)
        m_widget->setToolTip(value.text());
}

} // namespace orbelin
