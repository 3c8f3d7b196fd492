#pragma once

#include "platform/system/desktop.h"
#include "platform/values/value.h"

#include <QChar>
#include <QSet>

#include <functional>
#include <map>
#include <optional>

namespace orbelin {
class Context;
}

/// A spreadsheet made from a few settings: a font, the page, a bold row of column titles and the columns' widths; a
/// subclass fills the rows. It is written as an Excel 97-2003 workbook or as a CSV file, or shown to the user.
namespace orbelin::office {

/// The sheet being built. Rows and columns count from 1, as the spreadsheet numbers them.
class ExcelSheet {
public:
    void setCell(int row, int column, Value value);
    /// The empty text where nothing was written.
    Value cell(int row, int column) const;
    /// Every cell of the row, also those written later.
    void setRowBold(int row, bool bold = true);
    bool isRowBold(int row) const { return m_boldRows.contains(row); }
    void setColumnWidth(int column, double characters);

    int rows() const;
    int columns() const;
    /// Given widths, by column.
    const std::map<int, double>& widths() const { return m_widths; }
    QString name;

private:
    std::map<int, std::map<int, Value>> m_cells;
    std::map<int, double> m_widths;
    QSet<int> m_boldRows;
};

/// One of the named classes that the program offers; nothing in the program makes it now.
class KivExcel {
public:
    explicit KivExcel(Context& ctx);
    virtual ~KivExcel();

    /// Column titles separated by commas; an empty piece is an empty title.
    QString kolom_titels;
    int kolom_titels_rij_nr = 1;
    /// Column widths in characters, separated by commas; a piece that is no number is 0.
    QString kolom_breedtes;
    int font_size = 10;
    /// 1 portrait, 2 landscape.
    int page_orientation = 1;
    /// In points.
    double marge_left = 2, marge_right = 2, marge_top = 2, marge_bottom = 2;
    QString xlsheet_name;
    /// The sheet while it is built.
    std::optional<ExcelSheet> xlsheet;

    /// The PC's decimal sign, which a CSV file writes; ";" separates its fields when that sign is a comma.
    QChar decimalSign;
    /// Shows a sheet made without a path.
    std::function<OpenResult(const QString&)> open = openDocument;

    /// Builds the sheet. With a path it is written there, replacing a file of that name: a CSV file with the flag,
    /// else a workbook whatever the extension. Without one it is written to the temporary folder and shown. What
    /// fails is told; there is then no file.
    void excel_create(const QString& path = {}, bool csv = false);
    /// A new sheet with the font, the page, the titles and the widths.
    void excel_new_sheet();

protected:
    /// Writes the rows into `xlsheet`.
    virtual void Excel_detail() {}

    Context& ctx;

private:
    QByteArray workbook() const;
    QByteArray csvFile() const;
};

} // namespace orbelin::office
