/*
 * Turns the bytes of an `.xls` file into a grid of values. The workbook stream is taken out of its
 * compound file, and `SheetReader` walks its records: `globals()` gathers the version, date
 * system, formats, styles, shared texts and the place of the first worksheet, then `cells()` fills
 * a sparse map from there, which `read()` spreads into a rectangle. That order is fixed, since
 * cells refer by number to the styles and shared texts of the first pass. `Records` cuts the
 * stream into records and `Reader` takes values out of them, both through views on the same bytes.
 */
#include "platform/files/workbook_reader.h"

#include "platform/files/compound_file.h"
#include "platform/files/cp1252.h"

#include <QDateTime>
#include <QLocale>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <map>

namespace orbelin {
namespace {

enum RecordType : quint16 {
    Formula = 0x0006,
    EndOfPart = 0x000A,
    DateMode = 0x0022,
    Continuation = 0x003C,
    SheetEntry = 0x0085,
    MultipleNumbers = 0x00BD,
    RichText = 0x00D6,
    CellStyle = 0x00E0,
    SharedTexts = 0x00FC,
    SharedTextCell = 0x00FD,
    NumberCell = 0x0203,
    TextCell = 0x0204,
    LogicalCell = 0x0205,
    FormulaText = 0x0207,
    ArrayFormula = 0x0221,
    TableFormula = 0x0236,
    SharedFormula = 0x04BC,
    CompactNumber = 0x027E,
    NumberFormat = 0x041E,
    OldNumberFormat = 0x001E,
    StartOfPart = 0x0809,
    OldStartOfPart = 0x0409,
};

constexpr int columnsPerSheet = 256;
/// What a text counts against the bound on texts beside its characters.
constexpr qint64 textCost = 32;
constexpr quint16 biff8 = 0x0600;

[[noreturn]] void broken(const char* what)
{
    throw FileError(QString("Het rekenblad is beschadigd: %1.").arg(QString::fromLatin1(what)));
}

struct Record {
    quint16 type = 0;
    QByteArrayView data;
};

/// The records of a stream, one after the other.
class Records {
public:
    explicit Records(QByteArrayView stream) : m_stream(stream) {}

    bool atEnd() const { return m_at + 4 > m_stream.size(); }
    qsizetype position() const { return m_at; }
    void seek(qsizetype at)
    {
        if (at < 0 || at > m_stream.size())
            broken("een blad ligt buiten het bestand");
        m_at = at;
    }
    // Reads the head of a record without a check of its own, so call it only when `atEnd()` is
    // false or `peekType()` gave a type other than 0. Each call moves on at least four bytes, so a
    // loop over records ends even when they are empty.
    Record next()
    {
        const auto* bytes = reinterpret_cast<const uchar*>(m_stream.data()) + m_at;
        const quint16 type = qFromLittleEndian<quint16>(bytes);
        const quint16 length = qFromLittleEndian<quint16>(bytes + 2);
        if (m_at + 4 + length > m_stream.size())
            broken("een record loopt voorbij het einde");
        Record record{type, m_stream.sliced(m_at + 4, length)};
        m_at += 4 + length;
        return record;
    }
    /// The record that follows, without moving on; type 0 at the end.
    quint16 peekType() const
    {
        return atEnd() ? 0 : qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(m_stream.data()) + m_at);
    }

private:
    QByteArrayView m_stream;
    qsizetype m_at = 0;
};

/// Reads little-endian values from the data of a record and of the continuation records after it. A text that goes
/// on in a continuation record starts that record with a new flags byte, as the format has it.
class Reader {
public:
    explicit Reader(std::vector<QByteArrayView> parts) : m_parts(std::move(parts)) {}
    explicit Reader(QByteArrayView data) : m_parts{data} {}

    bool atEnd()
    {
        skipEmptyParts();
        return m_part >= m_parts.size();
    }
    // The wider reads are built on this one, so a value may be split over two parts, and a short
    // record ends in `FileError` instead of a read past its data.
    quint8 u8()
    {
        skipEmptyParts();
        if (m_part >= m_parts.size())
            broken("een record is te kort");
        return static_cast<quint8>(m_parts[m_part][m_at++]);
    }
    quint16 u16()
    {
        const quint16 low = u8();
        return static_cast<quint16>(low | (u8() << 8));
    }
    quint32 u32()
    {
        // The low half is read in a statement of its own: the order in which `|` evaluates its
        // operands is not fixed, and each read moves the position.
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }
    double f64()
    {
        const quint64 low = u32();
        return std::bit_cast<double>(low | (quint64(u32()) << 32));
    }
    void skip(qint64 bytes)
    {
        while (bytes > 0) {
            skipEmptyParts();
            if (m_part >= m_parts.size())
                broken("een record is te kort");
            const qint64 step = std::min<qint64>(bytes, m_parts[m_part].size() - m_at);
            m_at += step;
            bytes -= step;
        }
    }

    /// A text of BIFF8: its length (one or two bytes), its flags, then its characters, its formatting runs and its
    /// extension, which may all go on in continuation records.
    QString text(bool longLength, qint64& textBytes, qint64 mostTextBytes)
    {
        // The order follows the bytes: length, flags, then the run count and the extension size if
        // flagged. Both are taken now because the loop may replace `flags`.
        const int length = longLength ? u16() : u8();
        quint8 flags = u8();
        const int runs = (flags & 0x08) ? u16() : 0;
        const qint64 extension = (flags & 0x04) ? u32() : 0;
        QString text;
        text.reserve(length);
        for (int read = 0; read < length;) {
            if (m_part >= m_parts.size())
                broken("een tekst loopt voorbij het einde");
            // Tested here and not left to `u8()`, which would step into the next part unseen and
            // take its flags byte for a character.
            if (m_at >= m_parts[m_part].size()) {
                // The characters go on in the next record, which says again how wide they are.
                ++m_part;
                m_at = 0;
                flags = u8();
                continue;
            }
            text += (flags & 0x01) ? QChar(u16()) : QChar(u8());
            ++read;
        }
        // Each text costs its place in memory too, however short.
        textBytes += 2 * qint64(length) + textCost;
        // With the 32 of `textCost`, ten characters count for 2 * 10 + 32 = 52, and the default
        // bound of 67108864 lets through at most 2097152 empty texts.
        if (textBytes > mostTextBytes)
            throw FileError("Het rekenblad bevat te veel tekst.");
        // A run takes four bytes. Runs and extension are passed over so that the next shared text
        // starts at the right byte.
        skip(4 * qint64(runs) + extension);
        return text;
    }
    /// A text of BIFF5: its length, then its bytes in the workbook's code page.
    QString oldText(bool longLength, qint64& textBytes, qint64 mostTextBytes)
    {
        const int length = longLength ? u16() : u8();
        QByteArray bytes;
        bytes.reserve(length);
        for (int i = 0; i < length; ++i)
            bytes += static_cast<char>(u8());
        textBytes += length + textCost;
        if (textBytes > mostTextBytes)
            throw FileError("Het rekenblad bevat te veel tekst.");
        return cp1252::decode(bytes);
    }

private:
    void skipEmptyParts()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }

    std::vector<QByteArrayView> m_parts;
    size_t m_part = 0;
    qsizetype m_at = 0;
};

/// Whether a number format shows a date or a time, and which.
struct Shown {
    bool date = false;
    bool time = false;
};

// Only the first section of the format counts, up to the first bare semicolon. Thus
// `[Red]d-m-yyyy;@` leaves `d-m-yyyy`, a date; `d-m-yyyy h:mm` is both; `h:mm` is a time only;
// `mmm-yy` is a date; and `0.00` is neither.
Shown shownBy(const QString& format)
{
    // Quoted text, escaped characters and bracketed parts (colours, conditions, elapsed time) say nothing of it.
    QString plain;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"') {
            i = format.indexOf('"', i + 1);
            if (i < 0)
                break;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const qsizetype end = format.indexOf(']', i);
            if (end < 0)
                break;
            i = end;
        } else if (c == ';') {
            break;
        } else {
            plain += c.toLower();
        }
    }
    // "m" is the month, unless hours or seconds stand beside it: then it counts minutes.
    const bool time = plain.contains('h') || plain.contains('s');
    return {plain.contains('d') || plain.contains('y') || (plain.contains('m') && !time), time};
}

Shown builtInShown(int format)
{
    if ((format >= 14 && format <= 17) || format == 22)
        return {true, format == 22};
    if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
        return {false, true};
    return {};
}

// Unpacks a number of four bytes. Bit 1 says that the upper 30 bits are a signed integer;
// otherwise they are the top of a double whose other bits are 0. Bit 0 says to divide by 100. So
// 0x0000134B, which is 4939, has both bits set: 4939 >> 2 is 1234, and the value is 12.34.
double compactNumber(quint32 rk)
{
    double value = (rk & 0x02) ? double(qint32(rk) >> 2) : std::bit_cast<double>(quint64(rk & 0xFFFFFFFCU) << 32);
    if (rk & 0x01)
        value /= 100;
    return value;
}

// Goes by the shortest text that reads back as the same double, so that 0.1 becomes the decimal
// 0.1 without its binary tail. What is not finite, or what `Decimal` does not parse, becomes the
// empty text.
Value numberValue(double number)
{
    if (!std::isfinite(number))
        return QString();
    const QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    if (const std::optional<Decimal> decimal = Decimal::parse(text))
        return *decimal;
    return QString();
}

/// A day number as the workbook counts them: from 31 December 1899, where the 29th of February 1900 that the old
/// programs count is left out, or from 1 January 1904.
Value dateValue(double serial, bool from1904, Shown shown)
{
    // 2958465 is 31 December 9999 in the count from 1900. A number above it or below 0 stays a
    // number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)
        return numberValue(serial);
    qint64 days = static_cast<qint64>(std::floor(serial));
    const double fraction = serial - double(days);
    QDate date;
    // From day 61 the base is a day earlier, to make up for the false leap day: 59 gives 28
    // February 1900, and 60 and 61 both give 1 March. Day 45000 is 15 March 2023, and 45000.5 is
    // noon on that day.
    if (from1904)
        date = QDate(1904, 1, 1).addDays(days);
    else
        date = days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    const qint64 milliseconds = std::llround(fraction * 86400000.0);
    // A format without a time drops the fraction, and midnight under a format with both gives a
    // plain date.
    if (!shown.time || (milliseconds == 0 && shown.date))
        return date;
    // A time without a date has no day to stand on: 0.75 shown as a time stays the number 0.75.
    if (!shown.date)
        return numberValue(serial);
    return QDateTime(date, QTime(0, 0)).addMSecs(milliseconds);
}

// Reads one stream once: the position, tables and counts are not set back, and `read()` moves the
// values out of `m_cells`.
class SheetReader {
public:
    SheetReader(QByteArrayView stream, const WorkbookBounds& bounds) : m_records(stream), m_bounds(bounds) {}

    WorkbookSheet read()
    {
        globals();
        if (m_sheetAt < 0)
            throw FileError("Het rekenblad heeft geen werkblad.");
        m_records.seek(m_sheetAt);
        cells();
        WorkbookSheet sheet;
        sheet.name = m_sheetName;
        if (m_cells.empty())
            return sheet;
        int columns = 0;
        for (const auto& [row, cells] : m_cells)
            columns = std::max(columns, cells.rbegin()->first + 1);
        const int rows = m_cells.rbegin()->first + 1;
        // `put()` bounds the cells with a value, this the rectangle around them: a single cell in
        // row 65535 and column 255 asks for 65536 * 256 = 16777216 places, over the default of
        // 2000000.
        if (qint64(rows) * columns > m_bounds.mostCells)
            throw FileError("Het rekenblad heeft te veel cellen.");
        sheet.columns = columns;
        sheet.rows.assign(rows, std::vector<Value>(columns, QString()));
        for (auto& [row, cells] : m_cells)
            for (auto& [column, value] : cells)
                sheet.rows[row][column] = std::move(value);
        return sheet;
    }

private:
    QString text(Reader& reader, bool longLength)
    {
        return m_version >= biff8 ? reader.text(longLength, m_textBytes, m_bounds.mostTextBytes)
                                  : reader.oldText(longLength, m_textBytes, m_bounds.mostTextBytes);
    }

    /// The record that begins the workbook or a sheet.
    Record startOfPart(const char* missing, const char* elsewhere)
    {
        if (m_records.atEnd())
            broken(missing);
        const Record first = m_records.next();
        if (first.type != StartOfPart && first.type != OldStartOfPart)
            broken(elsewhere);
        return first;
    }

    void globals()
    {
        Reader start(startOfPart("het bestand is leeg", "het begint niet met een werkmap").data);
        m_version = start.u16();
        while (!m_records.atEnd()) {
            const Record record = m_records.next();
            Reader data(record.data);
            switch (record.type) {
            case EndOfPart:
                return;
            case DateMode:
                m_from1904 = data.u16() == 1;
                break;
            case NumberFormat:
            case OldNumberFormat: {
                const int index = data.u16();
                m_formats[index] = shownBy(text(data, m_version >= biff8));
                break;
            }
            case CellStyle:
                data.skip(2);
                // Cells name a style by its place in this list, so each style record must add one
                // entry, in file order.
                m_styleFormats.push_back(data.u16());
                break;
            case SheetEntry: {
                const qint64 at = data.u32();
                data.skip(1);
                const quint8 kind = data.u8();
                // Kind 0 is a worksheet; other kinds, such as charts, are passed over. The first
                // worksheet wins even when it is hidden, as the skipped byte that tells so is not
                // looked at.
                if (m_sheetAt < 0 && kind == 0) {
                    m_sheetAt = at;
                    m_sheetName = text(data, false);
                }
                break;
            }
            case SharedTexts:
                sharedTexts(record);
                break;
            default:
                break;
            }
        }
        broken("de werkmap houdt niet op");
    }

    void sharedTexts(const Record& first)
    {
        // A text may run on from one record into the next, so all parts are gathered before the
        // first text is read.
        std::vector<QByteArrayView> parts{first.data};
        while (m_records.peekType() == Continuation)
            parts.push_back(m_records.next().data);
        Reader data(std::move(parts));
        data.skip(4);
        const quint32 unique = data.u32();
        // The count comes from the file and is no promise: reading stops at the end of the data,
        // and a cell that asks for a text beyond those read throws in `cells()`.
        for (quint32 i = 0; i < unique && !data.atEnd(); ++i)
            m_shared.push_back(text(data, true));
    }

    Shown shownByStyle(int style) const
    {
        if (style < 0 || style >= int(m_styleFormats.size()))
            return {};
        const int format = m_styleFormats[style];
        if (const auto own = m_formats.find(format); own != m_formats.end())
            return own->second;
        return builtInShown(format);
    }

    Value number(double value, int style) const
    {
        const Shown shown = shownByStyle(style);
        return shown.date || shown.time ? dateValue(value, m_from1904, shown) : numberValue(value);
    }

    void put(int row, int column, Value value)
    {
        // Rows come from 16 bits and cannot pass 65535, but a column can pass 255.
        if (column >= columnsPerSheet)
            broken("een cel ligt buiten het blad");
        auto& cells = m_cells[row];
        // `emplace` keeps the first value when a cell comes twice, and the second is not counted.
        if (cells.emplace(column, std::move(value)).second && ++m_count > m_bounds.mostCells)
            throw FileError("Het rekenblad heeft te veel cellen.");
    }

    void cells()
    {
        startOfPart("het blad ontbreekt", "het blad begint niet waar de werkmap zegt");
        while (!m_records.atEnd()) {
            const Record record = m_records.next();
            Reader data(record.data);
            switch (record.type) {
            case EndOfPart:
                return;
            case NumberCell: {
                const int row = data.u16(), column = data.u16(), style = data.u16();
                put(row, column, number(data.f64(), style));
                break;
            }
            case CompactNumber: {
                const int row = data.u16(), column = data.u16(), style = data.u16();
                put(row, column, number(compactNumber(data.u32()), style));
                break;
            }
            case MultipleNumbers: {
                const int row = data.u16();
                const int firstColumn = data.u16();
                // Row, first column and last column take six bytes, and each cell six more, a
                // style and a compact number: 24 bytes hold (24 - 6) / 6 = 3 cells. The last
                // column is not read.
                const int count = (record.data.size() - 6) / 6;
                for (int i = 0; i < count; ++i) {
                    const int style = data.u16();
                    put(row, firstColumn + i, number(compactNumber(data.u32()), style));
                }
                break;
            }
            case SharedTextCell: {
                const int row = data.u16(), column = data.u16();
                data.skip(2);
                const quint32 index = data.u32();
                if (index >= m_shared.size())
                    broken("een cel wijst naar een tekst die er niet is");
                put(row, column, m_shared[index]);
                break;
            }
            case TextCell:
            case RichText: {
                const int row = data.u16(), column = data.u16();
                data.skip(2);
                put(row, column, text(data, true));
                break;
            }
            case LogicalCell: {
                const int row = data.u16(), column = data.u16();
                data.skip(2);
                const quint8 value = data.u8();
                if (data.u8() == 0)
                    put(row, column, value != 0);
                break;
            }
            case Formula:
                formula(data);
                break;
            default:
                break;
            }
        }
        broken("het blad houdt niet op");
    }

    /// The result that the file keeps for a formula; a text result follows in a record of its own.
    void formula(Reader& data)
    {
        const int row = data.u16(), column = data.u16(), style = data.u16();
        quint8 result[8];
        for (quint8& byte : result)
            byte = data.u8();
        // Two bytes of 0xFF at the end would make the double no number, so they mark another kind
        // of result, named in byte 0: 01 00 01 00 00 00 FF FF is the logical value true.
        if (result[6] != 0xFF || result[7] != 0xFF) {
            put(row, column, number(std::bit_cast<double>(qFromLittleEndian<quint64>(result)), style));
            return;
        }
        switch (result[0]) {
        case 0:
            // The formula that several cells share, or an array or a table of them, may come before its text.
            while (m_records.peekType() == SharedFormula || m_records.peekType() == ArrayFormula ||
                   m_records.peekType() == TableFormula)
                m_records.next();
            // Without a text record the cell stays empty, and the record that follows is left for
            // `cells()`.
            if (m_records.peekType() == FormulaText) {
                Reader text(m_records.next().data);
                put(row, column, this->text(text, true));
            }
            break;
        case 1:
            put(row, column, result[2] != 0);
            break;
        case 3:
            put(row, column, QString());
            break;
        default: // an error value leaves the cell empty
            break;
        }
    }

    Records m_records;
    WorkbookBounds m_bounds;
    quint16 m_version = 0;
    bool m_from1904 = false;
    std::map<int, Shown> m_formats;
    std::vector<int> m_styleFormats;
    std::vector<QString> m_shared;
    qint64 m_sheetAt = -1;
    QString m_sheetName;
    // Row, then column, both sorted, so the last keys give the size of the sheet; empty cells take
    // no place.
    std::map<int, std::map<int, Value>> m_cells;
    qint64 m_count = 0;
    qint64 m_textBytes = 0;
};

} // namespace

WorkbookSheet readFirstSheet(const QByteArray& file, const WorkbookBounds& bounds)
{
    // Kept in a variable until `read()` returns, since the records and readers hold views into it.
    const QByteArray stream = compoundStream(file, {"Workbook", "Book"}, bounds.mostBytes);
    return SheetReader(stream, bounds).read();
}

} // namespace orbelin
