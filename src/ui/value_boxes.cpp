/*
 * Gives text boxes their special behaviour: stepping a number within limits, following a link,
 * showing a value that cannot be edited, and looking up the description of a code. The classes
 * build on the text box and pass on to it the keys, checks and refreshes that they do not settle
 * themselves. The spinner remembers its last spun number, so that its check can tell it from a
 * typed one. The description box remembers the code that it last looked up, which decides whether
 * a refresh reads the database.
 */
#include "ui/value_boxes.h"

#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/system/desktop.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QClipboard>

namespace orbelin {

namespace {

/// The first row in the tag's order whose key begins with the value: a text may end within a step of the key.
std::optional<db::Row> firstBeginningWith(db::Database& db, const db::Tag& tag, const Value& value)
{
    if (value.type() != ValueType::Text)
        return db.first(db::Query(tag, {value}));
    // The full steps must match exactly and only the last one may be partial. If the text divides
    // into "AB" and "12", the query takes the rows under "AB" whose next step starts with "12".
    db::Key steps = tag.keyFromText(value.text());
    if (steps.empty() || steps.back().type() != ValueType::Text)
        return db.first(db::Query(tag, steps));
    const QString last = steps.back().text();
    const db::Expr& lastStep = tag.keys[steps.size() - 1].expr;
    steps.pop_back();
    return db.first(db::Query(tag, steps).where(db::startsWith(lastStep, last)));
}

} // namespace

Spinner::Spinner(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    auto* arrows = new QWidget;
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins({});
    column->setSpacing(0);
    for (const int direction : {1, -1}) {
        auto* arrow = static_cast<QToolButton*>(addInputButton({}, {}, [this, direction] { spin(direction); }));
        arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(14, spacing::inputHeight / 2);
        // The arrow leaves the row of input buttons, so that the column can stack the two at half
        // the input height each.
        widget()->layout()->removeWidget(arrow);
        column->addWidget(arrow);
    }
    addBeside(arrows);
}

Spinner& Spinner::range(Decimal low, Decimal high)
{
    m_range = {low, high};
    // An unbound whole number has no field to give it a width, so the widest limit does: range(0,
    // 120) gives the mask "999".
    if (binding().isWholeNumber() && !binding().field())
        mask(QString(std::max(low.abs(), high.abs()).toString(0).size(), u'9'));
    return *this;
}

Spinner& Spinner::spinRange(Decimal low, Decimal high)
{
    m_spinRange = {low, high};
    return *this;
}

Spinner& Spinner::increment(Decimal step)
{
    m_increment = step;
    return *this;
}

void Spinner::spin(int direction)
{
    // With an increment of 5 and an upper limit of 100, spinning up from 98 gives 100. The clamp
    // needs low not to exceed high.
    const Decimal stepped = value().number() + m_increment * direction;
    const auto& limits = m_spinRange ? m_spinRange : m_range;
    setInput(limits ? std::clamp(stepped, limits->first, limits->second) : stepped);
    // Read back from the box rather than taken from the sum, so that validate() compares like with
    // like.
    m_spun = value();
    options().input.run();
}

bool Spinner::keyPress(const KeyStroke& key)
{
    if (key.types('+') || key.isCtrl(Qt::Key_Up))
        spin(1);
    else if (key.isCtrl(Qt::Key_Down))
        spin(-1);
    else
        return TextBox::keyPress(key);
    return true;
}

bool Spinner::validate()
{
    const Decimal number = value().number();
    // With a range of 1 to 10 and a spin range of 1 to 20, a spun 15 passes. The exemption ends as
    // soon as the value differs from the last spun one.
    const bool spun = m_spinRange && m_spun == value();
    const bool outside = !spun && m_range && (number < m_range->first || number > m_range->second);
    // A value that was already outside the range does not hold the user here as long as it is
    // unchanged.
    if (outside && oldValue() != value()) {
        context().prompt.notice(
            QString("Geef een waarde van %1 tot %2 in.").arg(m_range->first.toString(), m_range->second.toString()));
        lineEdit()->selectAll();
        return false;
    }
    return TextBox::validate();
}

HyperlinkBox::HyperlinkBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    addButton("link", "Openen", [this] { follow(); });
}

QString HyperlinkBox::address() const
{
    const QString text = value().text().trimmed();
    // "info@example" becomes "mailto:info@example", while an address with a slash stays as it is,
    // since an "@" may also occur within a web address.
    if (text.contains('@') && !text.contains('/') && !text.startsWith("mailto:", Qt::CaseInsensitive))
        return "mailto:" + text;
    return text.contains('.') ? text : QString();
}

void HyperlinkBox::follow()
{
    const QString target = address();
    if (target.isEmpty())
        return;
    if (const OpenResult result = openAddress(target); result != OpenResult::Opened)
        context().prompt.warn(openFailureText(result, target));
}

bool HyperlinkBox::keyPress(const KeyStroke& key)
{
    if (key.isCtrl(Qt::Key_Return)) {
        follow();
        return true;
    }
    if (!key.types('@'))
        return TextBox::keyPress(key);
    QLineEdit& edit = *lineEdit();
    const QString text = db::withoutTrailingBlanks(edit.text());
    // Only an "@" typed at the end of the text, with nothing selected, makes it a mail address.
    if (!edit.hasSelectedText() && edit.cursorPosition() == text.size() &&
        !text.startsWith("mailto:", Qt::CaseInsensitive)) {
        setInput("mailto:" + text);
        edit.end(false);
    }
    // The "@" itself is still to be typed: "info" has become "mailto:info" with the cursor at its
    // end, and the key then completes "mailto:info@".
    return false;
}

bool HyperlinkBox::doubleClick()
{
    if (isEditable())
        return TextBox::doubleClick();
    follow();
    return true;
}

DisplayBox::DisplayBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    noZoom();
}

void DisplayBox::showLook(bool themed)
{
    drawOpaque(!themed);
}

bool DisplayBox::shownByRule() const
{
    return shownByStatus() && (!options().showonlyif || options().showonlyif());
}

KivDataField::KivDataField(KivForm& form) : Fluent(form, Binding())
{
    readOnly();
}

KivDataField& KivDataField::datasource(const QString& text)
{
    m_datasource = text;
    return *this;
}

KivDataField& KivDataField::datavalue(std::function<Value()> expression)
{
    m_datavalue = std::move(expression);
    return *this;
}

Value KivDataField::setvalue()
{
    // The expression runs before the text is shown, so a datasource that it sets appears in this
    // same call. Its result goes to the caller and not to the box.
    const Value worked = m_datavalue ? m_datavalue() : Value();
    setValue(m_datasource);
    return worked;
}

DescriptionBox::DescriptionBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    upper();
    if (!this->binding().field())
        width(30);
}

DescriptionBox::DescriptionBox(KivForm& form, const db::Tag& mainindex, const db::AnyField& updatefield,
                               std::function<Value()> updatecode)
    : DescriptionBox(form, Binding().like(updatefield))
{
    // Only the addresses are kept, so the index and the field must outlive the box.
    m_mainindex = &mainindex;
    m_updatefield = &updatefield;
    m_updatecode = std::move(updatecode);
}

DescriptionBox& DescriptionBox::posupdatetable(const db::Tag& posupdateindex, std::function<Value()> posupdatecode,
                                               std::function<Value(const db::Row&)> updatecode)
{
    // Takes effect only on a box made with a main index and an update field, and then replaces
    // that box's own updatecode.
    m_posupdateindex = &posupdateindex;
    m_posupdatecode = std::move(posupdatecode);
    m_codeOfPositioned = std::move(updatecode);
    return *this;
}

void DescriptionBox::setactive(bool active)
{
    m_active = active;
    // The refresh is needed because display() shows the text differently once the box is active.
    refresh();
}

void DescriptionBox::reload()
{
    std::optional<Value> code;
    if (m_posupdateindex && m_updatefield) {
        const std::optional<db::Row> positioned =
            firstBeginningWith(context().db, *m_posupdateindex, m_posupdatecode());
        if (!positioned) {
            // Looked up again on the next refresh.
            setValue(Value::empty(m_updatefield->type));
            m_lookedUp.reset();
            return TextBox::reload();
        }
        code = m_codeOfPositioned(*positioned);
    } else if (m_updatecode) {
        code = m_updatecode();
    }
    if (code && *code == m_lookedUp) {
        // The description stays, and the next refresh reads it again, as the row may have changed meanwhile.
        m_lookedUp.reset();
    } else if (code) {
        const db::Key key = code->type() == ValueType::Text ? m_mainindex->keyFromText(code->text()) : db::Key{*code};
        // An empty code is not searched for and clears the description.
        const auto row = code->isEmpty() ? std::nullopt : context().db.find(*m_mainindex, key);
        setValue(row ? row->value(*m_updatefield) : Value::empty(m_updatefield->type));
        // A code without a row is not remembered, so each refresh searches for it again until the
        // row exists. A found code is skipped once: refreshes with the same code read, skip, then
        // read again.
        m_lookedUp = row || code->isEmpty() ? code : std::nullopt;
    }
    TextBox::reload();
}

void DescriptionBox::display(const Value& value)
{
    TextBox::display(value.type() == ValueType::Text && !m_active ? Value(value.text().toUpper()) : value);
}

bool DescriptionBox::doubleClick()
{
    // Copies the value itself, not the upper case that display() may have made of it.
    if (value().type() == ValueType::Text)
        QGuiApplication::clipboard()->setText(value().text());
    return false;
}

} // namespace orbelin
