/*
 * Wraps a multi-line text widget as a form control and keeps typed text apart from the bound
 * value. A change in the widget reaches edited(), which sets m_typed; from then on value() answers
 * with the shown text and writebuffer() stores it. What display() puts in arrives with signals
 * blocked, so it does not count as typed. It also sets m_loaded, by which reload() judges whether
 * typed text may stay.
 */
#include "ui/edit_box.h"

#include "core/form_names.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QPlainTextEdit>

namespace orbelin {

namespace {

/// It asks for no more than its least height, so that notes do not make a form tall.
class TextEdit : public QPlainTextEdit {
public:
    QSize sizeHint() const override { return {lettersWidth(*this, 40), minimumHeight()}; }
};

} // namespace

EditBox::EditBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding)), m_edit(new TextEdit)
{
    setWidget(m_edit);
    lines(3);
    // A bound field's width is the limit until maxLength() sets another; 0 means no limit.
    if (const db::AnyField* field = this->binding().field())
        m_maxLength = field->width;
    QObject::connect(m_edit, &QPlainTextEdit::textChanged, m_edit, [this] { this->form().run([this] { edited(); }); });
}

EditBox& EditBox::lines(int count)
{
    m_edit->setMinimumHeight(count * m_edit->fontMetrics().lineSpacing() + 12);
    return *this;
}

EditBox& EditBox::maxLength(int characters)
{
    m_maxLength = characters;
    return *this;
}

EditBox& EditBox::brief()
{
    m_brief = true;
    return *this;
}

void EditBox::edited()
{
    m_typed = true;
    const auto excess = static_cast<int>(shownText().size()) - m_maxLength;
    // The cut is made before the cursor, not at the end of the text: with a limit of 10, pasting 5
    // characters into 8 gives 13, so the last 3 pasted ones go. Blocked signals keep the removal
    // from calling edited() again.
    if (m_maxLength > 0 && excess > 0) {
        const QSignalBlocker quiet(m_edit);
        QTextCursor cursor = m_edit->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                            std::min(excess, cursor.position()));
        cursor.removeSelectedText();
    }
    options().input.run();
}

Value EditBox::value() const
{
    return m_typed ? Value(shownText()) : Control::value();
}

QString EditBox::shownText() const
{
    return m_edit->toPlainText();
}

void EditBox::writebuffer()
{
    if (m_typed)
        setValue(shownText());
}

void EditBox::display(const Value& value)
{
    m_loaded = value;
    if (value.text() == shownText())
        return;
    const QSignalBlocker quiet(m_edit);
    m_edit->setPlainText(value.text());
}

void EditBox::reload()
{
    // Typed text survives a refresh while the underlying value is still the one last displayed;
    // once that differs, the typing is dropped.
    if (m_typed && Control::value() == m_loaded)
        return;
    discardInput();
    Control::reload();
}

bool EditBox::editableByRule() const
{
    return Control::editableByRule() && (!form().setfilter() || form().isFormField(*this));
}

void EditBox::showEditable(bool editable)
{
    // Equal flags mean that the widget is in the opposite state and has to change.
    if (m_edit->isReadOnly() == editable) {
        m_edit->setReadOnly(!editable);
        m_edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    }
    paintInput(m_edit);
}

void EditBox::enter()
{
    m_edit->selectAll();
    Control::enter();
}

bool EditBox::keyPress(const KeyStroke& key)
{
    // Enter, typed to pass through the form, must not wipe a text that is selected only because the box was entered.
    const bool passing = key.isEnter() && !m_typed && m_edit->textCursor().hasSelection() &&
                         m_edit->textCursor().selectedText().size() == shownText().size();
    if (passing)
        form().focus().moveNext();
    return passing;
}

bool EditBox::keepsKey(const KeyStroke& key) const
{
    // KivForm::pressKey() stops at these keys, before it looks for a default button or navigates,
    // so they reach the text widget.
    return key.isEnter() || key.is(Qt::Key_Up) || key.is(Qt::Key_Down);
}

bool EditBox::leave()
{
    if (!Control::leave())
        return false;
    m_edit->moveCursor(QTextCursor::Start);
    return true;
}

bool EditBox::rightClick()
{
    if (!m_brief || !isEditable() || !form().forms().isRegistered(formNames::brieven))
        return Control::rightClick();
    if (!setFocus())
        return true;
    if (const QString letter = form().forms().run(formNames::brieven).text(); !letter.trimmed().isEmpty())
        setValue(letter);
    return true;
}

} // namespace orbelin
