#pragma once

#include "printing/forms/document_range_print.h"

namespace orbelin {

class FormRegistry;

/// `kivdocprint` over the open invoices: one print per invoice, from a range of numbers or a list.
class InvoiceRangePrint : public KivDocPrint {
public:
    explicit InvoiceRangePrint(Context& ctx);

protected:
    std::optional<printing::PrintSource> Afdruk(const QString& number) override;
};

void registerInvoiceRangePrint(FormRegistry& forms);

} // namespace orbelin
