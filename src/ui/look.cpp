#include "ui/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <memory>

namespace orbelin {

namespace {

/// The themed look is Fusion, with pages in the colour of their window and titled groups that take little room; the
/// plain look, with the themes off, is the toolkit's classic style, which draws its buttons and boxes in the room that
/// Fusion gives them, so that a form lays out alike in either.
class HouseStyle : public QProxyStyle {
public:
    explicit HouseStyle(bool themed)
        : QProxyStyle(themed ? QStringLiteral("Fusion") : QStringLiteral("Windows")), m_themed(themed)
    {
        if (!themed)
            m_roomOf = std::make_unique<HouseStyle>(true);
    }

    bool themed() const { return m_themed; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText:
        case SH_DialogButtonLayout: // the affirmative button first
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    // The items of lists and drop-downs get room to breathe, as the cells of a grid have.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin)
            return 3;
        // A header's caption starts where the texts of its column do.
        if (metric == PM_HeaderMargin)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        switch (type) {
        case CT_ItemViewItem:
            return QProxyStyle::sizeFromContents(type, option, size, widget).grownBy({0, 2, 0, 2});
        case CT_LineEdit:
            // The box measured its contents with the plain look's thicker frame.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && m_roomOf) {
                QStyleOptionFrame themed = *frame;
                if (themed.lineWidth > 0)
                    themed.lineWidth = m_roomOf->pixelMetric(PM_DefaultFrameWidth, option, widget);
                return m_roomOf->sizeFromContents(type, &themed, size, widget);
            }
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        case CT_PushButton:
        case CT_ComboBox:
        case CT_SpinBox:
        case CT_CheckBox:
        case CT_RadioButton:
            if (m_roomOf)
                return m_roomOf->sizeFromContents(type, option, size, widget);
            [[fallthrough]];
        default:
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox || !m_themed)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(0xcf, 0xd4, 0xda));
        const int belowTitle = option->fontMetrics.height() + 2;
        const QRect frame = widget ? widget->rect().adjusted(0, belowTitle, 0, 0) : option->rect;
        painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
    }

private:
    bool m_themed;
    /// The themed look, whose room the plain look's controls take.
    std::unique_ptr<HouseStyle> m_roomOf;
};

/// Whether the program draws in the themed look; the session's start may switch the themes off.
bool& themesWanted()
{
    static bool wanted = true;
    return wanted;
}

const HouseStyle* houseStyle()
{
    return dynamic_cast<const HouseStyle*>(QApplication::style());
}

QPalette housePalette()
{
    const QColor window(0xee, 0xf0, 0xf3);
    const QColor ink(0x1b, 0x1f, 0x24);
    QPalette palette(QColor(0xe9, 0xec, 0xef), window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf7, 0xfa));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6a, 0xb0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ink);
        palette.setColor(QPalette::Disabled, role, QColor(0x8a, 0x90, 0x98));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf1, 0xf3, 0xf5));
    return palette;
}

void useDutchStandardTexts()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_nl", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void setStyle(bool themed)
{
    auto* style = new HouseStyle(themed);
    QApplication::setStyle(style);
    QApplication::setPalette(themed ? housePalette() : style->standardPalette());
}

} // namespace

void applyLook()
{
    if (houseStyle())
        return;
    setStyle(themesWanted());
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    QApplication::setFont(font);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
    QIcon::setThemeName("breeze");
    useDutchStandardTexts();
}

void useThemes(bool on)
{
    themesWanted() = on;
    if (const HouseStyle* style = houseStyle(); style && style->themed() != on)
        setStyle(on);
}

bool themesOn()
{
    const HouseStyle* style = houseStyle();
    return style && style->themed();
}

QFont smallFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

QIcon themeIcon(const QString& name)
{
    return QIcon::fromTheme(name);
}

int digitsWidth(const QWidget& widget, int characters)
{
    return widget.fontMetrics().horizontalAdvance(QString(characters, u'0'));
}

int lettersWidth(const QWidget& widget, int characters)
{
    // A short code may be all wide letters; a long text has blanks and narrow ones too.
    const QFontMetrics metrics = widget.fontMetrics();
    const int wide = std::min(characters, 3);
    return wide * metrics.horizontalAdvance(u'M') + (characters - wide) * (metrics.horizontalAdvance(u'0') + 1);
}

int capitalsWidth(const QWidget& widget, int characters)
{
    // Capitals are wider than mixed text: a name in capitals that fills its field needs their average width.
    static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int average = (widget.fontMetrics().horizontalAdvance(alphabet) + alphabet.size() - 1) / alphabet.size();
    return std::max(lettersWidth(widget, characters), characters * average);
}

int titleWidth(const QWidget& window, const QString& caption)
{
    QFont bold = window.font();
    bold.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // The icon, the minimise and close buttons and the room around them each take about a bar's height.
    return QFontMetrics(bold).horizontalAdvance(caption) + 4 * bar;
}

QColor colorOfNumber(int number)
{
    return {number & 0xff, (number >> 8) & 0xff, (number >> 16) & 0xff};
}

int numberOfColor(QColor color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}

} // namespace orbelin
