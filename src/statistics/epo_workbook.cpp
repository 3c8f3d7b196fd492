#include "statistics/epo_workbook.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/record.h"
#include "schema/f_fhpx.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

namespace orbelin {

using namespace f_fhpx;

namespace {

constexpr quint32 blue = 0x0080FF;
constexpr quint32 pink = 0xFF80C0;
constexpr quint32 yellow = 0xFFFF80;
const QStringList monthNames{"JAN", "FEB", "MRT", "APR", "MEI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};
const QString amountFormat = "###,###,##0.00";

/// Each letter followed by two spaces.
QString spacedOut(const QString& word)
{
    QString spaced;
    for (const QChar letter : word)
        spaced += letter + QString("  ");
    return spaced;
}

void startBook(Workbook& book, Workbook::Orientation orientation)
{
    book.setFont("TAHOMA", 7);
    book.startSheet();
    book.setOrientation(orientation);
}

/// A bold, centred title over the columns `first` to `last` of the first row, all of them filled.
void title(Workbook::Row& row, int first, int last, const QString& text, quint32 fill)
{
    for (int column = first; column <= last; ++column)
        row[size_t(column)] = {.bold = true, .fill = fill, .centred = true};
    row[size_t(first)].value = text;
}

Workbook::Cell asText(const QString& text)
{
    return {.value = text, .format = "@"};
}

Workbook::Cell amount(const Decimal& figure, quint32 fill)
{
    return {.value = figure, .format = amountFormat, .fill = fill};
}

/// A read line of the history.
struct EpoLine {
    uint32_t group; ///< the number of its code
    qint64 id, date;
    Decimal amount;
};

/// The sums of each group of the `lines` (in the order of group) in `year` and the year before, each month's, and the
/// index up to each month; each group described as `masters` (GroupMaster) has it.
std::vector<EpoGroup> groupsOf(const std::vector<EpoLine>& lines, const CodeTable& codes, const KeyedRows& masters,
                               int year)
{
    std::vector<EpoGroup> groups;
    const std::vector<QString> texts = codes.texts();
    // Each sum is kept in cents as it grows, line after line.
    const auto add = [](Decimal& sum, const Decimal& amount) { sum = (sum + amount).rounded(2); };
    for (size_t at = 0; at < lines.size(); ++at) {
        const EpoLine& line = lines[at];
        if (at == 0 || line.group != lines[at - 1].group)
            groups.push_back(
                {.Groep = texts[line.group],
                 .description = textOf(masters, masters.findCode(codes.utf8(line.group)), GroupMaster::description)});
        EpoGroup& group = groups.back();
        const bool chosen = line.date / 10000 == year;
        add(chosen ? group.Tot1 : group.Tot2, line.amount);
        add((chosen ? group.months1 : group.months2)[size_t(line.date / 100 % 100 - 1)], line.amount);
    }
    for (EpoGroup& group : groups) {
        if (group.Tot2.isZero())
            continue;
        Decimal upTo;
        for (int month = 1; month <= 12; ++month) {
            upTo += group.months1[size_t(month - 1)];
            group.epo[size_t(month - 1)] = (upTo * 12 / (group.Tot2 * month)).rounded(2);
        }
    }
    return groups;
}

} // namespace

std::vector<EpoGroup> epoGroups(Context& ctx, int year, Progress* progress)
{
    const QDate first(year - 1, 1, 1);
    const QDate last(year, 12, 31);
    if (!first.isValid() || !last.isValid())
        return {};
    // In the order in which the engine finds them: the lines are put in the order of group and row id once read.
    const HistoryQuery query{db::Query(f_fhpx::table).where(between(fh_dat, first, last) && !db::isEmpty(fh_gro)),
                             {fh_gro, fh_dat, db::rowId(f_fhpx::table)}};
    enum { at_gro, at_dat, at_id };
    HistoryLineAmount amounts(ctx);
    CodeTable codes;
    std::vector<EpoLine> read;
    KeyedRows masters = GroupMaster::rows();
    return HistoryList(progress)
        .readKeyed(ctx.db, masters)
        .read(ctx.db, query, amounts,
              [&](const db::Cells& lines) {
                  read.push_back({codes.of(lines.utf8(at_gro)), lines.number(at_id).toInt(), lines.dateDigits(at_dat),
                                  amounts.amount(lines)});
              })
        // By group, and within one as stored.
        .order(read,
               [&] {
                   return ListOrder{{byCode(read, codes, [](const EpoLine& line) { return line.group; })},
                                    valuesOf(read, [](const EpoLine& line) { return line.id; })};
               })
        .rows(std::vector<EpoGroup>{}, [&] { return groupsOf(read, codes, masters, year); });
}

Workbook epoTotalsWorkbook(const std::vector<EpoGroup>& groups, int year)
{
    Workbook book;
    startBook(book, Workbook::Orientation::Landscape);
    book.merge(0, 2, 0, 14);
    book.merge(0, 15, 0, 27);
    Workbook::Row titles(28);
    title(titles, 2, 14, spacedOut("MAANDTOTALEN") + " " + QString::number(year), blue);
    title(titles, 15, 27, spacedOut("MAANDTOTALEN") + " " + QString::number(year - 1), pink);
    book.addRow(titles);

    Workbook::Row heading{{.value = "GROEP"}, {.value = "OMSCHRIJVING"}};
    for (int half = 0; half < 2; ++half) {
        for (const QString& month : monthNames)
            heading.push_back({.value = month});
        heading.push_back({.value = "TOTAAL"});
    }
    for (Workbook::Cell& cell : heading)
        cell.bold = true;
    book.addRow(heading);

    for (const EpoGroup& group : groups) {
        Workbook::Row row{asText(group.Groep), asText(group.description)};
        for (const Decimal& month : group.months1)
            row.push_back(amount(month, blue));
        row.push_back(amount(group.Tot1, blue));
        for (const Decimal& month : group.months2)
            row.push_back(amount(month, pink));
        row.push_back(amount(group.Tot2, pink));
        book.addRow(row);
    }
    return book;
}

Workbook epoFiguresWorkbook(const std::vector<EpoGroup>& groups, int year)
{
    Workbook book;
    startBook(book, Workbook::Orientation::Portrait);
    book.merge(0, 2, 0, 13);
    Workbook::Row titles(14);
    title(titles, 2, 13, spacedOut("EPO") + "  " + spacedOut("MAAND") + " " + QString::number(year), yellow);
    book.addRow(titles);

    Workbook::Row heading{{.value = "GROEP", .bold = true}, {.value = "OMSCHIJVING", .bold = true}};
    for (const QString& month : monthNames)
        heading.push_back({.value = month, .bold = true, .fill = yellow});
    book.addRow(heading);

    for (const EpoGroup& group : groups) {
        Workbook::Row row{asText(group.Groep), asText(group.description)};
        for (const Decimal& figure : group.epo)
            row.push_back(amount(figure, yellow));
        book.addRow(row);
    }
    return book;
}

} // namespace orbelin
