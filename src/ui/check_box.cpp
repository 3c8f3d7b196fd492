#include "ui/check_box.h"

#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace orbelin {

namespace {

/// Records are mostly read while they are locked, so a locked choice stays legible.
void keepLegible(QWidget& widget)
{
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(0x4a, 0x50, 0x58));
    widget.setPalette(palette);
}

} // namespace

CheckBox::CheckBox(KivForm& form, const QString& caption, Binding binding)
    : Fluent(form, std::move(binding)), m_box(new QCheckBox(caption)), m_definedCaption(caption)
{
    keepLegible(*m_box);
    setWidget(m_box);
    QObject::connect(m_box, &QCheckBox::clicked, m_box, [this](bool ticked) {
        this->form().run([&] { takeChoice(value().type() == ValueType::Number ? Value(int{ticked}) : Value(ticked)); });
    });
}

QString CheckBox::shownText() const
{
    return plainCaption(m_box->text());
}

QString CheckBox::suggestedName() const
{
    return nameFromCaption(m_definedCaption);
}

void CheckBox::display(const Value& value)
{
    m_box->setChecked(!value.isEmpty());
    paintInput(m_box);
}

bool CheckBox::editableByRule() const
{
    return Control::editableByRule() && options().userenabled && (!options().editoncreate || form().creatie());
}

void CheckBox::showLook(bool themed)
{
    drawOpaque(!themed);
}

void CheckBox::prepare()
{
    m_box->setText(translatedCaption(form(), m_definedCaption, path()));
    Control::prepare();
}

bool CheckBox::rightClick()
{
    return rightClickCaption(m_definedCaption, m_box->text(), [this](const QString& text) { m_box->setText(text); });
}

QMap<QString, Value> CheckBox::properties() const
{
    auto all = Control::properties();
    all.insert("CAPTION", m_box->text());
    return all;
}

void CheckBox::applyProperty(const QString& name, const Value& value)
{
    if (name == "CAPTION")
        m_box->setText(value.text());
    else
        Control::applyProperty(name, value);
}

OptionGroup::OptionGroup(KivForm& form, Binding binding, const QStringList& captions)
    : Fluent(form, std::move(binding)), m_definedCaptions(captions)
{
    auto* frame = new QWidget;
    auto* box = new QBoxLayout(QBoxLayout::TopToBottom, frame);
    box->setContentsMargins({});
    box->setSpacing(1);
    m_buttons = new QButtonGroup(frame);
    for (const QString& caption : captions) {
        auto* option = new QRadioButton(caption);
        m_values.append(static_cast<int>(m_values.size() + 1));
        m_buttons->addButton(option, static_cast<int>(m_values.size()));
        box->addWidget(option);
    }
    keepLegible(*frame);
    setWidget(frame);
    always();
    QObject::connect(m_buttons, &QButtonGroup::idClicked, frame,
                     [this](int number) { this->form().run([&] { choose(number); }); });
}

OptionGroup& OptionGroup::horizontal()
{
    auto* box = static_cast<QBoxLayout*>(widget()->layout());
    box->setDirection(QBoxLayout::LeftToRight);
    box->setSpacing(spacing::betweenBlocks);
    return *this;
}

OptionGroup& OptionGroup::enableOption(int number, bool enabled)
{
    if (QAbstractButton* option = m_buttons->button(number))
        option->setEnabled(enabled);
    return *this;
}

OptionGroup& OptionGroup::values(QList<Value> values)
{
    m_values = std::move(values);
    return *this;
}

OptionGroup& OptionGroup::darkback()
{
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Window, QColor(89, 89, 89));
    palette.setColor(QPalette::WindowText, Qt::white);
    widget()->setPalette(palette);
    widget()->setAutoFillBackground(true);
    m_dark = true;
    return *this;
}

int OptionGroup::chosen() const
{
    return static_cast<int>(m_values.indexOf(value()) + 1);
}

void OptionGroup::choose(int number)
{
    if (number >= 1 && number <= m_values.size())
        takeChoice(m_values[number - 1]);
}

void OptionGroup::display(const Value& value)
{
    const auto number = static_cast<int>(m_values.indexOf(value) + 1);
    m_buttons->setExclusive(false);
    for (QAbstractButton* option : m_buttons->buttons())
        option->setChecked(m_buttons->id(option) == number);
    m_buttons->setExclusive(true);

    QAbstractButton* focused = m_buttons->button(std::max(number, 1));
    widget()->setFocusProxy(focused);
    if (focused && hasFocus() && form().forms().activeForm() == &form())
        focused->setFocus(Qt::TabFocusReason);
}

QString OptionGroup::shownText() const
{
    return chosen() == 0 ? QString() : plainCaption(m_buttons->button(chosen())->text());
}

bool OptionGroup::keyPress(const KeyStroke& key)
{
    const auto count = static_cast<int>(m_values.size());
    if (key.is(Qt::Key_Down) || key.is(Qt::Key_Right))
        choose(chosen() < count ? chosen() + 1 : 1);
    else if (key.is(Qt::Key_Up) || key.is(Qt::Key_Left))
        choose(chosen() > 1 ? chosen() - 1 : count);
    else if (key.text.toInt() > 0)
        choose(key.text.toInt());
    else
        return false;
    return true;
}

QString OptionGroup::translationKey(int number) const
{
    return captionKey(m_definedCaptions[number - 1], path() + ".Option" + QString::number(number));
}

void OptionGroup::showLook(bool themed)
{
    for (QAbstractButton* option : m_buttons->buttons())
        option->setAutoFillBackground(!themed || m_dark);
}

void OptionGroup::prepare()
{
    for (int number = 1; number <= m_definedCaptions.size(); ++number)
        m_buttons->button(number)->setText(
            translatedCaption(form(), m_definedCaptions[number - 1], translationKey(number)));
    Control::prepare();
}

bool OptionGroup::rightClick()
{
    if (Control::rightClick())
        return true;
    QAbstractButton* option = m_buttons->button(chosen());
    const auto text = option ? editTranslation(translationKey(chosen()), option->text()) : std::nullopt;
    if (text)
        option->setText(*text);
    return text.has_value();
}

} // namespace orbelin
