#include "devices/forms/tablet_chooser.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace orbelin {

namespace {

/// Each word with a capital, the rest of it in small letters.
QString capitalised(const QString& text)
{
    QStringList words = text.trimmed().split(' ');
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(' ');
}

/// The word in pieces that each fit the width; a word that fits is one piece.
QStringList piecesOf(const QString& word, const QFontMetrics& metrics, int width)
{
    QStringList pieces{QString()};
    for (const QChar character : word) {
        if (!pieces.last().isEmpty() && metrics.horizontalAdvance(pieces.last() + character) > width)
            pieces.append(QString());
        pieces.last() += character;
    }
    return pieces;
}

/// The caption broken between its words into lines that fit the width, as a button's caption that is too long for
/// one line; a word longer than the button is broken where the line is full, rather than cut off by its edge.
QString wrapped(const QString& caption, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& word : caption.split(' ')) {
        const QStringList pieces = piecesOf(word, metrics, width);
        const bool fits = !lines.isEmpty() && (lines.last().trimmed().isEmpty() ||
                                               metrics.horizontalAdvance(lines.last() + ' ' + word) <= width);
        if (fits)
            lines.last() += ' ' + pieces.first();
        else
            lines.append(pieces.first());
        lines.append(pieces.mid(1));
    }
    return lines.join('\n');
}

/// A label that acts when it is touched, and looks dimmed while it may not.
class CommandLabel : public QLabel {
public:
    CommandLabel(const QString& text, QWidget* parent, std::function<void()> action)
        : QLabel(text, parent), m_action(std::move(action))
    {
        setAlignment(Qt::AlignCenter);
        QFont font = this->font();
        font.setBold(true);
        font.setPointSize(14);
        setFont(font);
        setAutoFillBackground(false);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (isEnabled() && rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }

private:
    std::function<void()> m_action;
};

} // namespace

// A small title bar.
KivTouchScreenIpad::KivTouchScreenIpad(Context& ctx) : TouchChooser(ctx, Qt::Tool)
{
    // The buttons stand where their places say within the form itself, and the band runs along its very bottom.
    layout()->setContentsMargins(0, 0, 0, 0);
}

void KivTouchScreenIpad::addbutton(const QString& caption, const QString& code, const QString& picture,
                                   bool hideCaption)
{
    tButtons.append({" " + capitalised(caption), code, picture, hideCaption ? "1" : ""});
}

QList<QToolButton*> KivTouchScreenIpad::pageButtons() const
{
    return pageButtonsAs<QToolButton>();
}

void KivTouchScreenIpad::layOut(const QString&, bool)
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screenArea.isValid() ? screenArea
                       : screen             ? screen->availableGeometry()
                                            : QRect(0, 0, 1024, 768);
    // The form around the buttons, its margins and its frame included, fits the screen.
    m_canvas->setFixedSize(formsize);
    adjustSize();
    QSize around = frameGeometry().size() - formsize;
    // Until the window is shown its title bar and borders are not known: room is kept for them.
    if (frameGeometry().height() == geometry().height())
        around += QSize(8, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8);
    const QSize size = formsize.boundedTo(area.size() - around);
    const int width = buttonSize().width();
    const int height = buttonSize().height();
    buttonColumns = std::max(1, size.width() / (width + spacing));
    buttonRows = std::max(1, size.height() / (height + spacing) - 1);
    m_canvas->setFixedSize(size);
    adjustSize();
    QRect place(QPoint(), this->size());
    place.moveCenter(area.center());
    move(place.topLeft());

    // The band of the command keys fills the row below the last row of buttons.
    const int top = spacing + buttonRows * (height + spacing);
    m_band = new QWidget(m_canvas);
    m_band->setObjectName("commandband");
    m_band->setGeometry(0, top, size.width(), size.height() - top);
    m_band->setAutoFillBackground(true);
    QPalette palette = m_band->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    // A page key that cannot turn further is dimmed on the band.
    QColor dimmed = palette.color(QPalette::HighlightedText);
    dimmed.setAlpha(90);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    m_band->setPalette(palette);
    // The keys take the band's whole height, their labels in its middle; the leave key is wide enough for its text.
    const int bandHeight = m_band->height();
    buttonexit = new CommandLabel("Vorig scherm", m_band, [this] { choose({}); });
    buttonexit->setObjectName("buttonexit");
    const int keyWidth = std::max(width, buttonexit->fontMetrics().horizontalAdvance(buttonexit->text()) + 32);
    buttonexit->setGeometry(spacing, 0, keyWidth, bandHeight);
    buttonvorige = new CommandLabel("<<", m_band, [this] { turn(-1); });
    buttonvorige->setObjectName("buttonvorige");
    buttonvorige->setGeometry(size.width() - 2 * (width + spacing), 0, width, bandHeight);
    buttonvolgende = new CommandLabel(">>", m_band, [this] { turn(1); });
    buttonvolgende->setObjectName("buttonvolgende");
    buttonvolgende->setGeometry(size.width() - (width + spacing), 0, width, bandHeight);
    m_band->show();
}

QAbstractButton* KivTouchScreenIpad::makeButton(const QStringList& entry, int row, int column)
{
    const QSize size = buttonSize();
    auto* button = new QToolButton(m_canvas);
    QFont font = button->font();
    font.setPointSize(12);
    button->setFont(font);
    button->setText(entry[3].isEmpty() ? wrapped(entry[0], button->fontMetrics(), size.width() - 12) : QString());
    button->setGeometry(spacing + column * (size.width() + spacing), spacing + row * (size.height() + spacing),
                        size.width(), size.height());
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (const QIcon picture(entry[2]); !entry[2].isEmpty() && !picture.isNull()) {
        // The picture stands above the caption and takes what the caption leaves of the button.
        const bool captioned = entry[3].isEmpty();
        button->setIcon(picture);
        button->setToolButtonStyle(captioned ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        const int lines = static_cast<int>(button->text().count(u'\n')) + 1;
        const int textRoom = captioned ? lines * button->fontMetrics().height() + 16 : 16;
        button->setIconSize(QSize(size.width() - 16, std::max(8, size.height() - textRoom)));
    }
    button->show();
    return button;
}

} // namespace orbelin
