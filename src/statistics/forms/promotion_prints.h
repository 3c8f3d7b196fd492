#pragma once

#include "printing/forms/print_dialog.h"

// The promotion lists: the lines sold at a promotion price per promotion and agent (`prtprom`), the logged
// supplier-promotion points (`prtstpro`) and the amounts of the groups that carry points (`prtgrpro`).

namespace orbelin {

class FormRegistry;

/// "Promotie artikels per promotie/agent": first gives the promotion lines without a code the code of the customer
/// promotion that holds their article, then lists them.
class KivPrtProm : public KivMultiPrint {
public:
    explicit KivPrtProm(Context& ctx);

    QDate sel_vandat;
    QDate sel_totdat;
    QString sel_promo;
    QString sel_agent;
    bool sel_detail = false;

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// "Statistiek promotiepunten": the points that the order purge logged, per customer and promotion.
class KivPrtStPro : public KivMultiPrint {
public:
    explicit KivPrtStPro(Context& ctx);

    QString promotie;
    QString klant;

protected:
    std::optional<printing::PrintSource> printData() override;
};

/// "Afdrukken groepspromoties": per customer, the amounts of the article groups that carry points.
class KivPrtGrPro : public KivMultiPrint {
public:
    explicit KivPrtGrPro(Context& ctx);

    QDate sel_vandat;
    QDate sel_totdat;
    QString klant;

protected:
    std::optional<printing::PrintSource> printData() override;
};

void registerPromotionPrints(FormRegistry& forms);

} // namespace orbelin
