/*
 * Builds net price lists as text files, for one chosen customer or for a whole series of them.
 * Both entry points turn their request into a customer row, a path and an article filter, and hand
 * these to one shared writer. That writer puts down the header, has the pricing code call it back
 * per article, and commits the file last. The layout passed along decides the columns, whether
 * promotions count and how the net price is found, so titles and article columns must change
 * together. Refusals reach the user as messages, and the caller sees them only in the result.
 */
#include "exchange/net_price_files.h"

#include "core/amounts.h"
#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/values/fixed_text.h"
#include "pricing/catalogue_prices.h"
#include "schema/f_arpx.h"
#include "schema/klpx.h"

#include <QDir>

namespace orbelin::exchange {

namespace {

enum class Layout {
    OneCustomer,     ///< with the packing
    MarkedCustomers, ///< with the stock mark and the old numbering
};

// Brings a text to exactly the field's width: in a field of 5, "AB" gets three spaces behind it
// and "ABCDEFG" is cut to "ABCDE".
QString padded(const QString& text, const db::AnyField& field)
{
    return text.leftJustified(field.width, u' ', true);
}

/// The net price with four decimals and a decimal comma: 12,2500.
QString priceText(const Decimal& price)
{
    return price.rounded(4).toString(4).replace(u'.', u',');
}

// Spaces inside the text go as well as those around it: " 1 2" becomes "12".
QString withoutSpaces(QString text)
{
    return text.remove(u' ');
}

// The fixed text below the titles points the reader to column 3, so the net price has to stay the
// third title and the third column in both layouts.
QByteArray headerLines(const db::Row& customer, Layout layout)
{
    const QStringList titles =
        layout == Layout::OneCustomer
            ? QStringList{"Intern", "Omschrijving", "Netto vkp", "Eenh", "Fab code", "Verpakt per"}
            : QStringList{"Artikel", "Omschrijving", "Netto vkp", "Eenh", "Fab code", "In stock?", "oGr", "oArt"};
    const QString blank(layout == Layout::OneCustomer ? 300 : 350, u' ');
    const QStringList lines{
        "Klant: " + customer[klpx::kl_cod] + " " + padded(customer[klpx::kl_nam], klpx::kl_nam),
        titles.join(u'\t'),
        blank,
        "Opmerking",
        "De prijzen die u vindt in kolom 3 zijn NETTO prijzen",
        blank,
    };
    return cp1252::encode(lines.join("\r\n") + "\r\n");
}

// Follows the order of the titles in headerLines: six columns for one customer, eight for the
// marked ones. Only the latter put the group and a slash before the article code.
QString articleLine(const db::Record& article, const Decimal& net, Layout layout)
{
    using namespace f_arpx;
    QStringList columns;
    columns << (layout == Layout::OneCustomer ? article[ar_cod].trimmed()
                                              : article[ar_grc] + "/" + article[ar_cod].trimmed());
    columns << padded(article[ar_omn], ar_omn) << priceText(net) << padded(article[ar_nve], ar_nve)
            << padded(article[ar_fabcode], ar_fabcode);
    if (layout == Layout::OneCustomer) {
        columns << padded(article[ar_verp], ar_verp);
    } else {
        columns << (article[ar_voorraad] ? "OK" : "") << NullLead(withoutSpaces(article[ar_oldgrc]), 3)
                << NullLead(withoutSpaces(article[ar_oldart]), 4);
    }
    return columns.join(u'\t');
}

/// One customer's file: false after telling the user that it could not be made.
bool writeFileOf(Context& ctx, const db::Row& customer, const QString& path, const std::optional<db::Expr>& where,
                 Layout layout, const NetPriceProgress& progress)
{
    using namespace f_arpx;
    const auto refuse = [&] {
        Dsp_Message(ctx, "Bestand kan niet worden aangemaakt (" + QDir::toNativeSeparators(path) + ")",
                    MessageKind::Information);
        return false;
    };
    // Only file errors become a message and false; an error of another kind, from the database for
    // instance, passes on to the caller.
    try {
        AtomicFile file(path);
        file.write(headerLines(customer, layout));
        const PriceRequest request{.customer = customer[klpx::kl_cod], .noPromotions = layout == Layout::OneCustomer};
        const CatalogueSelection selection{
            .where = where.value_or(db::Expr()),
            .columns = {ar_omn, ar_nve, ar_fabcode, ar_verp, ar_voorraad, ar_oldgrc, ar_oldart, ar_berek}};
        qint64 written = 0;
        // An absent filter and an empty one differ here: without a filter no article is asked for,
        // while an empty expression still runs the catalogue, with no condition on the articles.
        if (where) // nothing chosen, nothing but the header
            priceCatalogue(ctx, request, selection, [&](const db::Record& article, const SellingPrice& price) {
                // For one customer the discount is always taken off; for marked customers only
                // where ar_berek is 1. With a price of 100 and a discount of 25, a marked
                // customer's article with ar_berek 2 is written as 100,0000.
                const bool grossLessDiscount = layout == Layout::OneCustomer || article[ar_berek] == Decimal(1);
                const Decimal net = grossLessDiscount ? MinPercent(price.price, price.discount) : price.price;
                file.write(cp1252::encode(articleLine(article, net, layout) + "\r\n"));
                ++written;
                // The callbacks are optional, and calling an empty std::function throws, hence the
                // test.
                if (progress.article)
                    progress.article(QString("Even geduld, bezig met exporteren artikels .. (%1)").arg(written));
                return true;
            });
        file.commit();
    } catch (const FileError&) {
        return refuse();
    }
    return true;
}

} // namespace

QString netPriceFolder(Context& ctx, const QString& typed)
{
    const QString folder = normalPath(typed);
    return folder.isEmpty() ? ctx.appl.progdir : folder;
}

// Takes the folder as typed, since it resolves it through netPriceFolder itself. The code is
// trimmed first, so that padding does not end up in the file name.
QString netPriceFilePath(Context& ctx, const QString& folder, const QString& customer)
{
    return QDir(netPriceFolder(ctx, folder)).filePath("VYK" + safeFileName(customer.trimmed()) + ".txt");
}

std::optional<QString> writeCustomerNetPrices(Context& ctx, const CustomerNetPrices& request,
                                              const NetPriceProgress& progress)
{
    using namespace f_arpx;
    // A blank code is not looked up at all; it ends in the same message as a code that is not
    // found.
    const std::optional<db::Row> customer =
        request.customer.trimmed().isEmpty() ? std::nullopt : ctx.db.find(klpx::tag::code, {request.customer});
    if (!customer) {
        Dsp_Message(ctx, "Gelieve een klant in te vullen!", MessageKind::Information);
        return std::nullopt;
    }
    // Stays absent when no group is ticked, even with stockOnly set, so that the file then holds
    // just its header.
    std::optional<db::Expr> where;
    if (!request.groups.isEmpty()) {
        where = db::isIn(ar_grc, std::vector<Value>(request.groups.begin(), request.groups.end()));
        if (request.stockOnly)
            where = *where && db::Expr(ar_voorraad);
    }
    // The name comes from the code in the record found, not from the code as typed.
    const QString path = netPriceFilePath(ctx, request.folder, (*customer)[klpx::kl_cod]);
    if (!writeFileOf(ctx, *customer, path, where, Layout::OneCustomer, progress))
        return std::nullopt;
    Dsp_Message(ctx, "Bestand is aangemaakt!", MessageKind::Information);
    return path;
}

MarkedCustomersFiles writeMarkedCustomersNetPrices(Context& ctx, const MarkedCustomersNetPrices& request,
                                                   const NetPriceProgress& progress)
{
    using namespace f_arpx;
    // Starts as an empty expression, never as an absent filter: with no bounds and no stock
    // condition the articles of all groups are asked for.
    db::Expr where;
    if (request.stockOnly)
        where = db::Expr(ar_voorraad);
    // The first condition replaces the empty expression, later ones are joined to it with "and".
    const auto narrow = [&](const db::Expr& condition) { where = where.isNone() ? condition : where && condition; };
    // Both bounds are inclusive and work alone or together: from "010" to "020" takes those two
    // groups and what sorts between them.
    if (!request.fromGroup.trimmed().isEmpty())
        narrow(db::Expr(ar_grc) >= request.fromGroup.trimmed());
    if (!request.toGroup.trimmed().isEmpty())
        narrow(db::Expr(ar_grc) <= request.toGroup.trimmed());
    MarkedCustomersFiles files;
    const std::vector<db::Row> customers =
        ctx.db.rows(db::Query(klpx::tag::code).where(db::Expr(klpx::kl_disk) == true));
    for (const db::Row& customer : customers) {
        if (progress.customer)
            progress.customer("Bezig met klant: " + customer[klpx::kl_cod] + " " + customer[klpx::kl_nam]);
        const QString path = netPriceFilePath(ctx, request.folder, customer[klpx::kl_cod]);
        // writeFileOf has told the user already. If the second of three customers fails, the first
        // path stays in the list, the second is not added and the third is not tried.
        if (!writeFileOf(ctx, customer, path, where, Layout::MarkedCustomers, progress)) {
            files.stopped = true;
            break;
        }
        files.written.append(path);
    }
    return files;
}

} // namespace orbelin::exchange
