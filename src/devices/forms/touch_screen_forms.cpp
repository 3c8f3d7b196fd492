/*
 * Builds two touch windows from large buttons placed by coordinates on a canvas: a paged chooser
 * and an on-screen keyboard. The chooser supplies the layout and the buttons, while its base class
 * does the paging and the choosing. The keyboard lays out its keys in `initvar` from a grid
 * computed out of its arguments; each key then goes through `press`, which edits the typed text
 * and shows it behind the prompt until "\Ok" hands it back. Both use the same helpers to make a
 * key and to centre the window.
 */
#include "devices/forms/touch_screen_forms.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/translation.h"
#include "ui/builder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

namespace orbelin {

namespace {

/// A push button whose caption wraps onto more lines, as long captions on large touch keys need.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The style draws the key with an empty caption, and the text is then painted over it with
    // word wrap, which the style's own button text does not do.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // Text painted outside the style is not dimmed by itself, so a disabled page key needs its
        // colour chosen here.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

QPushButton* bigButton(QWidget* parent, const QString& text, int points, QRect place)
{
    auto* button = new WrappingButton(text, parent);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(points);
    // A caption wraps between its words; a word that is wider than the key gets a smaller letter.
    QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // Measures the widest single word, not the whole caption, because the rest can wrap.
    const auto widest = [&words](const QFont& in) {
        int width = 0;
        for (const QString& word : words)
            width = std::max(width, QFontMetrics(in).horizontalAdvance(word));
        return width;
    };
    // The same 6 pixels on either side that `paintEvent` leaves free; the two must change
    // together.
    constexpr int margins = 12;
    // A key 60 wide leaves 48 for its widest word. The letter shrinks a point at a time and stops
    // at 7, even if the word is still too wide.
    while (font.pointSize() > 7 && widest(font) > place.width() - margins)
        font.setPointSize(font.pointSize() - 1);
    button->setFont(font);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    // A child added to a window that is already visible stays hidden until it is shown, as happens
    // to the buttons of a page just turned to.
    button->show();
    return button;
}

QRect availableScreen(const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

/// The canvas takes the size that the layout computed, and the form around it is centred on the screen.
void centre(QWidget* form, QWidget* canvas, QSize size, const QRect& screen)
{
    // The canvas gets its size first, since `adjustSize` derives the form's size from it, and the
    // centring needs that size.
    canvas->setFixedSize(size);
    form->adjustSize();
    QRect place(QPoint(), form->size());
    place.moveCenter(screen.center());
    form->move(place.topLeft());
}

} // namespace

KivTouchScreen::KivTouchScreen(Context& ctx) : TouchChooser(ctx) {}

void KivTouchScreen::addbutton(const QString& caption, const QString& code)
{
    // The order counts: the base class reads the code at index 1, and `makeButton` the caption at
    // index 0.
    tButtons.append({caption, code});
}

QList<QPushButton*> KivTouchScreen::pageButtons() const
{
    return pageButtonsAs<QPushButton>();
}

void KivTouchScreen::layOut(const QString& caption, bool hideLabel)
{
    const int width = buttonSize().width();
    const int height = buttonSize().height();
    // The height kept free above the buttons. It depends on the caption alone: with `hideLabel`
    // the room stays and only the label is left out.
    m_band = caption.isEmpty() ? 0 : 30 + spacing;
    const QRect screen = screenArea.isValid() ? screenArea : availableScreen(this);
    const int usableWidth = static_cast<int>(screen.width() * 0.9);
    const int usableHeight = static_cast<int>(screen.height() * 0.75);
    // A screen 1024 wide has 921 usable pixels; buttons that take 152 with their spacing then give
    // 921 / 152 = 6 columns. A button wider than the screen still gets one column.
    buttonColumns = std::max(1, usableWidth / (width + spacing));
    // The row taken off is the one for the command keys, which the canvas height below adds again.
    buttonRows = std::max(1, usableHeight / (height + spacing + m_band) - 1);
    centre(this, m_canvas,
           QSize(spacing + buttonColumns * (width + spacing), m_band + spacing + (buttonRows + 1) * (height + spacing)),
           screen);
    if (!hideLabel && !caption.isEmpty()) {
        m_caption = new QLabel(caption, m_canvas);
        QFont font = m_caption->font();
        font.setBold(true);
        font.setPointSize(18);
        m_caption->setFont(font);
        m_caption->move(spacing, spacing);
        m_caption->adjustSize();
    }
    const int top = m_band + spacing + buttonRows * (height + spacing);
    // Counts the columns from 1, unlike `makeButton`, which counts them from 0.
    const auto column = [&](int c) { return QRect(spacing + (c - 1) * (width + spacing), top, width, height); };
    buttonexit =
        bigButton(m_canvas, Kt(ctx.appl.taal, "Vorig scherm", "Ecran précédent", "Previous screen", "Vorig scherm"), 12,
                  column(1));
    buttonexit->setObjectName("buttonexit");
    buttonvorige = bigButton(m_canvas, "<", 14, column(std::max(1, buttonColumns - 1)));
    buttonvorige->setObjectName("buttonvorige");
    buttonvolgende = bigButton(m_canvas, ">", 14, column(buttonColumns));
    buttonvolgende->setObjectName("buttonvolgende");
    QObject::connect(buttonexit, &QPushButton::clicked, this, [this] { choose({}); });
    QObject::connect(buttonvorige, &QPushButton::clicked, this, [this] { turn(-1); });
    QObject::connect(buttonvolgende, &QPushButton::clicked, this, [this] { turn(1); });
}

// Uses the same steps and the same band as `layOut`, so that the last row of choices ends just
// above the command keys.
QAbstractButton* KivTouchScreen::makeButton(const QStringList& entry, int row, int column)
{
    const QSize size = buttonSize();
    return bigButton(m_canvas, entry[0], 10,
                     QRect(spacing + column * (size.width() + spacing),
                           m_band + spacing + row * (size.height() + spacing), size.width(), size.height()));
}

// Gives each character a cell of its own, then adds the four commands. Their backslash and longer
// text keep them apart from the characters, which are one long.
KeyboardGrid keyboardGrid(QString keys)
{
    if (keys.isEmpty())
        keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 ";
    KeyboardGrid grid;
    for (const QChar key : keys)
        grid.cells << QString(key);
    grid.cells << "\\Space"
               << "\\Back"
               << "\\Clear"
               << "\\Ok";
    // Makes the grid wider than it is high. The default keys are 38 characters, with the commands
    // 42 cells: the root is 6.48, times 4 / 3 is 8.64, so 9 columns.
    grid.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(grid.cells.size())) * 4.0 / 3.0));
    return grid;
}

KivKeyboardForm::KivKeyboardForm(Context& ctx)
    : KivForm(ctx, {.caption = "Keyboard", .modal = true, .permissions = false, .closeBox = false}),
      m_canvas(new QWidget), m_input(new QLineEdit(m_canvas))
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_input->setObjectName("txtInput");
    m_input->setEnabled(false);
    // Shown, not typed in: it reads as plainly as the keys, not in the grey of a disabled box.
    QFont font = m_input->font();
    font.setBold(true);
    font.setPointSize(14);
    m_input->setFont(font);
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Base));
    m_input->setPalette(palette);
    setContent(Column{m_canvas});
}

bool KivKeyboardForm::initvar()
{
    const QString prompt = parameters().text(4).trimmed();
    // For display only: a prompt "Naam" shows as "Naam : " before the typed text, but is not part
    // of what the form hands back.
    input_text = prompt.isEmpty() ? QString() : prompt + " : ";
    tButtons = keyboardGrid(parameters().text(1));
    // A missing size, one that is not a number and one of zero or less all give the fallback.
    const auto size = [&](int position, int fallback) {
        const Value value = parameters().at(position);
        return value.type() == ValueType::Number && value.number().toInt() > 0
                   ? static_cast<int>(value.number().toInt())
                   : fallback;
    };
    const int width = size(2, 60);
    const int height = size(3, 60);
    for (int cell = 0; cell < tButtons.cells.size(); ++cell) {
        const QString code = tButtons.cells[cell];
        // A blank gets no key but keeps its cell, so it leaves a gap. In the default grid the
        // blank after Z is cell 26, at row 2, column 8, and the digits start on the next row.
        if (code.trimmed().isEmpty())
            continue;
        const int row = cell / tButtons.columns;
        const int column = cell % tButtons.columns;
        // The backslash is left off the caption only; the tag and the click keep the full code,
        // which `press` compares.
        QPushButton* button = bigButton(m_canvas, code.startsWith('\\') ? code.mid(1) : code, 14,
                                        QRect(spacing + column * (width + spacing),
                                              spacing + inputMargin + row * (height + spacing), width, height));
        button->setProperty("Tag", code);
        // Numbered by cell, blanks included: in the default grid Z is "key26" and 0 is "key28".
        button->setObjectName("key" + QString::number(cell + 1));
        QObject::connect(button, &QPushButton::clicked, this, [this, code] { press(code); });
    }
    const QSize formSize(spacing + tButtons.columns * (width + spacing),
                         spacing + inputMargin + tButtons.rows() * (height + spacing));
    // Ends level with the last column of keys, and 8 pixels short of the margin so that it does
    // not touch the first row.
    m_input->setGeometry(spacing, spacing, tButtons.columns * (width + spacing) - spacing, inputMargin - 8);
    m_input->setText(input_text);
    centre(this, m_canvas, formSize, availableScreen(this));
    return true;
}

// Looks for the full code, such as "\Ok", not the caption. A character given twice yields the
// first key found, and a code without a key, as a blank is, yields null.
QPushButton* KivKeyboardForm::key(const QString& code) const
{
    for (QPushButton* button : m_canvas->findChildren<QPushButton*>())
        if (button->property("Tag").toString() == code)
            return button;
    return nullptr;
}

// Commands edit or finish the text; any other code is the character to add. "\Back" on an empty
// text changes nothing.
void KivKeyboardForm::press(const QString& code)
{
    if (code == "\\Space")
        m_typed += ' ';
    else if (code == "\\Back")
        m_typed.chop(1);
    else if (code == "\\Clear")
        m_typed.clear();
    else if (code == "\\Ok") {
        // Hands back the typed text without the prompt and returns at once, so the input line is
        // not rewritten after the form has been accepted.
        accept(m_typed);
        return;
    } else
        m_typed += code;
    m_input->setText(input_text + m_typed);
}

} // namespace orbelin
