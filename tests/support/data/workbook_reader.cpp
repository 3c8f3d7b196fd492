#include "workbook_reader.h"

#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>
#include <map>
#include <memory>

namespace orbelin::test {
namespace {

constexpr quint16 startOfPart = 0x0809;
constexpr quint16 endOfPart = 0x000A;
constexpr quint16 sheetEntry = 0x0085;
constexpr quint16 sharedTexts = 0x00FC;
constexpr quint16 continuation = 0x003C;
constexpr quint16 textCell = 0x00FD;
constexpr quint16 numberCell = 0x0203;
constexpr quint16 logicalCell = 0x0205;
constexpr quint16 blankCell = 0x0201;
constexpr quint16 fontRecord = 0x0031;
constexpr quint16 formatRecord = 0x041E;
constexpr quint16 styleRecord = 0x00E0;
constexpr quint16 paletteRecord = 0x0092;
constexpr quint16 setupRecord = 0x00A1;
constexpr quint16 pageHeader = 0x0014;
constexpr quint16 pageFooter = 0x0015;
constexpr quint16 centredAcross = 0x0083;
constexpr quint16 centredDown = 0x0084;
constexpr quint16 firstMargin = 0x0026;
constexpr quint16 lastMargin = 0x0029;
constexpr quint16 mergedRecord = 0x00E5;
constexpr quint16 columnWidth = 0x007D;
constexpr quint16 biff8 = 0x0600;

struct Record {
    quint16 type = 0;
    qsizetype offset = 0;
    QByteArray data;
};

quint16 word(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 dword(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

QByteArray workbookStream(const QString& path)
{
    using Owned = std::unique_ptr<GObject, decltype(&g_object_unref)>;
    GError* error = nullptr;
    const QByteArray name = path.toLocal8Bit();
    const Owned file(G_OBJECT(gsf_input_stdio_new(name.constData(), &error)), g_object_unref);
    if (!file) {
        ADD_FAILURE() << path.toStdString() << " cannot be opened: " << (error ? error->message : "");
        g_clear_error(&error);
        return {};
    }
    const Owned container(G_OBJECT(gsf_infile_msole_new(GSF_INPUT(file.get()), &error)), g_object_unref);
    if (!container) {
        ADD_FAILURE() << path.toStdString() << " is not a compound file: " << (error ? error->message : "");
        g_clear_error(&error);
        return {};
    }
    const Owned stream(G_OBJECT(gsf_infile_child_by_name(GSF_INFILE(container.get()), "Workbook")), g_object_unref);
    if (!stream) {
        ADD_FAILURE() << path.toStdString() << " holds no stream \"Workbook\"";
        return {};
    }
    GsfInput* input = GSF_INPUT(stream.get());
    const gsf_off_t size = gsf_input_size(input);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!gsf_input_read(input, size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        ADD_FAILURE() << "the stream \"Workbook\" cannot be read";
    return bytes;
}

std::vector<Record> recordsOf(const QByteArray& stream)
{
    std::vector<Record> records;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 length = word(stream, at + 2);
        if (at + 4 + length > stream.size()) {
            ADD_FAILURE() << "the record at " << at << " runs past the end of the stream";
            break;
        }
        records.push_back({word(stream, at), at, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return records;
}

/// The shared texts, from their record and its continuations; a text that runs on into a continuation starts that
/// continuation with its own flags.
QStringList sharedTextsOf(const std::vector<Record>& records, size_t first)
{
    std::vector<QByteArray> parts{records[first].data.mid(8)};
    for (size_t next = first + 1; next < records.size() && records[next].type == continuation; ++next)
        parts.push_back(records[next].data);
    const quint32 count = dword(records[first].data, 4);
    QStringList texts;
    size_t part = 0;
    qsizetype at = 0;
    const auto ensure = [&](qsizetype bytes) {
        if (at + bytes > parts[part].size() && part + 1 < parts.size() && at == parts[part].size()) {
            ++part;
            at = 0;
        }
        return at + bytes <= parts[part].size();
    };
    for (quint32 text = 0; text < count; ++text) {
        if (!ensure(3)) {
            ADD_FAILURE() << "shared text " << text << " is cut off";
            break;
        }
        qsizetype left = word(parts[part], at);
        quint8 flags = quint8(parts[part][at + 2]);
        at += 3;
        if (flags & 0x0C) {
            ADD_FAILURE() << "shared text " << text << " has formatting runs, which the workbook never writes";
            break;
        }
        QString characters;
        while (left > 0) {
            if (at == parts[part].size()) {
                if (++part == parts.size()) {
                    ADD_FAILURE() << "shared text " << text << " runs past its last continuation";
                    return texts;
                }
                at = 0;
                flags = quint8(parts[part][at++]);
            }
            const qsizetype width = (flags & 0x01) ? 2 : 1;
            const qsizetype fitting = std::min(left, (parts[part].size() - at) / width);
            for (qsizetype index = 0; index < fitting; ++index, at += width)
                characters += width == 2 ? QChar(word(parts[part], at)) : QChar(quint8(parts[part][at]));
            left -= fitting;
            if (fitting == 0 && at < parts[part].size()) {
                ADD_FAILURE() << "shared text " << text << " splits a character";
                return texts;
            }
        }
        texts << characters;
    }
    return texts;
}

void put(std::vector<QStringList>& sheet, int row, int column, const QString& text)
{
    if (size_t(row) >= sheet.size())
        sheet.resize(size_t(row) + 1);
    QStringList& cells = sheet[size_t(row)];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
}

/// A text of a record with a count of one byte (`countBytes` 1) or two, and its flags.
QString recordText(const QByteArray& data, qsizetype at, int countBytes)
{
    const int count = countBytes == 1 ? quint8(data[at]) : word(data, at);
    at += countBytes;
    const bool wide = quint8(data[at++]) & 0x01;
    QString text;
    for (int index = 0; index < count && at < data.size(); ++index, at += wide ? 2 : 1)
        text += wide ? QChar(word(data, at)) : QChar(quint8(data[at]));
    return text;
}

QString columnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

QString address(int row, int column)
{
    return columnName(column) + QString::number(row + 1);
}

} // namespace

std::vector<SheetLooks> readWorkbookLooks(const QString& path)
{
    const std::vector<Record> records = recordsOf(workbookStream(path));
    std::vector<SheetLooks> sheets;
    QStringList fonts;
    std::map<int, QString> formats{{0, ""}, {49, "@"}};
    std::vector<QByteArray> styles;
    std::vector<quint32> palette;
    std::vector<qsizetype> sheetStarts;
    size_t index = 1;
    for (; index < records.size() && records[index].type != endOfPart; ++index) {
        const QByteArray& data = records[index].data;
        if (records[index].type == fontRecord) {
            if (fonts.size() == 4)
                fonts << QString(); // there is no font 4
            fonts << recordText(data, 14, 1) + " " + QString::number(word(data, 0) / 20.0) +
                         (word(data, 6) >= 700 ? ", bold" : "");
        } else if (records[index].type == formatRecord) {
            formats[word(data, 0)] = recordText(data, 2, 2);
        } else if (records[index].type == styleRecord) {
            styles.push_back(data);
        } else if (records[index].type == paletteRecord) {
            for (int colour = 0; colour < word(data, 0); ++colour)
                palette.push_back(quint32(quint8(data[2 + colour * 4])) << 16 |
                                  quint32(quint8(data[3 + colour * 4])) << 8 | quint8(data[4 + colour * 4]));
        } else if (records[index].type == sheetEntry) {
            sheetStarts.push_back(dword(data, 0));
        }
    }
    const auto lookOf = [&](int style) -> QString {
        if (size_t(style) >= styles.size()) {
            ADD_FAILURE() << "a cell names style " << style << " of " << styles.size();
            return {};
        }
        const QByteArray& data = styles[size_t(style)];
        const int font = word(data, 0);
        QStringList look{font < fonts.size() ? fonts[font] : QString("font %1?").arg(font)};
        const int horizontal = quint8(data[6]) & 0x07;
        if (horizontal == 2)
            look << "centred";
        else if (horizontal == 3)
            look << "right";
        if (dword(data, 14) >> 26 != 0) {
            const int place = word(data, 18) & 0x7F;
            const quint32 rgb = place >= 8 && size_t(place - 8) < palette.size() ? palette[size_t(place - 8)] : 0;
            look << "fill #" + QString::number(rgb, 16).rightJustified(6, '0').toUpper();
        }
        const auto format = formats.find(word(data, 2));
        if (format == formats.end())
            look << QString("format %1?").arg(word(data, 2));
        else if (!format->second.isEmpty())
            look << "format " + format->second;
        return look.join(", ");
    };
    std::map<qsizetype, size_t> byOffset;
    for (size_t record = 0; record < records.size(); ++record)
        byOffset[records[record].offset] = record;
    for (const qsizetype start : sheetStarts) {
        const auto found = byOffset.find(start);
        if (found == byOffset.end())
            continue;
        SheetLooks& sheet = sheets.emplace_back();
        for (size_t record = found->second + 1; record < records.size() && records[record].type != endOfPart;
             ++record) {
            const Record& cell = records[record];
            if (cell.type == textCell || cell.type == numberCell || cell.type == logicalCell ||
                cell.type == blankCell) {
                sheet.cells[address(word(cell.data, 0), word(cell.data, 2))] = lookOf(word(cell.data, 4));
            } else if (cell.type == setupRecord) {
                // A spreadsheet program may take the page only at the end of the block of print settings.
                size_t before = record;
                while (before > 0 && records[before - 1].type >= firstMargin && records[before - 1].type <= lastMargin)
                    --before;
                const bool inBlock = before >= found->second + 5 && records[before - 4].type == pageHeader &&
                                     records[before - 3].type == pageFooter &&
                                     records[before - 2].type == centredAcross &&
                                     records[before - 1].type == centredDown;
                if (!inBlock)
                    ADD_FAILURE() << "a sheet's page stands outside the block of print settings";
                sheet.orientation = (word(cell.data, 10) & 0x04)   ? QString()
                                    : (word(cell.data, 10) & 0x02) ? "portrait"
                                                                   : "landscape";
            } else if (cell.type >= firstMargin && cell.type <= lastMargin && cell.data.size() >= 8) {
                double inches = 0;
                std::memcpy(&inches, cell.data.constData(), sizeof inches);
                sheet.margins[QStringList{"left", "right", "top", "bottom"}[cell.type - firstMargin]] = inches;
            } else if (cell.type == columnWidth) {
                for (int column = word(cell.data, 0); column <= word(cell.data, 2); ++column)
                    sheet.widths[column] = word(cell.data, 4) / 256.0;
            } else if (cell.type == mergedRecord) {
                for (int range = 0; range < word(cell.data, 0); ++range) {
                    const qsizetype at = 2 + range * 8;
                    sheet.merged << address(word(cell.data, at), word(cell.data, at + 4)) + ":" +
                                        address(word(cell.data, at + 2), word(cell.data, at + 6));
                }
            }
        }
    }
    return sheets;
}

std::vector<std::vector<QStringList>> readWorkbook(const QString& path)
{
    const std::vector<Record> records = recordsOf(workbookStream(path));
    std::vector<std::vector<QStringList>> sheets;
    if (records.empty() || records[0].type != startOfPart || word(records[0].data, 0) != biff8 ||
        word(records[0].data, 2) != 0x05) {
        ADD_FAILURE() << path.toStdString() << " does not start as a BIFF8 workbook";
        return sheets;
    }
    QStringList texts;
    std::vector<qsizetype> sheetStarts;
    size_t index = 1;
    for (; index < records.size() && records[index].type != endOfPart; ++index) {
        if (records[index].type == sharedTexts)
            texts = sharedTextsOf(records, index);
        else if (records[index].type == sheetEntry)
            sheetStarts.push_back(dword(records[index].data, 0));
    }
    std::map<qsizetype, size_t> byOffset;
    for (size_t record = 0; record < records.size(); ++record)
        byOffset[records[record].offset] = record;
    for (const qsizetype start : sheetStarts) {
        const auto found = byOffset.find(start);
        if (found == byOffset.end() || records[found->second].type != startOfPart ||
            word(records[found->second].data, 2) != 0x10) {
            ADD_FAILURE() << "a sheet entry points at " << start << ", where no sheet starts";
            continue;
        }
        std::vector<QStringList>& sheet = sheets.emplace_back();
        size_t record = found->second + 1;
        for (; record < records.size() && records[record].type != endOfPart; ++record) {
            const Record& cell = records[record];
            if (cell.type != textCell && cell.type != numberCell && cell.type != logicalCell)
                continue;
            const int row = word(cell.data, 0);
            const int column = word(cell.data, 2);
            if (cell.type == textCell) {
                const quint32 number = dword(cell.data, 6);
                if (number >= quint32(texts.size()))
                    ADD_FAILURE() << "cell " << row << "," << column << " names shared text " << number;
                else
                    put(sheet, row, column, texts[qsizetype(number)]);
            } else if (cell.type == numberCell) {
                put(sheet, row, column, QString::number(qFromLittleEndian<double>(cell.data.constData() + 6)));
            } else {
                put(sheet, row, column, cell.data[6] ? "1" : "0");
            }
        }
        if (record == records.size())
            ADD_FAILURE() << "the sheet at " << start << " has no end";
    }
    return sheets;
}

} // namespace orbelin::test
