/*
 * Builds the article rows for shelf labels in two stages. The database query joins articles to
 * their groups and handles group range, stock and order; the article code range is then applied
 * row by row while reading, because it compares numeric values taken from text codes. The filter
 * drops rows without reordering them.
 */
#include "printing/article_labels.h"

#include "platform/db/database.h"
#include "platform/values/number_text.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"

namespace orbelin {

using namespace f_arpx;

namespace {

/// What the article codes let through, by numeric value; none when every code is taken.
std::function<bool(const Decimal&)> codeRange(const ArticleLabelSelection& selection)
{
    // The last code is cut to four characters and the first is not: a last code "12345" limits the
    // range at 1234.
    const QString first = selection.PV_VANART.trimmed().toUpper();
    const QString last = selection.PV_TOTART.trimmed().toUpper().left(4);
    // An empty function, not one that accepts everything, so that the caller can return the
    // query's rows unwrapped.
    if (selection.PV_VANGROEP.trimmed().isEmpty() || (first.isEmpty() && last.isEmpty()))
        return {};
    const Decimal from = xVAL(first);
    if (last.isEmpty())
        return [from](const Decimal& code) { return code > from; };
    const Decimal to = xVAL(last);
    return [from, to](const Decimal& code) { return code >= from && code <= to; };
}

} // namespace

report::Rows articleLabelRows(db::Database& database, const ArticleLabelSelection& selection)
{
    db::Query query = db::Query(f_arpx::table)
                          .join(f_grpx::table, f_grpx::gr_cod == ar_grc)
                          .where(!f_grpx::gr_nafd)
                          .orderBy({ar_grc, ar_cod});
    if (const QString first = selection.PV_VANGROEP.trimmed().toUpper(); !first.isEmpty()) {
        QString last = selection.PV_TOTGROEP.trimmed().toUpper();
        if (last.isEmpty())
            last = first;
        query.where(between(ar_grc, first, last));
    }
    if (selection.STOCK)
        query.where(ar_voorraad);

    const report::Rows all(database, query);
    const std::function<bool(const Decimal&)> inRange = codeRange(selection);
    if (!inRange)
        return all;
    const auto& columns = all.columns();
    const auto code = std::find_if(columns.begin(), columns.end(), [](const report::Column& column) {
        return column.name == QLatin1String(ar_cod.name) && column.table == QLatin1String(f_arpx::table.name());
    });
    // The position is worked out once, by field and table name, and used for each row after that.
    const auto position = std::size_t(code - columns.begin());
    return report::Rows(columns, [all, inRange, position] {
        // Each call of the outer function starts a fresh read of the query, with its own `read`
        // state, so the rows can be gone through more than once.
        return [read = all.read(), inRange, position](report::Values& row) {
            while (read(row)) {
                if (inRange(xVAL(row[position].text())))
                    return true;
            }
            return false;
        };
    });
}

} // namespace orbelin
