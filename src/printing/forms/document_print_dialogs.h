#pragma once

#include "printing/delivery_note_print.h"
#include "printing/forms/document_print_dialog.h"

namespace orbelin {

class FormRegistry;

/// "prtord": order confirmations of a range of orders.
class OrderPrintDialog : public DocumentPrintDialog {
public:
    explicit OrderPrintDialog(Context& ctx);
    /// "Afdruk detailprijzen".
    bool sel_prijzen = true;

protected:
    std::optional<Document> document(const db::Row& header) override;
};

/// "prtmag": the warehouse slips of a range; those of direct deliveries go to this PC's list printer.
class SlipPrintDialog : public DocumentPrintDialog {
public:
    explicit SlipPrintDialog(Context& ctx);

protected:
    std::optional<Document> document(const db::Row& header) override;
    printing::HeaderFields afterRun(const db::Row& header, const printing::RunResult& run) override;

private:
    std::optional<std::pair<QString, int>> m_ownPrinter;
};

/// "prtlvb": one delivery note, with the customer's choice of prices and totals.
class DeliveryNotePrintDialog : public DocumentPrintDialog {
public:
    explicit DeliveryNotePrintDialog(Context& ctx);
    printing::NotePrintOptions choices;
    int AfdArt = 1;

protected:
    bool initvar() override;
    std::optional<Document> document(const db::Row& header) override;
    printing::HeaderFields afterRun(const db::Row& header, const printing::RunResult& run) override;

private:
    void takeFormula();
    Decimal m_postage;
};

/// "retour_print": the return slips of a range.
class ReturnSlipPrintDialog : public DocumentPrintDialog {
public:
    explicit ReturnSlipPrintDialog(Context& ctx);
    printing::NotePrintOptions choices;

protected:
    bool initvar() override;
    std::optional<Document> document(const db::Row& header) override;

private:
    void takeFormula();
};

/// "offerte_print": one quote, as a letter.
class QuotePrintDialog : public KivMultiPrint {
public:
    explicit QuotePrintDialog(Context& ctx);
    QString offerte;
    QDate datum;
    bool print_fabcode = true;
    /// "Prijs per detaillijn afdrukken".
    bool detailPrices = true;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

/// The dialogs of the prints of orders, slips, quotes, delivery notes and return slips.
void registerDocumentPrints(FormRegistry& forms);

} // namespace orbelin
