#pragma once

#include <QColor>
#include <QMap>
#include <QMarginsF>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

/// A layout says what is printed where; docs/reports.md describes its file. Lengths are millimetres.
namespace orbelin::report {

inline constexpr double millimetresPerPoint = 25.4 / 72;

/// `Auto` puts numbers right and everything else left.
enum class Align { Auto, Left, Centre, Right };

struct Style {
    QString font = "Liberation Sans";
    double size = 9; ///< points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Align align = Align::Auto;
    /// Of text, lines and a box's border.
    QColor color = Qt::black;
    /// Of a box; none when invalid.
    QColor fill;
    /// The thickness of a line or border; a box with 0 has no border.
    double pen = 0.2;

    double lineHeight() const { return size * 1.2 * millimetresPerPoint; }
    bool operator==(const Style&) const = default;
};

/// A text with `{expression}` in it, by language letter.
struct Text {
    QMap<QString, QString> byLanguage;

    static Text dutch(const QString& text) { return text.isEmpty() ? Text{} : Text{{{"N", text}}}; }
    /// Dutch when that language has none.
    QString in(const QString& language) const { return byLanguage.value(language, byLanguage.value("N")); }
    bool isEmpty() const { return byLanguage.isEmpty(); }
    bool operator==(const Text&) const = default;
};

enum class ItemKind { Label, Field, Line, Box, Image, Barcode };

struct Item {
    ItemKind kind = ItemKind::Label;
    /// From the band's top left corner. A line runs from the top left to the bottom right corner.
    QRectF rect;
    Style style;
    /// A label's text; an image's file name.
    Text text;
    /// The expression of a field or barcode.
    QString value;
    QString picture;
    /// An expression.
    QString decimals;
    bool blankZero = false;
    /// Wraps the text and grows downwards, pushing down what lies below it.
    bool stretch = false;
    /// A condition.
    QString when;
    /// The table of `Data` for each of whose rows the item is repeated downwards.
    QString over;
    /// For a heading: the expression whose type decides an `Auto` alignment.
    QString alignLike;
    /// Where the file has it, for messages.
    QString place;
};

/// In the order in which they come on a page.
enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

/// A strip over the width of the page. A layout may have several of a kind; they follow each other.
struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    /// For a group's header or footer: which group, counted from 1.
    int group = 0;
    double height = 5;
    QString when;
    /// A title is followed by a new page; any other band starts one.
    bool newPage = false;
    /// A group header comes again on each page of its group.
    bool repeat = false;
    /// A group header keeps the rows of its group on one page when a page can hold them.
    bool together = false;
    /// The summary sinks to the foot of its page from this band on.
    bool atBottom = false;
    std::vector<Item> items;
    QString place;
};

/// Detail bands fill a sheet of labels, from left to right.
struct LabelSheet {
    int columns = 1;
    QSizeF size;
    QSizeF gap{0, 0};
};

struct Layout {
    QString name;
    QSizeF paper{210, 297};
    QMarginsF margins{15, 12, 15, 12};
    /// What items start from.
    Style style;
    /// As the file has them, for the layouts that extend this one.
    QVariantMap namedStyles;
    std::optional<LabelSheet> labels;
    /// Expressions under a name that other expressions can use.
    QMap<QString, QString> definitions;
    /// A new group starts when its expression changes; the outermost comes first.
    QStringList groups;
    std::vector<Band> bands;

    /// Between the margins, or of one label.
    double bandWidth() const
    {
        return labels ? labels->size.width() : paper.width() - margins.left() - margins.right();
    }
};

} // namespace orbelin::report
