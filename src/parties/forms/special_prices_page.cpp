/*
 * Builds the customer form's page of special prices: a grid of the customer's article rows, with
 * input fields for the current line. The rows are tied to the customer by his code, which the
 * `setkey` hook also puts in a line. Before an article code is accepted, it is compared with the
 * other lines the grid holds. Price and discount close each other, so a change in either, or in
 * the article, refreshes the form to have the edit conditions worked out again.
 */
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "parties/forms/customer_form.h"
#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace f_oprpx;

/// The customer's own price or discount per article, in his rows of `f_oprpx`, which also hold what he last paid and
/// was quoted. Only the fields typed here are written back, so that a price that a document recorded in the meantime
/// stays; a row gives either a price or a discount.
Page& KivKlanten::specialPricesPage()
{
    auto& lines = make<KivDataDetail>(
        LineSettings{.basefile = table,
                     .hoofd = {op_klt},
                     .masterfield = [this] { return db::Key{record()[klpx::kl_cod]}; },
                     .storage = LineStorage::Offline,
                     .order = {op_grc, op_art},
                     .allowinsert = false,
                     .updaterecalways = true,
                     .sqlupdate = true,
                     .sqlupdatenewfields = true,
                     // A document saved meanwhile may have made the row of a new article, with the price it sold at.
                     .joinstored = &tag::code,
                     .lastlinefilter = op_prijs == Decimal(0) && op_kort == Decimal(0) && op_com == "",
                     .lastlineonlyedited = true},
        GridColumns{GridColumn("Datum", op_dat), GridColumn("Artikel", op_art).width(16),
                    GridColumn("Omschrijving",
                               [this](const db::Row& line) {
                                   // The tab keeps the two parts apart in the cache key: group "A"
                                   // with article "BC" would otherwise give the same "ABC" as
                                   // group "AB" with article "C".
                                   const QString key = line[op_grc] + '\t' + line[op_art];
                                   auto name = m_articleNames.find(key);
                                   // The database is asked only when a pair is not in the cache
                                   // yet; what the lookup gave is then kept for the next time the
                                   // grid needs this text.
                                   if (name == m_articleNames.end())
                                       name = m_articleNames.insert(key, ctx.db.lookup(f_arpx::tag::arcod,
                                                                                       {line[op_grc], line[op_art]},
                                                                                       f_arpx::ar_omn));
                                   return Value(*name);
                               })
                        .width(30),
                    GridColumn("Prijs in euro", op_prijs), GridColumn("Korting", op_kort),
                    GridColumn("Com", op_com).width(12), GridColumn("Geldig tot", op_einddatum)});
    m_specialPrices = &lines;
    // Fills the same field that `masterfield` selects on, so that the line belongs to the customer
    // on the form.
    lines.hooks().setkey = [this](db::Row& line) {
        line.set(op_klt, record()[klpx::kl_cod]).set(op_dat, ctx.clock.today());
    };
    // Fetches the current line at each call instead of holding on to one row, because the edit
    // conditions below run again after the user has moved to another line.
    const auto line = [&lines]() -> const db::Row& { return lines.line(); };
    const auto hasLine = [&lines] { return !lines.engine().isEmpty(); };

    ComboBox& group = combo(op_grc, groupChoices());
    // The group can be chosen only while the line has no article yet. `hasLine` comes first, so
    // that an empty grid is never asked for its line.
    group.allowEmpty().editOnlyIf([line, hasLine] { return hasLine() && line()[op_art].isEmpty(); });
    KeyInput& article = key(op_art, {.mainindex = f_arpx::tag::arcod,
                                     .tablegroep = lines.field(op_grc),
                                     .retgroep = true,
                                     .opzform = formNames::serart,
                                     .opzfilt = formNames::serart2});
    article.upper();
    // A customer has one row per article.
    article.CheckOK([this, &lines, &article] {
        const QString code = article.code().trimmed();
        if (code.isEmpty())
            return true;
        const QString group = lines.line()[op_grc];
        for (int index = 0; index < lines.engine().count(); ++index) {
            const db::Row& other = lines.engine().at(index);
            // The current line is skipped, as it would match itself. Group and article count
            // together: with "A"/"100" in the grid, a second "A"/"100" is refused, but "B"/"100"
            // passes.
            if (index != lines.engine().index() && other[op_grc] == group && other[op_art].trimmed() == code) {
                ctx.prompt.warn("Artikel komt reeds voor");
                return false;
            }
        }
        return true;
    });
    article.onChange([this] { refreshform(); });
    TextBox& price = text(op_prijs);
    // Both fields are open while both are 0. A price of 12.50 closes the discount until the price
    // is 0 again, and a discount closes the price in the same way.
    price.editOnlyIf([line] { return line()[op_kort] == Decimal(0); }).onChange([this] { refreshform(); });
    TextBox& discount = text(op_kort);
    discount.editOnlyIf([line] { return line()[op_prijs] == Decimal(0); }).onChange([this] { refreshform(); });

    return page("Speciale prijzen", Column{lines, Fields{{"Datum", date(op_dat)},
                                                         {"Artikel", group, article},
                                                         {"Prijs in euro", price, "Korting", discount},
                                                         {"Com", text(op_com)},
                                                         {"Geldig tot", date(op_einddatum)}}})
        .named("speciaal");
}

} // namespace orbelin
