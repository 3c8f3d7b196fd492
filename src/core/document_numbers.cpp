/*
 * Gives documents their numbers and clears what is still stored under a number. A code leads to
 * the index in which candidates are looked up, and drawUnusedNumber asks a callback whether a
 * candidate is taken. For orders, delivery notes, invoices and credit notes the leftover sections
 * and lines go in the same transaction as the draw, so the caller gets a number with nothing under
 * it.
 */
#include "core/document_numbers.h"

#include "core/numbering.h"
#include "platform/db/database.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dkpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_ropx.h"
#include "schema/f_rrpx.h"
#include "schema/interventies.h"
#include "schema/tb_detail.h"
#include "schema/tb_hoofd.h"

namespace orbelin {

namespace {

constexpr int numberWidth = 8;

/// For documents whose sections and lines can outlive their header. These never get the number 0 either.
QString drawAndClean(Context& ctx, const QString& code, const QString& kind,
                     const std::function<bool(const QString&)>& inUse)
{
    return ctx.db.transaction([&] {
        const QString number = drawUnusedNumber(ctx, code, numberWidth, [&](const QString& candidate) {
            return candidate.toLongLong() == 0 || inUse(candidate);
        });
        // Comes after the draw, because only then is it known that no header has the number and
        // that the rows under it belong to no document.
        CleanDoc(ctx, kind, number);
        return number;
    });
}

QString drawInvoiceNumber(Context& ctx, const QString& code, const QString& kind)
{
    return drawAndClean(ctx, code, kind, [&](const QString& number) { return invoiceNumberInUse(ctx, kind, number); });
}

} // namespace

QString NewDoc(Context& ctx, const QString& code)
{
    // The callbacks keep a reference to the tag, not a copy, so the tag must outlive the draw.
    const auto usedIn = [&ctx](const db::Tag& headers) {
        return [&ctx, &headers](const QString& number) { return ctx.db.exists(headers, {number}); };
    };
    const QString series = code.toUpper();
    if (series == "FAK")
        return drawInvoiceNumber(ctx, series, codes::invoiceLetter);
    if (series == "LVB")
        return drawAndClean(ctx, series, "L", usedIn(f_hlpx::tag::code));
    if (series == "ORD")
        return drawAndClean(ctx, series, "O", usedIn(f_hopx::tag::code));

    const QHash<QString, const db::Tag*> others = {
        {"MAG", &f_magpx::tag::code},
        {"OFT", &f_ofhpx::tag::ofcod},
        {"IVF", &interventies::tag::code},
        {"TBH", &tb_hoofd::tag::code},
    };
    // A code that is not listed gives a null pointer, and so an empty number without a draw. "KDN"
    // is such a code: credit notes have a function of their own.
    const db::Tag* headers = others.value(series);
    return headers ? drawUnusedNumber(ctx, series, numberWidth, usedIn(*headers)) : QString();
}

QString newCreditNoteNumber(Context& ctx)
{
    return drawInvoiceNumber(ctx, "KDN", codes::creditNoteLetter);
}

bool invoiceNumberInUse(Context& ctx, const QString& kind, const QString& number)
{
    return ctx.db.exists(f_hfpx::tag::code, {kind, number}) || ctx.db.exists(f_fhhpx::tag::code, {kind, number});
}

void CleanDoc(Context& ctx, const QString& kind, const QString& number, const QString& department)
{
    // Without a further condition every row with the number goes. Invoices and credit notes share
    // their tables, so there the kind must match too: wiping invoice 00000012 leaves the lines of
    // credit note 00000012 alone.
    const auto wipe = [&](const db::TextField& numberField, const db::Expr& further = {}) {
        ctx.db.remove(*numberField.table, numberField == number && further);
    };
    // Sections and lines go together or not at all. A kind that matches no branch deletes nothing.
    ctx.db.transaction([&] {
        if (kind == "O") {
            wipe(f_ropx::ro_nr);
            wipe(f_dopx::do_nr);
        } else if (kind == "L") {
            wipe(f_rlpx::rl_lnr);
            wipe(f_dlpx::dl_nrl);
        } else if (kind == "R") {
            wipe(f_rrpx::rr_nr);
            wipe(f_drpx::dr_nr);
        } else if (kind == codes::invoiceLetter || kind == codes::creditNoteLetter) {
            const db::Expr ofDepartment = department.isEmpty() ? db::Expr() : f_dfpx::df_afdeling == department;
            wipe(f_rfpx::rf_nr, f_rfpx::rf_doc == kind);
            wipe(f_dfpx::df_nr, f_dfpx::df_doc == kind && ofDepartment);
        } else if (kind == "T") {
            wipe(f_dkpx::dk_nr);
        } else if (kind == "TB") {
            wipe(tb_detail::tbd_nr);
        }
    });
}

} // namespace orbelin
