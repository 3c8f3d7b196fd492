#pragma once

#include "printing/forms/document_print_dialog.h"

namespace orbelin {

class FormRegistry;

/// "bestel_print": the purchase orders of a range, each with its print date and, once the printer took it, its
/// printed mark; mailed to each order's supplier.
class PurchaseOrderPrintDialog : public DocumentPrintDialog {
public:
    explicit PurchaseOrderPrintDialog(Context& ctx);
    /// "Datum afdruk": written into every order printed, whatever the output.
    QDate AfdDat;

protected:
    bool initvar() override;
    std::optional<Document> document(const db::Row& header) override;
};

/// "bestel_open_print": the open lines of the purchase orders, by supplier. It writes nothing.
class OpenOrdersPrintDialog : public KivPrintForm {
public:
    explicit OpenOrdersPrintDialog(Context& ctx);
    QString pv_lev;
    int sel_aantdagen = 0;
    int SEL_SOORT = 1;
    bool SEL_MANUEEL = false;

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// "prtpav": one price request, to its supplier; marked printed once the printer took it.
class PriceRequestPrintDialog : public KivPrintForm {
public:
    explicit PriceRequestPrintDialog(Context& ctx);
    QString SEL_NR;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
    void printed(const printing::RunResult& run) override;

private:
    std::optional<printing::PrintedDocument> m_request;
};

/// The layout editor's sample of `bestel` and `prijsav`: the print of the dossier's latest purchase order or price
/// request, or of an empty one. For addLayoutSamples() (printing/layout_sample.h).
bool purchasingLayoutSample(Context& ctx, const QString& layout, report::Data& sample);

/// Registers the prints of purchase orders and price requests.
void registerPurchasingPrints(FormRegistry& forms);

} // namespace orbelin
