#include "platform/files/workbook.h"

#include "platform/files/compound_file.h"

#include <QtEndian>

#include <bit>

namespace orbelin {
namespace {

enum RecordType : quint16 {
    EndOfPart = 0x000A,
    Font = 0x0031,
    Continuation = 0x003C,
    BookWindow = 0x003D,
    CodePage = 0x0042,
    ColumnWidth = 0x007D,
    SheetEntry = 0x0085,
    CellStyle = 0x00E0,
    SharedTexts = 0x00FC,
    TextCell = 0x00FD,
    Dimensions = 0x0200,
    NumberCell = 0x0203,
    LogicalCell = 0x0205,
    SheetWindow = 0x023E,
    NamedStyle = 0x0293,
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

QByteArray fontRecord(bool bold)
{
    const QString name = "Arial";
    constexpr int tenPoints = 200;
    constexpr int automaticColor = 0x7FFF;
    Fields font;
    font.word(tenPoints).word(0).word(automaticColor).word(bold ? 700 : 400).word(0).dword(0);
    return font.byte(int(name.size())).characters(name).as(Font);
}

QByteArray styleRecord(bool named, int font, int format, bool alignRight)
{
    constexpr int namedStyle = 0xFFF5;
    constexpr int lockedCell = 0x0001;
    constexpr int atBottom = 0x20;
    constexpr int toTheRight = 0x03;
    constexpr int ownsAllAttributes = 0xFC;
    constexpr int defaultColors = 0x20C0;
    Fields style;
    style.word(font).word(format).word(named ? namedStyle : lockedCell).byte(atBottom | (alignRight ? toTheRight : 0));
    return style.word(0).byte(named ? 0 : ownsAllAttributes).dword(0).dword(0).word(defaultColors).as(CellStyle);
}

QByteArray sheetEntry(size_t index, qint64 offset)
{
    const QString name = QString("Blad%1").arg(index + 1);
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
    if (cell.value.type() == ValueType::Date)
        return "dd/mm/yyyy";
    if (cell.value.type() == ValueType::DateTime)
        return "dd/mm/yyyy hh:mm:ss";
    if (cell.value.type() != ValueType::Number || cell.decimals < 0)
        return {};
    return cell.decimals == 0 ? "0" : "#,##0." + QString(cell.decimals, '0');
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

void Workbook::addRow(const Row& row)
{
    if (row.size() > mostColumns)
        throw FileError(
            QString("Een werkblad heeft plaats voor %1 kolommen, niet voor %2.").arg(mostColumns).arg(row.size()));
    if (m_sheets.empty())
        startSheet();
    if (m_sheets.back().rows == rowsPerSheet) {
        m_sheets.push_back({.widths = m_sheets.back().widths, .fitsContent = m_sheets.back().fitsContent});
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
    if (value.isEmpty() && value.type() != ValueType::Number && value.type() != ValueType::Logical)
        return;
    if (sheet.fitsContent) {
        const double needed = 1.2 * double(value.toString().size() + std::max(cell.decimals, 0)) + 2;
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
    const int number = format.isEmpty() ? 0 : firstOwnFormat + positionIn(m_formats, format);
    return positionIn(m_looks, Look{number, cell.bold, cell.alignRight});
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
    QByteArray records = fontRecord(false).repeated(4) + fontRecord(true);
    int number = firstOwnFormat;
    for (const QString& format : m_formats)
        records += Fields().word(number++).word(int(format.size())).characters(format).as(NumberFormat);
    records += styleRecord(true, 0, 0, false).repeated(firstOwnStyle - 1) + styleRecord(false, 0, 0, false);
    for (const Look& look : m_looks)
        records += styleRecord(false, look.bold ? boldFont : 0, look.format, look.alignRight);
    constexpr int builtInNormalStyle = 0x8000;
    return records + Fields().word(builtInNormalStyle).byte(0).byte(0xFF).as(NamedStyle);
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
    return records + window.as(SheetWindow) + Fields().as(EndOfPart);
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
    qint64 firstSheet = stream.size() + closing.size();
    for (size_t index = 0; index < sheets.size(); ++index)
        firstSheet += sheetEntry(index, 0).size();
    QByteArray bodies;
    for (size_t index = 0; index < sheets.size(); ++index) {
        stream += sheetEntry(index, firstSheet + bodies.size());
        bodies += sheetRecords(sheets[index], index == 0);
    }
    return compoundFile("Workbook", stream + closing + bodies);
}

} // namespace orbelin
