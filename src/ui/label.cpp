/*
 * Puts a caption on a form through a QLabel subclass that draws the access key itself. After
 * construction the caption changes through setCaption(), which works out anew whether there is a
 * letter to underline. prepare() settles the translated caption, while reload() takes it again
 * from a source or repaints it for the state of its subject. A Led is such a label whose reload()
 * picks a colour from its bound value instead.
 */
#include "ui/label.h"

#include "core/context.h"
#include "core/sysvar.h"
#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QPainter>
#include <QStyle>

namespace orbelin {

namespace {

/// A label that is underlined while the mouse is over it, when it has the hand as its pointer. A caption with an access
/// key shows its letter underlined while the key can reach its control; the key itself is the form's
/// (KivForm::pressAccessKey), so the label claims no shortcut that would compete with the menu bar's.
class LabelWidget : public QLabel {
public:
    void showAccessKey(bool shown)
    {
        if (std::exchange(m_showsAccessKey, shown) != shown)
            update();
    }
    bool showsAccessKey() const { return m_showsAccessKey; }
    // Asked at each paint that shows an access key, so a change in the control shows only after a
    // repaint; without a function the key counts as reachable.
    std::function<bool()> reachable;

protected:
    bool event(QEvent* event) override
    {
        const bool crossing = event->type() == QEvent::Enter || event->type() == QEvent::Leave;
        if (crossing && cursor().shape() == Qt::PointingHandCursor) {
            QFont underlined = font();
            underlined.setUnderline(event->type() == QEvent::Enter);
            setFont(underlined);
        }
        return QLabel::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The drawing below passes no flag for wrapping, so a wrapped caption is left to QLabel.
        if (!m_showsAccessKey || wordWrap())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        // Both mnemonic flags take the "&" out of the drawn text, so the caption does not shift
        // when the underline comes or goes.
        const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) |
                          (!reachable || reachable() ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(), foregroundRole());
    }

private:
    bool m_showsAccessKey = false;
};

void setBold(QWidget& widget, bool bold)
{
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

} // namespace

Label::Label(KivForm& form, const QString& caption) : Fluent(form), m_label(new LabelWidget), m_definedCaption(caption)
{
    // Plain text keeps a caption with angle brackets from being read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(caption);
    setWidget(m_label);
}

Label& Label::captionFrom(std::function<QString()> caption)
{
    m_captionSource = std::move(caption);
    return *this;
}

Label& Label::shownWith(std::vector<Control*> subjects)
{
    m_subjects = std::move(subjects);
    return *this;
}

Label& Label::bold()
{
    setBold(*m_label, true);
    return *this;
}

Label& Label::alignRight()
{
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return *this;
}

Label& Label::color(QColor color)
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, color);
    m_label->setPalette(palette);
    return *this;
}

Label& Label::wordWrap()
{
    m_label->setWordWrap(true);
    return *this;
}

Label& Label::enablehyperlink(Action click)
{
    m_click = std::move(click);
    m_label->setCursor(Qt::PointingHandCursor);
    return color(colorOfNumber(context().sysvar.hyperlink_forecolor));
}

Label& Label::belongsTo(Control& subject)
{
    m_subject = &subject;
    // The cast holds because the constructor makes m_label a LabelWidget. The subject is kept as a
    // bare pointer, so it must outlive its use here.
    static_cast<LabelWidget*>(m_label)->reachable = [this] { return underlinesAccessKey(); };
    showAccessKey();
    return *this;
}

QChar Label::accessKey() const
{
    return m_subject ? accessKeyOf(m_label->text()) : QChar();
}

void Label::setCaption(const QString& caption)
{
    m_label->setText(caption);
    showAccessKey();
}

void Label::showAccessKey()
{
    static_cast<LabelWidget*>(m_label)->showAccessKey(!accessKey().isNull());
}

QString Label::shownText() const
{
    return static_cast<const LabelWidget*>(m_label)->showsAccessKey() ? plainCaption(m_label->text()) : m_label->text();
}

QString Label::suggestedName() const
{
    return "LBL_" + nameFromCaption(m_definedCaption);
}

bool Label::stretches(Qt::Orientation direction) const
{
    return direction == Qt::Horizontal && m_label->wordWrap();
}

void Label::prepare()
{
    // Only a caption that is still the defined one is translated; one that was set before this
    // point stays.
    if (m_label->text() == m_definedCaption)
        setCaption(translatedCaption(form(), m_definedCaption, path()));
    Control::prepare();
    // A caption that is only the label's own name, as translated or stored, is one that nobody gave it.
    const QString& name = options().name;
    // With the name "LBL_TOTAL", a caption " lbl_total " is emptied too. The test comes after
    // Control::prepare() so that it sees the caption as that call leaves it.
    if (!name.isEmpty() && m_label->text().trimmed().compare(name, Qt::CaseInsensitive) == 0)
        setCaption({});
}

void Label::showLook(bool themed)
{
    drawOpaque(!themed);
}

void Label::reload()
{
    // A caption source wins over a caption set by hand, which lasts until the next reload.
    if (m_captionSource)
        setCaption(m_captionSource());
    else if (m_subject)
        m_label->update(); // whether the letter is underlined follows whether its control can take the focus
}

bool Label::underlinesAccessKey() const
{
    // accessKey() is null without a subject, so the first test must come before m_subject is used.
    return !accessKey().isNull() && m_subject->canFocus();
}

bool Label::shownByRule() const
{
    // An unset showonlyif does not hide the label. The label's own rules come first: a visible
    // subject cannot bring back a label that they hide.
    if (!options().uservisible || (options().showonlyif && !options().showonlyif()))
        return false;
    return m_subjects.empty() || std::ranges::any_of(m_subjects, &Control::isShownItself);
}

bool Label::mousePress(QWidget&, QPoint)
{
    if (!m_click)
        return false;
    m_click();
    return true;
}

bool Label::rightClick()
{
    return rightClickCaption(m_definedCaption, m_label->text(), [this](const QString& text) { setCaption(text); });
}

QMap<QString, Value> Label::properties() const
{
    auto all = Control::properties();
    // The colour travels as one number with red in the lowest byte: pure red is 255, pure blue
    // 16711680. applyProperty() reads it back the same way.
    all.insert({{"CAPTION", m_label->text()},
                {"FONTBOLD", m_label->font().bold()},
                {"FORECOLOR", numberOfColor(m_label->palette().color(QPalette::WindowText))}});
    return all;
}

void Label::applyProperty(const QString& name, const Value& value)
{
    if (name == "CAPTION")
        setCaption(value.text());
    else if (name == "FONTBOLD")
        setBold(*m_label, value.logical());
    else if (name == "FORECOLOR")
        color(colorOfNumber(static_cast<int>(value.number().toInt())));
    else
        Control::applyProperty(name, value);
}

Led::Led(KivForm& form, const QString& caption, Binding binding, Type type) : Label(form, caption), m_type(type)
{
    bind(std::move(binding));
    setBold(*qlabel(), type != Quiet);
}

void Led::reload()
{
    const QColor green(0, 119, 0);
    const QColor alarm = m_type == Quiet ? QColor(Qt::black) : QColor(130, 0, 0);
    const bool on = !value().isEmpty();
    // The comparison swaps the colours for RedWhenOn: on gives true != true, so alarm, and off
    // gives green. For the other types on is green, and off is dark red, or black for Quiet.
    color(on != (m_type == RedWhenOn) ? green : alarm);
}

} // namespace orbelin
