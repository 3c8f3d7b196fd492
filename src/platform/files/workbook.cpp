#include "platform/files/workbook.h"

#include "platform/files/compound_file.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace orbelin {
namespace {

enum RecordType : quint16 {
    EndOfPart = 0x000A,
    PageHeader = 0x0014,
    PageFooter = 0x0015,
    Font = 0x0031,
    Continuation = 0x003C,
    BookWindow = 0x003D,
    CodePage = 0x0042,
    ColumnWidth = 0x007D,
    CentredAcross = 0x0083,
    CentredDown = 0x0084,
    SheetEntry = 0x0085,
    CellStyle = 0x00E0,
    SharedTexts = 0x00FC,
    TextCell = 0x00FD,
    Dimensions = 0x0200,
    BlankCell = 0x0201,
    NumberCell = 0x0203,
    LogicalCell = 0x0205,
    SheetWindow = 0x023E,
    NamedStyle = 0x0293,
    Palette = 0x0092,
    PageSetup = 0x00A1,
    LeftMargin = 0x0026,
    RightMargin = 0x0027,
    TopMargin = 0x0028,
    BottomMargin = 0x0029,
    MergedCells = 0x00E5,
    NumberFormat = 0x041E,
    StartOfPart = 0x0809,
};

constexpr int longestRecord = 8224;
constexpr int longestText = 32767;
/// The format prescribes 15 named styles and a default one before the workbook's own.
constexpr int firstOwnStyle = 16;
constexpr int firstOwnFormat = 164;
/// Fonts 0 to 3 are the plain one, and there is no font 4.
constexpr int boldFont = 5;
constexpr int textFormat = 49;
/// The palette's first place; the places before it are fixed.
constexpr int firstColour = 8;
/// The palette that a workbook has unless it says otherwise, as 0xRRGGBB from place 8 on.
constexpr std::array<quint32, Workbook::mostColours> defaultPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
constexpr int mostMerges = 1026;
constexpr double widestFittedColumn = 60;
constexpr quint8 wideCharacters = 1;

/// The little-endian content of a record.
class Fields {
public:
    Fields& byte(int value) { return add(quint8(value)); }
    Fields& word(int value) { return add(quint16(value)); }
    Fields& dword(qint64 value) { return add(quint32(value)); }
    Fields& real(double value) { return add(std::bit_cast<quint64>(value)); }
    Fields& characters(QStringView text)
    {
        byte(wideCharacters);
        for (const QChar character : text)
            word(character.unicode());
        return *this;
    }

    qsizetype size() const { return m_bytes.size(); }
    QByteArray as(RecordType type) const { return Fields().word(type).word(int(size())).m_bytes + m_bytes; }

private:
    template <class T>
    Fields& add(T value)
    {
        value = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }

    QByteArray m_bytes;
};

enum class PartKind { Book = 0x05, Sheet = 0x10 };

QByteArray startOf(PartKind kind)
{
    constexpr int biff8 = 0x0600;
    return Fields().word(biff8).word(int(kind)).word(0x0DBB).word(1996).dword(0).dword(6).as(StartOfPart);
}

QByteArray fontRecord(const QString& name, int twips, bool bold)
{
    constexpr int automaticColor = 0x7FFF;
    Fields font;
    font.word(twips).word(0).word(automaticColor).word(bold ? 700 : 400).word(0).dword(0);
    return font.byte(int(name.size())).characters(name).as(Font);
}

/// `fill` is a place in the palette, 0 for none.
QByteArray styleRecord(bool named, int font, int format, int horizontal = 0, int fill = 0)
{
    constexpr int namedStyle = 0xFFF5;
    constexpr int lockedCell = 0x0001;
    constexpr int atBottom = 0x20;
    constexpr int ownsAllAttributes = 0xFC;
    constexpr int windowBackground = 0x40;
    constexpr int windowText = 0x41;
    constexpr qint64 solid = qint64(1) << 26;
    Fields style;
    style.word(font).word(format).word(named ? namedStyle : lockedCell).byte(atBottom | horizontal);
    style.word(0).byte(named ? 0 : ownsAllAttributes).dword(0).dword(fill == 0 ? 0 : solid);
    return style.word((fill == 0 ? windowBackground : fill) | windowText << 7).as(CellStyle);
}

QByteArray sheetEntry(const QString& name, qint64 offset)
{
    return Fields().dword(offset).word(0).byte(int(name.size())).characters(name).as(SheetEntry);
}

/// Nothing for what the cell must show as text. Spreadsheets count days, and only from March 1900 on do they agree.
std::optional<double> numberOf(const Value& value)
{
    if (value.type() == ValueType::Number)
        return value.number().toString().toDouble();
    if (value.type() != ValueType::Date && value.type() != ValueType::DateTime)
        return std::nullopt;
    const bool hasTime = value.type() == ValueType::DateTime;
    const QDate day = hasTime ? value.dateTime().date() : value.date();
    if (day < QDate(1900, 3, 1))
        return std::nullopt;
    constexpr double millisecondsPerDay = 86'400'000;
    const double time = hasTime ? value.dateTime().time().msecsSinceStartOfDay() / millisecondsPerDay : 0;
    return double(QDate(1899, 12, 30).daysTo(day)) + time;
}

/// Empty for the general format.
QString formatOf(const Workbook::Cell& cell)
{
    if (!cell.format.isEmpty())
        return cell.format;
    if (cell.value.type() == ValueType::Date)
        return "dd/mm/yyyy";
    if (cell.value.type() == ValueType::DateTime)
        return "dd/mm/yyyy hh:mm:ss";
    if (cell.value.type() != ValueType::Number || cell.decimals < 0)
        return {};
    return cell.decimals == 0 ? "0" : "#,##0." + QString(cell.decimals, '0');
}

/// About how many characters wide a cell shows: a number in a format of its own with the decimals and the thousands
/// separators of that format, which are half as wide as a digit.
double shownWidth(const Workbook::Cell& cell)
{
    const QString text = cell.value.toString();
    if (cell.value.type() != ValueType::Number || cell.format.isEmpty() || cell.format == "@")
        return double(text.size() + std::max(cell.decimals, 0));
    const qsizetype point = cell.format.indexOf('.');
    const qsizetype decimals =
        point < 0 ? 0
                  : std::ranges::count_if(cell.format.sliced(point + 1), [](QChar c) { return c == '0' || c == '#'; });
    const double number = text.toDouble();
    const qsizetype whole = QString::number(std::floor(std::abs(number)), 'f', 0).size();
    const qsizetype separators = cell.format.contains(',') ? (whole - 1) / 3 : 0;
    return double((number < 0 ? 1 : 0) + whole + decimals) + 0.5 * double(separators + (decimals > 0 ? 1 : 0));
}

template <class List, class T>
int positionIn(List& list, const T& entry)
{
    const int position = int(std::ranges::find(list, entry) - list.begin());
    if (position == std::ssize(list))
        list.push_back(entry);
    return position;
}

} // namespace

void Workbook::startSheet(std::vector<double> widths)
{
    m_headings.clear();
    m_sheets.push_back({.widths = widths, .fitsContent = widths.empty()});
}

void Workbook::setFont(const QString& name, double points)
{
    if (name.isEmpty() || name.size() > 255)
        throw FileError(QString("\"%1\" kan de naam van een lettertype niet zijn.").arg(name.left(255)));
    if (!(points >= 1 && points <= 409))
        throw FileError(QString("Een lettertype van %1 punten kan een werkblad niet tonen.").arg(points));
    m_fontName = name;
    m_fontTwips = int(std::lround(points * 20));
}

void Workbook::setOrientation(Orientation orientation)
{
    if (m_sheets.empty())
        startSheet();
    m_sheets.back().orientation = orientation;
}

void Workbook::setMargins(double left, double right, double top, double bottom)
{
    for (const double margin : {left, right, top, bottom})
        if (!(margin >= 0 && margin < 100))
            throw FileError(QString("Een marge van %1 duim kan een werkblad niet hebben.").arg(margin));
    if (m_sheets.empty())
        startSheet();
    m_sheets.back().margins = std::array{left, right, top, bottom};
}

void Workbook::setSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > 31 ||
        std::ranges::any_of(name, [](QChar c) { return QStringView(u":\\/?*[]").contains(c); }))
        throw FileError(QString("\"%1\" kan de naam van een werkblad niet zijn.").arg(name));
    if (m_sheets.empty())
        startSheet();
    m_sheets.back().name = name;
}

void Workbook::merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (m_sheets.empty())
        startSheet();
    Sheet& sheet = m_sheets.back();
    const QString range = QString("%1,%2 tot %3,%4").arg(firstRow).arg(firstColumn).arg(lastRow).arg(lastColumn);
    if (firstRow < 0 || firstColumn < 0 || lastRow < firstRow || lastColumn < firstColumn || lastRow >= rowsPerSheet ||
        lastColumn >= mostColumns)
        throw FileError(QString("De cellen %1 liggen niet op een werkblad.").arg(range));
    for (const Range& joined : sheet.merged)
        if (firstRow <= joined.lastRow && joined.firstRow <= lastRow && firstColumn <= joined.lastColumn &&
            joined.firstColumn <= lastColumn)
            throw FileError(QString("De cellen %1 zijn al met andere samengevoegd.").arg(range));
    sheet.merged.push_back({firstRow, lastRow, firstColumn, lastColumn});
}

void Workbook::addRow(const Row& row)
{
    if (row.size() > mostColumns)
        throw FileError(
            QString("Een werkblad heeft plaats voor %1 kolommen, niet voor %2.").arg(mostColumns).arg(row.size()));
    if (m_sheets.empty())
        startSheet();
    if (m_sheets.back().rows == rowsPerSheet) {
        m_sheets.push_back({.widths = m_sheets.back().widths,
                            .fitsContent = m_sheets.back().fitsContent,
                            .orientation = m_sheets.back().orientation,
                            .margins = m_sheets.back().margins});
        for (const Row& heading : m_headings)
            addRow(heading);
    }

    Sheet& sheet = m_sheets.back();
    sheet.columns = std::max(sheet.columns, int(row.size()));
    if (sheet.fitsContent && sheet.widths.size() < row.size())
        sheet.widths.resize(row.size());
    for (size_t column = 0; column < row.size(); ++column)
        addCell(sheet, int(column), row[column]);
    ++sheet.rows;
}

void Workbook::addHeading(const Row& row)
{
    addRow(row);
    m_headings.push_back(row);
}

void Workbook::addCell(Sheet& sheet, int column, const Cell& cell)
{
    const Value& value = cell.value;
    // An empty cell is written only to show its fill or keep its format.
    if (value.isEmpty() && value.type() != ValueType::Number && value.type() != ValueType::Logical) {
        if (cell.fill || !cell.format.isEmpty())
            sheet.cells += Fields().word(sheet.rows).word(column).word(firstOwnStyle + lookOf(cell)).as(BlankCell);
        return;
    }
    // A cell that is joined with those beside it leaves its column as wide as the others need.
    const bool joinedAcross = std::ranges::any_of(sheet.merged, [&](const Range& joined) {
        return joined.lastColumn > joined.firstColumn && joined.firstRow <= sheet.rows &&
               sheet.rows <= joined.lastRow && joined.firstColumn <= column && column <= joined.lastColumn;
    });
    if (sheet.fitsContent && !joinedAcross) {
        // A digit is the measure of a column's width; a letter of the font may be wider.
        const bool figure = value.type() == ValueType::Number && !cell.format.isEmpty() && cell.format != "@";
        const double needed = (figure ? 1.0 : 1.2) * shownWidth(cell) + 2;
        sheet.widths[column] = std::clamp(needed, sheet.widths[column], widestFittedColumn);
    }

    Fields fields;
    fields.word(sheet.rows).word(column).word(firstOwnStyle + lookOf(cell));
    if (value.type() == ValueType::Logical)
        sheet.cells += fields.byte(value.logical()).byte(0).as(LogicalCell);
    else if (const std::optional<double> number = numberOf(value))
        sheet.cells += fields.real(*number).as(NumberCell);
    else
        sheet.cells += fields.dword(textNumber(value.toString().left(longestText))).as(TextCell);
}

int Workbook::lookOf(const Cell& cell)
{
    const QString format = formatOf(cell);
    int number = 0;
    if (format == "@")
        number = textFormat;
    else if (!format.isEmpty())
        number = firstOwnFormat + positionIn(m_formats, format);
    const int fill = cell.fill ? colourOf(*cell.fill & 0xFFFFFF) : 0;
    return positionIn(m_looks, Look{number, cell.bold, cell.alignRight, cell.centred, fill});
}

int Workbook::colourOf(quint32 rgb)
{
    if (const auto known = std::ranges::find(m_colours, rgb); known != m_colours.end())
        return firstColour + int(known - m_colours.begin());
    if (std::ssize(m_colours) == mostColours)
        throw FileError(QString("Een werkmap heeft plaats voor %1 kleuren.").arg(mostColours));
    m_colours.push_back(rgb);
    return firstColour + int(m_colours.size()) - 1;
}

int Workbook::textNumber(const QString& text)
{
    ++m_textCells;
    auto known = m_textNumbers.constFind(text);
    if (known == m_textNumbers.cend()) {
        known = m_textNumbers.insert(text, int(m_texts.size()));
        m_texts << text;
    }
    return *known;
}

QByteArray Workbook::styleRecords() const
{
    QByteArray records =
        fontRecord(m_fontName, m_fontTwips, false).repeated(4) + fontRecord(m_fontName, m_fontTwips, true);
    int number = firstOwnFormat;
    for (const QString& format : m_formats)
        records += Fields().word(number++).word(int(format.size())).characters(format).as(NumberFormat);
    records += styleRecord(true, 0, 0).repeated(firstOwnStyle - 1) + styleRecord(false, 0, 0);
    constexpr int centre = 0x02;
    constexpr int toTheRight = 0x03;
    for (const Look& look : m_looks)
        records += styleRecord(false, look.bold ? boldFont : 0, look.format,
                               look.centred ? centre : (look.alignRight ? toTheRight : 0), look.fill);
    constexpr int builtInNormalStyle = 0x8000;
    return records + Fields().word(builtInNormalStyle).byte(0).byte(0xFF).as(NamedStyle) + paletteRecord();
}

/// Only a workbook with fills has a palette of its own: their colours in its first places.
QByteArray Workbook::paletteRecord() const
{
    if (m_colours.empty())
        return {};
    std::array<quint32, mostColours> palette = defaultPalette;
    std::ranges::copy(m_colours, palette.begin());
    Fields fields;
    fields.word(mostColours);
    for (const quint32 rgb : palette)
        fields.byte(int(rgb >> 16) & 0xFF).byte(int(rgb >> 8) & 0xFF).byte(int(rgb) & 0xFF).byte(0);
    return fields.as(Palette);
}

/// A text may run on into the next record, but its length and first character stay together.
QByteArray Workbook::textRecords() const
{
    QByteArray records;
    Fields fields;
    fields.dword(m_textCells).dword(m_texts.size());
    const auto endRecord = [&] {
        records += std::exchange(fields, {}).as(records.isEmpty() ? SharedTexts : Continuation);
    };

    constexpr int shortestStart = 7;
    for (QStringView rest : m_texts) {
        if (fields.size() + shortestStart > longestRecord)
            endRecord();
        fields.word(int(rest.size()));
        for (;;) {
            qsizetype count = std::min(rest.size(), (longestRecord - fields.size() - 1) / 2);
            if (count < rest.size() && rest[count].isLowSurrogate())
                --count;
            fields.characters(rest.first(count));
            rest = rest.sliced(count);
            if (rest.isEmpty())
                break;
            endRecord();
        }
    }
    endRecord();
    return records;
}

QByteArray Workbook::sheetRecords(const Sheet& sheet, bool selected)
{
    QByteArray records = startOf(PartKind::Sheet);
    if (sheet.orientation != Orientation::Default || sheet.margins) {
        // The page comes last in the block of print settings that the format prescribes: without the header, footer
        // and centring before it, a spreadsheet program may pass over it and print upright.
        records += Fields().as(PageHeader) + Fields().as(PageFooter) + Fields().word(0).as(CentredAcross) +
                   Fields().word(0).as(CentredDown);
        if (sheet.margins) {
            const auto& [left, right, top, bottom] = *sheet.margins;
            records += Fields().real(left).as(LeftMargin) + Fields().real(right).as(RightMargin) +
                       Fields().real(top).as(TopMargin) + Fields().real(bottom).as(BottomMargin);
        }
        constexpr int a4 = 9;
        constexpr int portrait = 0x02;
        constexpr double halfInch = 0.5;
        Fields setup;
        setup.word(a4).word(100).word(1).word(1).word(1);
        // Without an orientation of its own the page keeps the printer's: neither the printer's settings nor the
        // orientation of this record are to be taken.
        constexpr int noOrientation = 0x04 | 0x40;
        setup
            .word(sheet.orientation == Orientation::Default    ? noOrientation
                  : sheet.orientation == Orientation::Portrait ? portrait
                                                               : 0)
            .word(600)
            .word(600);
        records += setup.real(halfInch).real(halfInch).word(1).as(PageSetup);
    }
    for (int column = 0; column < std::min<int>(sheet.widths.size(), mostColumns); ++column) {
        const int width = int(std::clamp(sheet.widths[column], 2.0, 255.0) * 256);
        records += Fields().word(column).word(column).word(width).word(firstOwnStyle - 1).dword(0).as(ColumnWidth);
    }
    records += Fields().dword(0).dword(sheet.rows).word(0).word(sheet.columns).word(0).as(Dimensions);
    records += sheet.cells;

    constexpr int usualView = 0x00B6;
    constexpr int inFront = 0x0600;
    constexpr int automaticGridColor = 0x40;
    Fields window;
    window.word(usualView | (selected ? inFront : 0)).dword(0).dword(automaticGridColor).dword(0).dword(0);
    records += window.as(SheetWindow);
    for (size_t first = 0; first < sheet.merged.size(); first += mostMerges) {
        const size_t count = std::min<size_t>(mostMerges, sheet.merged.size() - first);
        Fields merged;
        merged.word(int(count));
        for (size_t at = first; at < first + count; ++at) {
            const Range& range = sheet.merged[at];
            merged.word(range.firstRow).word(range.lastRow).word(range.firstColumn).word(range.lastColumn);
        }
        records += merged.as(MergedCells);
    }
    return records + Fields().as(EndOfPart);
}

QByteArray Workbook::bytes() const
{
    constexpr int unicode = 1200;
    constexpr int withScrollBarsAndTabs = 0x38;
    Fields window;
    window.dword(0).word(16000).word(10000).word(withScrollBarsAndTabs).dword(0).word(1).word(600);
    QByteArray stream =
        startOf(PartKind::Book) + Fields().word(unicode).as(CodePage) + window.as(BookWindow) + styleRecords();
    const QByteArray closing = textRecords() + Fields().as(EndOfPart);

    // The list of sheets says where each starts, and stands before them itself.
    const std::vector<Sheet> blank(1);
    const std::vector<Sheet>& sheets = m_sheets.empty() ? blank : m_sheets;
    QStringList names;
    for (const Sheet& sheet : sheets)
        names << sheet.name;
    for (qsizetype index = 0; index < names.size(); ++index)
        for (qsizetype number = index + 1; names[index].isEmpty(); ++number)
            if (const QString proposed = QString("Blad%1").arg(number); !names.contains(proposed, Qt::CaseInsensitive))
                names[index] = proposed;
    qint64 firstSheet = stream.size() + closing.size();
    for (size_t index = 0; index < sheets.size(); ++index)
        firstSheet += sheetEntry(names[qsizetype(index)], 0).size();
    QByteArray bodies;
    for (size_t index = 0; index < sheets.size(); ++index) {
        stream += sheetEntry(names[qsizetype(index)], firstSheet + bodies.size());
        bodies += sheetRecords(sheets[index], index == 0);
    }
    return compoundFile("Workbook", stream + closing + bodies);
}

} // namespace orbelin
