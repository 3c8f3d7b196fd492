#pragma once

#include "printing/forms/print_dialog.h"
#include "schema/codes.h"

namespace orbelin {

/// "Historiek facturen" (`prthist`): the lines of the booked invoices and credit notes, newest first per customer,
/// by date, customer, article group or article, one document, kind and project. It stays open for the next selection.
/// Its one argument is a customer code, which may be empty.
class KivPrtHist : public KivPrintForm {
public:
    explicit KivPrtHist(Context& ctx);

    QDate sel_dat;
    QString sel_klt;
    QString sel_grc;
    QString sel_art;
    QString sel_soort = codes::invoiceLetter;
    QString sel_fak;
    /// The kind that the number's look-up shows.
    QString vwpdoc = codes::invoiceLetter;
    /// 1 all documents, 2 invoices only, 3 credit notes only.
    int sel_selectie = 1;
    QString sel_pj;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    /// Leaving "Soort": the number's caption and look-up follow the kind.
    bool kindChosen();

    QString m_numberCaption = "Nr";
};

} // namespace orbelin
