/*
 * Splits and rebuilds lines of separated fields, and reads whole files into rows of equal width.
 * The functions share one rule for the separator, and those that read fields share one for
 * trailing blanks and quotes. Splitting comes before unquoting, so a separator between quotes
 * still divides.
 */
#include "core/separated_text.h"

#include "core/prompt.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/values/fixed_text.h"

namespace orbelin {

namespace {

QChar usable(QChar separator)
{
    return separator.isNull() || separator == ' ' ? QChar(';') : separator;
}

QString unquoted(const QString& rawField)
{
    const QString field = trimRight(rawField);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return field.size() >= 2 && field.startsWith('"') && field.endsWith('"') ? field.mid(1, field.size() - 2) : field;
}

/// A separator that closes the line opens no further field.
QStringList fieldsOf(const QString& line, QChar separator)
{
    QStringList fields = trimRight(line).split(separator);
    // "a;b;" gives two fields and "a;b;;" three, as only one empty field is dropped.
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    std::ranges::transform(fields, fields.begin(), unquoted);
    return fields;
}

} // namespace

QString FieldNr(const QString& line, int number, QChar separator)
{
    // Numbers below 1 read the first field.
    const int index = std::max(number, 1) - 1;
    return unquoted(line.section(usable(separator), index, index));
}

QString SetFieldNr(const QString& line, int number, const QString& text, QChar separator)
{
    QStringList fields = line.split(usable(separator));
    // Splitting gives at least one field, so the clamp has a valid range: field 9 of "a;b"
    // replaces "b".
    fields[std::clamp<qsizetype>(number, 1, fields.size()) - 1] = text;
    return fields.join(usable(separator));
}

int FieldPos(const QString& name, const QString& list)
{
    constexpr int notFound = 100;

    QStringList items = list.trimmed().split(',');
    if (items.last().isEmpty())
        items.removeLast();
    for (int index = 0; index < items.size(); ++index) {
        if (items[index].trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return index + 1;
    }
    // An empty name can match an empty item first: "a,,b" gives 2 from the loop, while "a,b,c"
    // gives 3 here.
    return name.trimmed().isEmpty() ? int(items.size()) : notFound;
}

std::optional<std::vector<QStringList>> csvToArray(Context& ctx, const QString& path, QChar separator,
                                                   bool dropEmptyTail)
{
    const QString file = resolvePath(path);
    QStringList lines = QFileInfo(file).isFile() ? cp1252::readLines(file) : QStringList();
    const auto isEmptyLine = [&](QString line) {
        // The line is a copy, so removing separators for the test leaves the stored line whole.
        return trimRight(dropEmptyTail ? line.remove(usable(separator)) : line).isEmpty();
    };
    while (!lines.isEmpty() && isEmptyLine(lines.last()))
        lines.removeLast();
    if (lines.isEmpty())
        return std::nullopt;

    std::vector<QStringList> rows;
    qsizetype columns = 1;
    Progress progress(ctx.prompt, "reading file", lines.size());
    for (const QString& line : lines) {
        rows.push_back(fieldsOf(line, usable(separator)));
        columns = std::max(columns, rows.back().size());
        if (!progress.step())
            return std::nullopt;
    }
    // Shorter rows are filled up with empty fields to the widest row.
    for (QStringList& row : rows)
        row.resize(columns);
    return rows;
}

} // namespace orbelin
