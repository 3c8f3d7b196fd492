/*
 * A push button on a form. A click and the Enter key both end in press, which settles the focus
 * first, runs the action and then refreshes the form. The caption from the constructor is kept
 * apart from the one on screen: it serves for the control's name and its translation, while the
 * shown text can change.
 */
#include "ui/button.h"

#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"

namespace orbelin {

Button::Button(KivForm& form, const QString& caption, Action click)
    : Fluent(form), m_button(new QPushButton(caption)), m_definedCaption(caption), m_click(std::move(click))
{
    // In a dialog a push button is auto-default by itself and would take Enter from the default
    // button once focused.
    m_button->setAutoDefault(false);
    setWidget(m_button);
    QObject::connect(m_button, &QPushButton::clicked, m_button, [this] { this->form().run([this] { press(); }); });
}

Button& Button::icon(const QString& name)
{
    m_button->setIcon(themeIcon(name));
    m_picture = !name.isEmpty();
    return *this;
}

Button& Button::toolTip(const QString& text)
{
    m_button->setToolTip(text);
    return *this;
}

Button& Button::asDefault()
{
    m_default = true;
    m_button->setDefault(true);
    return *this;
}

Button& Button::asCancel()
{
    m_cancel = true;
    options().causesValidation = false;
    return *this;
}

Button& Button::mouseOnly()
{
    m_mouseOnly = true;
    m_button->setFocusPolicy(Qt::NoFocus);
    return *this;
}

Button& Button::onClick(Action click)
{
    m_click = std::move(click);
    return *this;
}

void Button::setCaption(const QString& caption)
{
    m_button->setText(caption);
}

// Moving the focus here, or committing where it stands for the default button, can be refused; the
// action then does not run and no refresh follows. A cancel button skips this step, so a refused
// field does not hold it back.
void Button::press()
{
    if (!isEditable() || form().isClosed())
        return;
    if (takesFocus() && options().causesValidation) {
        // The default button leaves the focus where it is, so that a refused dialog can be corrected at once.
        const bool allowed =
            m_default && !hasFocus() ? form().focus().commit() : form().focus().moveTo(*this, FocusCause::Mouse);
        if (!allowed)
            return;
    }
    if (m_click)
        m_click();
    form().refreshform();
}

QString Button::shownText() const
{
    return plainCaption(m_button->text());
}

QString Button::suggestedName() const
{
    return nameFromCaption(m_definedCaption.isEmpty() ? m_button->toolTip() : m_definedCaption);
}

void Button::prepare()
{
    // A caption that was changed since the constructor is left as it is; only the defined one is
    // translated.
    if (m_button->text() == m_definedCaption)
        setCaption(translatedCaption(form(), m_definedCaption, path()));
    Control::prepare();
}

void Button::showLook(bool themed)
{
    if (m_picture)
        m_button->setFlat(!themed);
}

bool Button::editableByRule() const
{
    // A status that does not match settles it. Otherwise editonlyif, when given, replaces
    // userenabled rather than adding to it.
    if (!statusMatches())
        return false;
    return options().editonlyif ? options().editonlyif() : options().userenabled;
}

bool Button::keyPress(const KeyStroke& key)
{
    if (key.isEnter())
        press();
    else if (key.is(Qt::Key_Right))
        form().focus().moveNext();
    else if (key.is(Qt::Key_Left))
        form().focus().movePrevious();
    else
        return false;
    return true;
}

bool Button::rightClick()
{
    return rightClickCaption(m_definedCaption, m_button->text(), [this](const QString& text) { setCaption(text); });
}

QMap<QString, Value> Button::properties() const
{
    auto all = Control::properties();
    for (const char* ofInputs : {"_NIET_WIJZIGBAAR", "_NIET_WIJZIGBAAR_EDIT", "_VERPLICHT", "BACKCOLOR", "FORECOLOR"})
        all.remove(ofInputs);
    all.insert("CAPTION", m_button->text());
    return all;
}

void Button::applyProperty(const QString& name, const Value& value)
{
    if (name == "CAPTION")
        setCaption(value.text());
    else
        Control::applyProperty(name, value);
}

} // namespace orbelin
