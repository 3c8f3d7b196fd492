/*
 * Prints open invoices one at a time: the constructor describes the invoice table to the base
 * dialog and sets the layout, file code and header choice before it calls build(), and Afdruk()
 * turns one number into the data of its print.
 */
#include "printing/forms/invoice_range_print.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "printing/form_names.h"
#include "printing/invoice_print.h"
#include "schema/codes.h"
#include "schema/f_hfpx.h"
#include "ui/form_registry.h"

namespace orbelin {

InvoiceRangePrint::InvoiceRangePrint(Context& ctx)
    : KivDocPrint(ctx, {.index = f_hfpx::tag::code,
                        .doccode = f_hfpx::hf_nr,
                        .docdat = f_hfpx::hf_dat,
                        .docklant = f_hfpx::hf_naam,
                        .kindField = &f_hfpx::hf_doc,
                        .kind = codes::invoiceLetter,
                        .opzform = formNames::factuur_search})
{
    rapport = "factuur";
    bestandscode = "FAK";
    printheader = ctx.ms.ms_hdfak;
    build();
}

std::optional<printing::PrintSource> InvoiceRangePrint::Afdruk(const QString& number)
{
    std::optional<printing::InvoicePrint> print =
        printing::invoicePrint(ctx, printing::InvoiceBook::Open, codes::invoiceLetter, number, {});
    // A number for which no print can be made gives an empty optional, not a source without rows.
    if (!print)
        return std::nullopt;
    print->source.layoutFolder = ctx.appl.progdir;
    return std::move(print->source);
}

void registerInvoiceRangePrint(FormRegistry& forms)
{
    forms.add<InvoiceRangePrint>(formNames::kivdocprint);
}

} // namespace orbelin
