#pragma once

#include "platform/files/file_error.h"
#include "platform/values/value.h"

#include <QHash>

#include <vector>

namespace orbelin {

/// Makes an `.xls` workbook (BIFF8). Numbers, dates and logical values keep their types; a text is never taken for a
/// formula. Rows that a sheet cannot hold go on in a further sheet.
class Workbook {
public:
    struct Cell {
        /// The empty text and the empty date leave the cell empty.
        Value value;
        /// How a number is shown; -1 for as many decimals as it has.
        int decimals = -1;
        bool bold = false;
        bool alignRight = false;
    };
    using Row = std::vector<Cell>;

    static constexpr int rowsPerSheet = 65536;
    static constexpr int mostColumns = 256;

    /// Widths are characters. Without them the columns are as wide as their content needs.
    void startSheet(std::vector<double> widths = {});
    /// Throws `FileError` for more than `mostColumns` cells.
    void addRow(const Row& row);
    /// A row that comes again at the top of each further sheet.
    void addHeading(const Row& row);

    /// The content of the file.
    QByteArray bytes() const;

private:
    struct Sheet {
        std::vector<double> widths;
        bool fitsContent = false;
        int rows = 0;
        int columns = 0;
        QByteArray cells;
    };
    struct Look {
        int format;
        bool bold;
        bool alignRight;

        bool operator==(const Look&) const = default;
    };

    void addCell(Sheet& sheet, int column, const Cell& cell);
    int lookOf(const Cell& cell);
    int textNumber(const QString& text);
    QByteArray styleRecords() const;
    QByteArray textRecords() const;
    static QByteArray sheetRecords(const Sheet& sheet, bool selected);

    std::vector<Sheet> m_sheets;
    std::vector<Row> m_headings;
    std::vector<Look> m_looks;
    QStringList m_formats;
    QStringList m_texts;
    QHash<QString, int> m_textNumbers;
    int m_textCells = 0;
};

} // namespace orbelin
