/*
 * Adds a line's amount, in two currencies, to the rows of a list while they are read.
 * withListedAmounts() looks up the positions of the needed fields once, and its reader then passes
 * each row's values at those positions to listedLineAmount().
 */
#include "printing/listed_amounts.h"

#include "core/currency.h"
#include "platform/db/table.h"
#include "schema/codes.h"

#include <algorithm>
#include <stdexcept>

namespace orbelin::printing {

namespace {

constexpr int cents = 2;

/// The position of a field among the rows' columns; the rows come from a query that selects it.
size_t columnOf(const std::vector<report::Column>& columns, const db::AnyField& field)
{
    // The table must match as well as the name, since joined tables may share a field name.
    const auto found = std::ranges::find_if(columns, [&](const report::Column& column) {
        return column.name == QLatin1String(field.name) && column.table == QLatin1String(field.table->name());
    });
    if (found == columns.end())
        throw std::logic_error(std::string("The list's rows lack the field ") + field.name);
    return size_t(found - columns.begin());
}

} // namespace

ListedAmount listedLineAmount(const Context& ctx, const Decimal& quantity, const Decimal& price,
                              const Decimal& discount, bool creditNote, const QString& currency, const Decimal& rate)
{
    // 3 pieces at 19.99 less 15% give 50.9745, so 50.97, or -50.97 on a credit note. The
    // conversion starts from this rounded amount.
    const Decimal value = (quantity * price * (100 - discount) / 100).rounded(cents);
    const Amount own(creditNote ? -value : value, currency);
    return {own, inRatesCurrency(ctx, own, rate)};
}

report::Rows withListedAmounts(const Context& ctx, const report::Rows& rows, const ListedLineFields& fields)
{
    std::vector<report::Column> columns = rows.columns();
    const size_t quantity = columnOf(columns, fields.quantity);
    const size_t price = columnOf(columns, fields.price);
    const size_t discount = columnOf(columns, fields.discount);
    const size_t currency = columnOf(columns, fields.currency);
    const size_t rate = columnOf(columns, fields.rate);
    // Without a kind field no line counts as a credit note.
    const std::optional<size_t> kind =
        fields.kind ? std::optional(columnOf(columns, *fields.kind)) : std::optional<size_t>();
    // Appended at the end, so the positions found above stay valid; the reader must add its values
    // in this same order.
    for (const char* name : {"bedrag", "bedrag_st"})
        columns.emplace_back(name, ValueType::Number).exported = false;

    // Each call starts a new reading of the source rows. `ctx` is held by reference and must
    // outlive the returned rows.
    return report::Rows(std::move(columns), [&ctx, rows, quantity, price, discount, currency, rate, kind] {
        return [&ctx, read = rows.read(), quantity, price, discount, currency, rate, kind](report::Values& values) {
            if (!read(values))
                return false;
            const bool creditNote = kind && values[*kind].text() == codes::creditNoteLetter;
            const ListedAmount amount =
                listedLineAmount(ctx, values[quantity].number(), values[price].number(), values[discount].number(),
                                 creditNote, values[currency].text(), values[rate].number());
            values.emplace_back(amount.own.value());
            values.emplace_back(amount.standard.value());
            return true;
        };
    });
}

} // namespace orbelin::printing
