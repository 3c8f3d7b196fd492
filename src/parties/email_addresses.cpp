/*
 * Gathers the e-mail addresses and names of customers, for a text file and for pickers.
 * emailAddressLines narrows the customers with a query and then matches interests row by row, and
 * writeEmailAddressFile puts its lines in a file. customerEmailAddresses and customerContacts read
 * one customer with his contacts, and joinedPicks joins the texts that were ticked. The pickers
 * cut names and addresses to a fixed width; the file lines stay whole.
 */
#include "parties/email_addresses.h"

#include "core/interests.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "platform/values/text_cleaning.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"

#include <QDir>

namespace orbelin {

using namespace klpx;

namespace {

constexpr qsizetype nameWidth = 30;
constexpr qsizetype addressWidth = 100;

db::Query selectionQuery(const EmailSelection& selection)
{
    db::Expr where = kl_email != "";
    // The pairs hold references to the selection and to the fields, so they must not be kept
    // beyond this function. A blank choice adds no condition; a filled one is compared untrimmed.
    const std::pair<const QString&, const db::TextField&> choices[] = {
        {selection.type, kl_typ}, {selection.taal, kl_t}, {selection.soort, kl_klstatus}, {selection.agent, kl_agt}};
    for (const auto& [chosen, field] : choices) {
        if (!chosen.trimmed().isEmpty())
            where = where && field == chosen;
    }
    if (selection.promotie)
        where = where && kl_rvl4 == true;
    // The interests are selected because emailAddressLines matches them itself, outside the query.
    return db::Query(table).where(where).select({kl_opv, kl_email, kl_tel, kl_intresses}).orderBy(tag::opv);
}

/// Flags that the interests dialog gave select, also when nothing was ticked in it ("OF" then finds nobody, "EXACTE"
/// the customers without interests); only flags never given select on no interest.
bool hasInterests(const QString& flags)
{
    return !flags.trimmed().isEmpty();
}

/// Without blanks around it and without a leading "mailto:".
QString addressOf(const QString& entry)
{
    // The first trim brings "mailto:" to the front, the second takes the blanks that followed it,
    // and the cut comes last so that neither uses up the width.
    return Remove_Mailto(entry.trimmed()).trimmed().left(addressWidth);
}

} // namespace

QStringList emailAddressLines(Context& ctx, const EmailSelection& selection)
{
    const bool byInterest = hasInterests(selection.interesses);
    QStringList lines;
    ctx.db.each(selectionQuery(selection), [&](const db::Record& customer) {
        // The flags count as the field holds them, padded to its width, as the lists match them.
        const QString flags = QString(customer[kl_intresses]).leftJustified(kl_intresses.width);
        if (byInterest && !intresseSelect(flags, selection.interesses, selection.intresses_selectie))
            return;
        // Lower-casing comes first, so "MAILTO:" reaches Remove_Mailto in small letters. The field
        // is not split here: one with two addresses gives a line with three ";" instead of two.
        const QString email = Remove_Mailto(QString(customer[kl_email]).trimmed().toLower());
        lines.append(LowerHL(QString(customer[kl_opv]).trimmed()) + ';' + email + ';' +
                     QString(customer[kl_tel]).trimmed());
    });
    return lines;
}

qsizetype writeEmailAddressFile(Context& ctx, const EmailSelection& selection, const QString& folder,
                                const QString& name)
{
    // The lines are complete before the file is touched, so a read that throws leaves an existing
    // file as it was.
    const QStringList lines = emailAddressLines(ctx, selection);
    const QString base = folder.trimmed().isEmpty() ? QDir::currentPath() : folder.trimmed();
    // An absolute name overrides the folder, since QDir::filePath returns it unchanged.
    cp1252::writeLines(QDir(base).filePath(name.trimmed()), lines);
    return lines.size();
}

std::optional<CustomerPick> customerEmailAddresses(Context& ctx, const QString& customer)
{
    const std::optional<db::Row> found = ctx.db.find(tag::code, {customer});
    if (!found)
        return std::nullopt;
    CustomerPick pick{firstUpper((*found)[kl_nam]), {}};
    // The caption keeps the whole name; only the rows take the one cut to 30.
    const QString ownName = pick.name.left(nameWidth);
    for (const QString& entry : QString((*found)[kl_email]).split(';')) {
        // Tested after cleaning, so an entry of blanks between two ";" gives no row.
        if (const QString address = addressOf(entry); !address.isEmpty())
            pick.rows.push_back({ownName, address});
    }
    using namespace f_kppx;
    ctx.db.each(db::Query(f_kppx::table)
                    .where(kp_ref == customer && kp_email != "")
                    .select({kp_nam, kp_email})
                    .orderBy(f_kppx::tag::klant),
                [&](const db::Record& contact) {
                    // The query drops empty fields, but one that has nothing left after cleaning
                    // is dropped only here.
                    if (const QString address = addressOf(contact[kp_email]); !address.isEmpty())
                        pick.rows.push_back({firstUpper(contact[kp_nam]).left(nameWidth), address});
                });
    return pick;
}

std::optional<CustomerPick> customerContacts(Context& ctx, const QString& customer)
{
    const std::optional<db::Row> found = ctx.db.find(tag::code, {customer});
    if (!found)
        return std::nullopt;
    // A customer without contacts gives a pick without rows, which differs from the nullopt for an
    // unknown code.
    CustomerPick pick{firstUpper((*found)[kl_nam]), {}};
    using namespace f_kppx;
    ctx.db.each(db::Query(f_kppx::table).where(kp_ref == customer).select({kp_nam}).orderBy(f_kppx::tag::klant),
                [&](const db::Record& contact) { pick.rows.push_back({firstUpper(contact[kp_nam]).left(nameWidth)}); });
    return pick;
}

QString joinedPicks(const QStringList& ticked)
{
    QStringList trimmed;
    // Empty texts are kept: " A ", "" and "B" give "A;;B".
    for (const QString& text : ticked)
        trimmed.append(text.trimmed());
    return trimmed.join(';');
}

} // namespace orbelin
