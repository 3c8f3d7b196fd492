/*
 * Splits received text into records and lines. readResultText walks the lines that exchangeLines
 * gives, opens a record at a header line and adds the lines after it to that record;
 * isIdentificationList judges the text of a list.
 */
#include "claims/result_file.h"

#include <QStringList>

namespace orbelin::claims {

namespace {

constexpr char headerMark[] = "@HL@";

KivInformexRecord headerRecord(const QString& line)
{
    KivInformexRecord record;
    // Characters 3 and 4 hold the list number and character 5 the type; a number that cannot be
    // read gives 0.
    record.lijstnr = line.mid(2, 2).trimmed().toInt();
    record.type = line.mid(4, 1);
    return record;
}

} // namespace

QStringList exchangeLines(const QString& text)
{
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

ResultText readResultText(const QString& text, bool pasted)
{
    ResultText result;
    if (!pasted && !text.contains(controlMarker)) {
        result.error = "Bestand is corrupt";
        return result;
    }
    std::vector<KivInformexRecord>& records = result.records;
    // This record is there even when the pasted text opens with a header; its data then stays
    // empty.
    if (pasted)
        records.push_back({.type = "S", .lijstnr = 9});
    bool dropFirstCharacter = false;
    for (QString line : exchangeLines(text)) {
        if (line.contains(headerMark)) {
            records.push_back(headerRecord(line));
            dropFirstCharacter = records.back().type == "R";
            continue;
        }
        if (dropFirstCharacter) {
            // Only the first line after an "R" header loses its first character; the flag is
            // cleared at once, so later lines stay whole.
            line.remove(0, 1);
            dropFirstCharacter = false;
        }
        if (!records.empty())
            records.back().data += line + "\r\n";
    }
    return result;
}

bool isIdentificationList(const QString& data)
{
    const bool identifies = data.startsWith("INFORMEX") || data.mid(1).startsWith("INFORMEX");
    return identifies && exchangeLines(data).size() <= 2;
}

} // namespace orbelin::claims
