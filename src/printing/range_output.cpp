#include "printing/range_output.h"

#include "platform/files/cp1252.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/report/run.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cmath>
#include <cstdio>

namespace orbelin::printing {
namespace {

/// The widest text field that a table file holds in one byte of width.
constexpr int widestText = 254;
constexpr int widestNumber = 20;

/// Ten letters at most, in capitals, unique among the fields before it.
QString fieldName(const QString& column, QSet<QString>& taken)
{
    QString name = column.section('.', -1).toUpper().left(10);
    if (name.isEmpty())
        name = "VELD";
    for (int n = 1; taken.contains(name); ++n) {
        const QString suffix = QString::number(n);
        name = name.left(10 - suffix.size()) + suffix;
    }
    taken.insert(name);
    return name;
}

/// What the values of one column need.
struct Measure {
    int width = 1;
    int decimals = 0;
};

void measure(Measure& m, const Value& value, ValueType type)
{
    if (type == ValueType::Text) {
        m.width = std::max(m.width, int(std::min<qsizetype>(value.toString().size(), widestText)));
    } else if (type == ValueType::Number && value.type() == ValueType::Number) {
        m.decimals = std::max(m.decimals, std::min(value.number().decimals(), 8));
        m.width = std::max(m.width, int(value.number().toString().size()));
    }
}

} // namespace

std::vector<TableField> tableFieldsFor(const std::vector<report::Rows>& documents)
{
    if (documents.empty())
        return {};
    const std::vector<report::Column>& columns = documents.front().columns();
    std::vector<Measure> measures(columns.size());
    for (const report::Rows& rows : documents) {
        report::Rows::Reader read = rows.read();
        report::Values row;
        while (read(row))
            for (size_t c = 0; c < columns.size() && c < row.size(); ++c)
                measure(measures[c], row[c], columns[c].type);
    }
    std::vector<TableField> fields;
    QSet<QString> taken;
    for (size_t c = 0; c < columns.size(); ++c) {
        const report::Column& column = columns[c];
        TableField field{.name = fieldName(column.name, taken)};
        switch (column.type) {
        case ValueType::Number: {
            const int decimals = column.decimals >= 0 ? std::min(column.decimals, 8) : measures[c].decimals;
            field.type = 'N';
            field.decimals = decimals;
            // Room for the sign, the point and the widest value at these decimals.
            field.width = std::clamp(measures[c].width + decimals + 2, 10, widestNumber);
            break;
        }
        case ValueType::Date:
        case ValueType::DateTime:
            field.type = 'D';
            field.width = 8;
            break;
        case ValueType::Logical:
            field.type = 'L';
            field.width = 1;
            break;
        case ValueType::Text:
            field.type = 'C';
            field.width = measures[c].width;
            break;
        }
        fields.push_back(field);
    }
    return fields;
}

void writeTableFile(const QString& path, const std::vector<report::Rows>& documents, QDate today)
{
    const std::vector<TableField> fields = tableFieldsFor(documents);
    if (fields.empty())
        throw FileError::writing(path, "een tabel zonder velden");
    // Written beside its place, so that the rename that puts it there cannot cross file systems.
    const QFileInfo target(path);
    QTemporaryFile scratch(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    if (!scratch.open())
        throw FileError::writing(path, scratch.errorString());
    scratch.close();
    TableFile file = TableFile::create(scratch.fileName(), fields, today);
    TableFile::Append append = file.append(today);
    for (const report::Rows& rows : documents) {
        report::Rows::Reader read = rows.read();
        report::Values row;
        while (read(row)) {
            TableRecord record = file.blank();
            for (size_t c = 0; c < fields.size() && c < row.size(); ++c) {
                Value value = row[c];
                if (value.type() == ValueType::DateTime)
                    value = value.dateTime().date();
                else if (fields[c].type == 'C' && value.type() != ValueType::Text)
                    value = value.toString();
                else if (fields[c].type == 'N' && value.type() != ValueType::Number)
                    value = Decimal();
                else if (fields[c].type == 'D' && value.type() != ValueType::Date)
                    value = QDate();
                else if (fields[c].type == 'L' && value.type() != ValueType::Logical)
                    value = false;
                record.set(int(c), value);
            }
            append.add(record);
        }
    }
    append.commit();
    // The scratch file is the user's alone; the table file is read by others, as the program's other files are.
    publishFile(scratch.fileName(), path);
    scratch.setAutoRemove(false);
}

QStringList pageText(const report::Page& page)
{
    constexpr double columnWidth = 25.4 / 10;
    constexpr double lineHeight = 25.4 / 6;
    /// Texts whose tops differ less than this stand on one printed row.
    constexpr double sameRow = 2;
    struct Piece {
        double top;
        int column;
        QString text;
    };
    std::vector<Piece> pieces;
    for (const report::Block& block : page.blocks)
        for (const report::Mark& mark : block.marks) {
            if (mark.kind != report::MarkKind::Text)
                continue;
            for (int n = 0; n < mark.lines.size(); ++n) {
                const QString text = mark.lines[n].trimmed();
                if (text.isEmpty())
                    continue;
                int column = int(std::lround(mark.rect.left() / columnWidth));
                if (mark.style.align == report::Align::Right)
                    column = int(std::lround(mark.rect.right() / columnWidth)) - int(text.size());
                else if (mark.style.align == report::Align::Centre)
                    column = int(std::lround(mark.rect.center().x() / columnWidth)) - int(text.size()) / 2;
                pieces.push_back({mark.rect.top() + n * mark.style.lineHeight(), std::max(0, column), text});
            }
        }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    // Each printed row is a line of its own, at its place on the grid where that is still free, else on the next
    // line: rows closer together than the grid's lines never run into one.
    QStringList lines;
    for (auto first = pieces.begin(); first != pieces.end();) {
        const double below = first->top + sameRow;
        const auto next = std::find_if(first, pieces.end(), [&](const Piece& piece) { return piece.top > below; });
        std::vector<Piece> row(first, next);
        first = next;
        std::stable_sort(row.begin(), row.end(), [](const Piece& a, const Piece& b) { return a.column < b.column; });
        const qsizetype at = std::max(lines.size(), qsizetype(std::lround(row.front().top / lineHeight)));
        while (lines.size() <= at)
            lines << QString();
        // Left to right; a text that the one before it reaches moves on past it, so none is overwritten.
        QString& line = lines[at];
        for (const Piece& piece : row) {
            const int column = line.isEmpty() ? piece.column : std::max(piece.column, int(line.size()) + 1);
            line = line.leftJustified(column, ' ') + piece.text;
        }
    }
    return lines;
}

report::Outcome writeTextFile(const std::vector<report::Job>& jobs, const QString& path)
{
    return report::outcomeOf([&](report::Outcome& outcome) {
        QByteArray text;
        bool first = true;
        for (const report::Job& job : jobs) {
            report::Run run(job);
            report::forEachPage(run, job, outcome, [&](const report::Page& page) {
                if (!first)
                    text += '\f';
                first = false;
                for (const QString& line : pageText(page))
                    text += cp1252::encode(line) + "\r\n";
            });
        }
        writeFile(path, text);
    });
}

} // namespace orbelin::printing
