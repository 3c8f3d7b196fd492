/*
 * Moves a value between its source and a line edit. display() formats the source's value and
 * remembers it in m_loaded; typing or setInput() sets m_typed, from when value() answers with the
 * input; validate() puts the input in the source through storeInput(). A refresh passes through
 * reload(), which keeps the input while the source is unchanged. Look-up, calculator and VAT keys
 * build on these steps, and InputFormat turns values into text and back.
 */
#include "ui/text_box.h"

#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/values/clock.h"
#include "platform/values/number_text.h"
#include "ui/calculator.h"
#include "ui/form.h"
#include "ui/form_names.h"
#include "ui/input_format.h"
#include "ui/look.h"

namespace orbelin {

namespace {

constexpr Decimal francsPerEuro = 40.3399_d;
constexpr int widestBox = 40;
constexpr int usualBox = 20;
constexpr int framePixels = 12;

/// A line edit that asks for the width of its content, and can do with less when that is long.
class LineEdit : public QLineEdit {
public:
    // display() comes here on each refresh, so the layout is told only when the width really
    // changes.
    void setWantedWidth(int pixels)
    {
        if (std::exchange(m_wanted, pixels) != pixels)
            updateGeometry();
    }
    QSize sizeHint() const override { return {m_wanted, spacing::inputHeight}; }
    QSize minimumSizeHint() const override { return {std::min(m_wanted, 150), spacing::inputHeight}; }

private:
    int m_wanted = 0;
};

} // namespace

TextBox::TextBox(KivForm& form, Binding binding)
    : Fluent(form, std::move(binding)), m_edit(new LineEdit), m_format(std::make_unique<InputFormat>())
{
    // The frame holds the edit and whatever addBeside() puts to its right; the stretch factor
    // gives the edit the spare room.
    auto* frame = new QWidget;
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins({});
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_edit->setValidator(m_format.get());
    setWidget(frame, m_edit);
    // textEdited is sent for the user's changes and not for setText, so display() doesn't mark the
    // box as typed. `this->` is needed because the parameter `form` hides the method.
    QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { this->form().run([this] { edited(); }); });
}

// Defined here because the unique_ptr needs the complete InputFormat to delete it, and the header
// only declares that class.
TextBox::~TextBox() = default;

TextBox& TextBox::mask(const QString& mask)
{
    m_format->wishes().mask = mask;
    return *this;
}

TextBox& TextBox::maskFrom(std::function<QString()> mask)
{
    m_maskSource = std::move(mask);
    return *this;
}

TextBox& TextBox::check_decimalen_aantal()
{
    return maskFrom([this] {
        // Read at each refresh, so a changed setting takes effect. With 3 decimals the mask is
        // "9999999.999", with 0 it is "99999999".
        const int decimals = context().sysvar.decimalen_aantal;
        return decimals > 0 ? "9999999." + QString(decimals, '9') : QString("99999999");
    });
}

TextBox& TextBox::upper()
{
    m_format->wishes().upper = true;
    return *this;
}

TextBox& TextBox::digits()
{
    m_format->wishes().digits = true;
    return *this;
}

TextBox& TextBox::maxLength(int characters)
{
    m_format->wishes().maxLength = characters;
    return *this;
}

TextBox& TextBox::width(int characters)
{
    m_width = characters;
    return *this;
}

TextBox& TextBox::stretch()
{
    m_stretches = true;
    return *this;
}

TextBox& TextBox::password()
{
    m_edit->setEchoMode(QLineEdit::Password);
    // The zoom window would be given the value itself, so a password box doesn't open it.
    return noZoom();
}

TextBox& TextBox::bold()
{
    QFont font = m_edit->font();
    font.setBold(true);
    m_edit->setFont(font);
    return *this;
}

TextBox& TextBox::blankWhenZero()
{
    m_format->wishes().blankWhenZero = true;
    return *this;
}

TextBox& TextBox::noZoom()
{
    m_allowzoom = false;
    return *this;
}

TextBox& TextBox::btwvariabele(std::function<std::optional<Decimal>()> rate)
{
    m_vatRate = std::move(rate);
    return *this;
}

TextBox& TextBox::lookup(TextLookup lookup)
{
    m_lookup = std::move(lookup);
    return *this;
}

void TextBox::addBeside(QWidget* widget)
{
    this->widget()->layout()->addWidget(widget);
}

QWidget* TextBox::addButton(const QString& icon, const QString& toolTip, Action action)
{
    auto* button = new QToolButton;
    button->setIcon(themeIcon(icon));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    // Without focus of its own the button can be clicked while the cursor stays in the box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(spacing::inputHeight, spacing::inputHeight);
    addBeside(button);
    QObject::connect(button, &QToolButton::clicked, button, [this, action] { form().run(action); });
    return button;
}

QWidget* TextBox::addInputButton(const QString& icon, const QString& toolTip, Action action)
{
    return m_buttons.emplace_back(addButton(icon, toolTip, std::move(action)));
}

bool TextBox::stretches(Qt::Orientation direction) const
{
    return m_stretches && direction == Qt::Horizontal;
}

int TextBox::length() const
{
    // The length depends on type, field and wishes, so the format is settled first, also before
    // anything was shown.
    m_format->settle(Control::value().type(), binding().field(), binding().isWholeNumber());
    return m_format->length();
}

void TextBox::prepare()
{
    // A box of a field is as wide as its field before it first shows a value, so that the form is sized also for
    // the pages whose values load only when they are turned to.
    if (const db::AnyField* field = binding().field(); field && !m_maskSource)
        applyFormat(field->type);
    else if (m_width > 0)
        wantWidth(m_width, m_format->wishes().digits || m_format->wishes().mask.startsWith('9'));
    Control::prepare();
}

void TextBox::wantWidth(int characters, bool ofDigits)
{
    const int pixels = ofDigits                   ? digitsWidth(*m_edit, characters)
                       : m_format->wishes().upper ? capitalsWidth(*m_edit, characters)
                                                  : lettersWidth(*m_edit, characters);
    // The cast holds because the constructor makes m_edit a LineEdit, a class that the header
    // doesn't know.
    static_cast<LineEdit*>(m_edit)->setWantedWidth(pixels + framePixels);
}

void TextBox::applyFormat()
{
    applyFormat(Control::value().type());
}

void TextBox::applyFormat(ValueType shown)
{
    // The mask must be renewed before settle(), which works from the wishes.
    if (m_maskSource)
        mask(m_maskSource());
    m_format->settle(shown, binding().field(), binding().isWholeNumber());
    const int most = m_format->length();
    const ValueType type = m_format->type();
    const InputFormat::Wishes& wishes = m_format->wishes();
    // Without a width of its own a text box follows its limit: 10 characters give 10, 254 give 40,
    // no limit gives 20.
    int room = m_width > 0 ? m_width : most == 0 ? usualBox : std::min(most, widestBox);
    // Numbers get one place extra, up to 12, and a place for each comma in the mask: a length of
    // 15 with two commas gives min(16, 12) + 2 = 14.
    if (m_width == 0 && type == ValueType::Number)
        room = std::min(most + 1, 12) + static_cast<int>(wishes.mask.count(','));
    if (m_width == 0 && type == ValueType::Date)
        room = 9;
    wantWidth(room, type != ValueType::Text || wishes.digits || wishes.mask.startsWith('9'));
    const Qt::Alignment side = type == ValueType::Number ? Qt::AlignRight : Qt::AlignLeft;
    if (!m_edit->alignment().testAnyFlags(side))
        m_edit->setAlignment(side | Qt::AlignVCenter);
}

// The value

void TextBox::display(const Value& value)
{
    applyFormat();
    // Set before the early return, since different values can have the same text: 1.231 and 1.234
    // both read 1.23 in two decimals. That return leaves cursor and selection alone.
    m_loaded = value;
    const QString text = m_format->show(value);
    if (text == m_edit->text())
        return;
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
    if (hasFocus())
        m_edit->selectAll();
}

void TextBox::reload()
{
    const Value inSource = Control::value();
    // Input survives a refresh as long as the source still has the value that it was typed over.
    // Once the source changes, the input is dropped and the new value shown.
    if (m_typed && inSource == m_loaded)
        return;
    discardInput();
    display(inSource);
}

void TextBox::setInput(const Value& value)
{
    // display() sets m_loaded to the offered value, so it is put back to the source's value
    // afterwards; otherwise the next reload() would see a change and drop the input. m_offered
    // keeps what the text can't show: 2.4789 in a box of two decimals is still stored as 2.4789.
    display(value);
    m_loaded = Control::value();
    m_offered = value;
    m_typed = true;
}

void TextBox::edited()
{
    m_typed = true;
    // From the first keystroke the text counts again, not the value that was offered.
    m_offered.reset();
    options().input.run();
    const bool atEnd = m_edit->cursorPosition() == m_edit->text().size() && !form().focus().lastKey().text.isEmpty();
    // A full box moves on by itself unless set_confirm is on. Return is noted first, so that
    // whatever runs during the move finds it as the last key.
    if (!context().sysvar.set_confirm && hasFocus() && atEnd && m_format->isFull(m_edit->text())) {
        form().focus().noteKey({Qt::Key_Return});
        form().focus().moveNext();
    }
}

Value TextBox::value() const
{
    if (!m_typed)
        return Control::value();
    // Text that can't be read gives the last loaded value here; the refusal comes in storeInput().
    return m_offered ? *m_offered : m_format->read(m_edit->text(), context().clock.today()).value_or(m_loaded);
}

QString TextBox::shownText() const
{
    return m_edit->text();
}

QStringList TextBox::namedForms() const
{
    QStringList names{m_lookup.opzform, m_lookup.opzfilt, m_lookup.filtform};
    names.removeAll(QString());
    return names;
}

void TextBox::discardInput()
{
    m_typed = false;
    m_offered.reset();
}

bool TextBox::storeInput()
{
    // Untouched text is not read back, as that would cost the source what the text doesn't show,
    // such as further decimals.
    if (!m_typed)
        return true;
    const std::optional<Value> typed = m_offered ? m_offered : m_format->read(m_edit->text(), context().clock.today());
    const db::AnyField* field = binding().field();
    // Checked against the field, because a number can fit the mask and still exceed what the field
    // holds. On refusal the source keeps its value and the input stays in the box.
    const bool tooLarge = typed && field && typed->type() == ValueType::Number && !field->holds(typed->number());
    if (!typed || tooLarge) {
        context().prompt.notice(tooLarge ? "Het getal is te groot voor dit veld !" : "Ongeldige datum !");
        return false;
    }
    setValue(*typed);
    return true;
}

void TextBox::writebuffer()
{
    // The result is dropped: refused input gives its notice and leaves the source as it was.
    storeInput();
}

// Focus

bool TextBox::editableByRule() const
{
    return form().setfilter() ? form().isFormField(*this) : Control::editableByRule();
}

void TextBox::showEditable(bool editable)
{
    // Equal flags mean that the state has to change, as one is the opposite of the other.
    // Otherwise the cursor is left where it is.
    if (m_edit->isReadOnly() == editable) {
        m_edit->setReadOnly(!editable);
        m_edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        m_edit->setCursorPosition(0);
    }
    // Outside the test above, so that a button added after the last change also gets the right
    // state.
    for (QWidget* button : m_buttons)
        button->setEnabled(editable);
    paintInput(m_edit);
}

void TextBox::enter()
{
    m_edit->selectAll();
    Control::enter();
}

bool TextBox::validate()
{
    // The source has the new value before Control::validate() runs, also when that then refuses
    // it. Input that can't be stored isn't validated further.
    if (storeInput() && Control::validate()) {
        m_edit->setCursorPosition(0);
        return true;
    }
    m_edit->selectAll();
    return false;
}

// Keys and mouse

bool TextBox::keyPress(const KeyStroke& key)
{
    if (takeCompareKey(key) || takeAmountKey(key))
        return true;
    if (key.is(Qt::Key_F2) || key.isCtrl(Qt::Key_F2)) {
        runLookup(key.modifiers == Qt::ControlModifier);
        return true;
    }
    if (key.is(Qt::Key_F9) && m_format->type() == ValueType::Number) {
        runCalculator();
        return true;
    }
    // This only selects the character to be replaced; the key itself goes on to the line edit,
    // which types over the selection.
    overtype(key);
    return false;
}

/// In a mask with fixed characters every character has its place, so a typed one replaces the one that is there.
void TextBox::overtype(const KeyStroke& key)
{
    if (key.text.isEmpty() || m_edit->hasSelectedText() || !m_format->hasFixedCharacters())
        return;
    int position = m_edit->cursorPosition();
    // Fixed characters are skipped unless the typed one is that character. In "123-4567" with the
    // cursor before the dash, "5" selects the "4" and gives "123-5567", while "-" just passes the
    // dash.
    while (m_format->isFixed(position) && m_edit->text().mid(position, 1) != key.text)
        ++position;
    if (position < m_edit->text().size())
        m_edit->setSelection(position, 1);
}

bool TextBox::takeAmountKey(const KeyStroke& key)
{
    if (!m_vatRate || m_format->type() != ValueType::Number)
        return false;
    const Decimal amount = value().number();
    // 121 at a rate of 21 becomes 121 / 1.21 = 100. The key is used up even when the rate is zero
    // or unknown, so no "*" lands in the text.
    if (key.types('*')) {
        if (const Decimal rate = m_vatRate().value_or(0); rate > 0)
            setInput((amount / (1 + rate / 100)).rounded(context().ms.ms_prtdec));
    } else if (key.is(Qt::Key_F10)) {
        // 100 francs become 2.4789 euro. The way back, on Shift+F10, isn't rounded.
        setInput((amount / francsPerEuro).rounded(4));
    } else if (key.is(Qt::Key_F10, Qt::ShiftModifier)) {
        setInput(amount * francsPerEuro);
    } else {
        return false;
    }
    return true;
}

void TextBox::runLookup(bool withFilter)
{
    FormResult userFilter;
    const bool filters = withFilter && !m_lookup.filtform.isEmpty();
    if (filters) {
        userFilter = form().forms().run(m_lookup.filtform);
        if (userFilter.text() == "EXIT")
            return;
    }
    if (m_lookup.opzform.isEmpty())
        return;
    FormArguments arguments{m_edit->text().trimmed()};
    if (m_lookup.complete)
        m_lookup.complete(arguments, userFilter);
    // Plain F2 prefers opzfilt. Ctrl+F2 does so only if a filter form ran; without one it opens
    // opzform.
    const bool alternative = !m_lookup.opzfilt.isEmpty() && (filters || !withFilter);
    const FormResult answer = form().forms().run(alternative ? m_lookup.opzfilt : m_lookup.opzform, arguments);
    const Value chosen = m_lookup.opzreturn ? m_lookup.opzreturn(answer) : answer.value;
    forceChange();
    if (chosen.isEmpty())
        return;
    // Compared before setValue(), against the typed input if there is any. Return is pressed only
    // for a different value, so choosing the same one leaves the user in the box.
    const bool differs = chosen != value();
    setValue(chosen);
    if (differs)
        form().pressKey({Qt::Key_Return});
}

void TextBox::runCalculator()
{
    const std::optional<Decimal> outcome = calculate(context(), value().number());
    // A field gets the outcome in full. Without a field the value is read back from its formatted
    // text, so it has no more decimals than the box shows.
    if (outcome && context().prompt.ask("Wenst u de berekende waarde over te nemen ?"))
        setInput(binding().field() ? *outcome : xVAL(m_format->show(*outcome).remove(' '), u'.'));
}

bool TextBox::doubleClick()
{
    if (!m_allowzoom || m_format->type() != ValueType::Text)
        return false;
    const InputFormat::Wishes& wishes = m_format->wishes();
    // The zoom window gets either the mask as text or the length as a number. Its answer is taken
    // only if this box has the focus.
    const Value limit = wishes.mask.isEmpty() ? Value(length()) : Value(wishes.mask);
    const QString format = wishes.upper ? "!" : wishes.digits ? "9" : "";
    const FormResult zoomed = form().forms().run(formNames::kivzoom, {value(), !hasFocus(), limit, format});
    if (zoomed.accepted && hasFocus())
        setInput(zoomed.value);
    return true;
}

QMap<QString, Value> TextBox::properties() const
{
    auto all = Control::properties();
    all.insert({{"INPUTMASK", m_format->wishes().mask},
                {"MAXLENGTH", m_format->wishes().maxLength},
                {"ALLOWZOOM", m_allowzoom}});
    return all;
}

void TextBox::applyProperty(const QString& name, const Value& value)
{
    // Mask and length take effect at the next applyFormat(), where a mask source overrides the
    // INPUTMASK set here. A password box stays without zoom whatever the stored value says.
    if (name == "INPUTMASK")
        mask(value.text());
    else if (name == "MAXLENGTH")
        maxLength(static_cast<int>(value.number().toInt()));
    else if (name == "ALLOWZOOM")
        m_allowzoom = value.logical() && m_edit->echoMode() == QLineEdit::Normal;
    else
        Control::applyProperty(name, value);
}

} // namespace orbelin
