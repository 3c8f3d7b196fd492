#pragma once

#include "finance/purchase_invoice_check.h"
#include "printing/forms/print_dialog.h"

namespace orbelin {

class ComboBox;

/// "Controlelijst aankoopfacturen" (`prtlevfak`): the goods received of each supplier against the purchase invoices
/// booked, in a range of periods of one book year.
class KivPrtLevFak : public KivMultiPrint {
public:
    explicit KivPrtLevFak(Context& ctx);

    QString Bkj;
    QString Klantcode;
    /// The numbers of the chosen periods.
    int vanper = 0;
    int totper = 0;

protected:
    std::optional<printing::PrintSource> printData() override;

private:
    /// The periods of the book year, the first and the last chosen.
    void rebuildPeriods();

    std::vector<BookYearPeriod> m_periods;
    ComboBox* m_from = nullptr;
    ComboBox* m_to = nullptr;
};

} // namespace orbelin
