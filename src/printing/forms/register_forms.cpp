#include "printing/forms/register_forms.h"

#include "printing/forms/article_labels_print.h"
#include "printing/forms/document_print_dialogs.h"
#include "printing/forms/document_settings.h"
#include "printing/forms/invoice_print_form.h"
#include "printing/forms/invoice_range_print.h"
#include "printing/forms/layout_editor.h"
#include "printing/forms/print_flow.h"
#include "printing/forms/printer_scan.h"
#include "printing/forms/printer_setup.h"

namespace orbelin {

void registerPrintingForms(FormRegistry& forms)
{
    registerPrinterSetup(forms);
    registerPrinterScan(forms);
    registerPrintFlow(forms);
    registerDocumentSettings(forms);
    registerLayoutEditor(forms);
    registerInvoicePrintForms(forms);
    registerInvoiceRangePrint(forms);
    registerDocumentPrints(forms);
    registerArticleLabelsPrint(forms);
}

} // namespace orbelin
