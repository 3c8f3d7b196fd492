#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;

namespace orbelin {

/// Gives the whole application its style, font, colours, icon theme and Dutch standard texts. Further calls do nothing.
void applyLook();
/// With the themes on, the controls draw themselves in the themed look (the house style's Fusion and colours); with
/// them off, in the toolkit's plain classic style and its grey. The look changes at once, and every later
/// `applyLook` keeps to it.
void useThemes(bool on);
/// Whether the application draws in the themed look now.
bool themesOn();

/// The house font at a smaller size, for dense tables of facts.
QFont smallFont();

/// From the icon theme: "document-save", "edit-find".
QIcon themeIcon(const QString& name);

/// The width of that many digits, or of that many letters of ordinary text in capitals.
int digitsWidth(const QWidget& widget, int characters);
int lettersWidth(const QWidget& widget, int characters);
/// The width of text in capitals that fills its field, without the blanks and narrow letters that the width of
/// letters counts on.
int capitalsWidth(const QWidget& widget, int characters);
/// The width of a window whose title bar shows the whole caption beside its icon and buttons.
int titleWidth(const QWidget& window, const QString& caption);

/// Settings and stored properties keep a colour as the number 0xBBGGRR.
QColor colorOfNumber(int number);
int numberOfColor(QColor color);

/// Distances in pixels.
namespace spacing {
constexpr int margin = 8;
constexpr int betweenLines = 3;
constexpr int inRow = 6;
constexpr int betweenBlocks = 8;
constexpr int inputHeight = 22;
} // namespace spacing

} // namespace orbelin
