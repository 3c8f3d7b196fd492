#pragma once

#include "platform/files/file_error.h"
#include "platform/values/value.h"

#include <QHash>

#include <array>
#include <optional>

#include <vector>

namespace orbelin {

/// Makes an `.xls` workbook (BIFF8). Numbers, dates and logical values keep their types; a text is never taken for a
/// formula. Rows that a sheet cannot hold go on in a further sheet.
class Workbook {
public:
    struct Cell {
        /// The empty text and the empty date leave the cell empty, unless it has a fill or a format of its own.
        Value value;
        /// How a number is shown; -1 for as many decimals as it has.
        int decimals = -1;
        bool bold = false;
        bool alignRight = false;
        /// A format of the spreadsheet's own notation, such as "###,###,##0.00", or "@" for text; it goes before
        /// `decimals`.
        QString format;
        /// The fill as 0xRRGGBB; none when empty.
        std::optional<quint32> fill;
        /// Centred, across its merged range when it starts one.
        bool centred = false;
    };
    using Row = std::vector<Cell>;
    enum class Orientation { Default, Portrait, Landscape };

    static constexpr int rowsPerSheet = 65536;
    static constexpr int mostColumns = 256;
    /// Distinct fill colours that a workbook can hold.
    static constexpr int mostColours = 56;

    /// Widths are characters. Without them the columns are as wide as their content needs.
    void startSheet(std::vector<double> widths = {});
    /// Throws `FileError` for more than `mostColumns` cells, or for more than `mostColours` fills in the workbook.
    void addRow(const Row& row);
    /// A row that comes again at the top of each further sheet.
    void addHeading(const Row& row);

    /// The font of every cell, in points; Arial 10 unless set. Throws `FileError` for an empty name, one longer than
    /// 255 characters, or a size outside 1 to 409 points.
    void setFont(const QString& name, double points);
    /// How the current sheet, and those that go on from it, print.
    void setOrientation(Orientation orientation);
    /// The page margins of the current sheet, and of those that go on from it, in inches. Throws `FileError` for a
    /// margin below 0 or of 100 inches or more.
    void setMargins(double left, double right, double top, double bottom);
    /// The name of the current sheet on its tab; sheets without one are "Blad" and their number, passing names that
    /// are taken. Throws `FileError` for an empty name, one of more than 31 characters or one with : \ / ? * [ ].
    void setSheetName(const QString& name);
    /// Joins cells of the current sheet into one, rows and columns counted from 0 and both ends included. Throws
    /// `FileError` for a range that is turned round, lies outside a sheet or overlaps one already joined.
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn);

    /// The content of the file.
    QByteArray bytes() const;

private:
    struct Range {
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    struct Sheet {
        std::vector<double> widths;
        bool fitsContent = false;
        Orientation orientation = Orientation::Default;
        /// Left, right, top and bottom, in inches; none for the program's own.
        std::optional<std::array<double, 4>> margins;
        QString name;
        int rows = 0;
        int columns = 0;
        QByteArray cells;
        std::vector<Range> merged;
    };
    struct Look {
        int format;
        bool bold;
        bool alignRight;
        bool centred = false;
        /// A place in the palette; 0 for no fill.
        int fill = 0;

        bool operator==(const Look&) const = default;
    };

    void addCell(Sheet& sheet, int column, const Cell& cell);
    int lookOf(const Cell& cell);
    int textNumber(const QString& text);
    int colourOf(quint32 rgb);
    QByteArray styleRecords() const;
    QByteArray paletteRecord() const;
    QByteArray textRecords() const;
    static QByteArray sheetRecords(const Sheet& sheet, bool selected);

    std::vector<Sheet> m_sheets;
    std::vector<Row> m_headings;
    std::vector<Look> m_looks;
    QStringList m_formats;
    std::vector<quint32> m_colours;
    QString m_fontName = "Arial";
    int m_fontTwips = 200;
    QStringList m_texts;
    QHash<QString, int> m_textNumbers;
    int m_textCells = 0;
};

} // namespace orbelin
