#pragma once

#include "printing/forms/print_dialog.h"

namespace orbelin {

/// "Afdrukken artikels": the price list (as a flat sheet of shop and resale prices when the output is "Excel
/// (flat)"), the stock list and the composite articles with their parts. It stays open, so that one list can follow
/// another with the same selections.
class ArticleListPrint : public KivMultiPrint {
public:
    explicit ArticleListPrint(Context& ctx);

    QString pv_vangroep;
    QString pv_totgroep;
    QString pv_vanart;
    QString pv_totart;
    QString stype;
    bool stock = false;
    bool sel_voorradig = false;
    bool netto = false;
    bool sel_minvrr = false;
    QString spgk = "5";
    QString sel_taal;
    bool sel_bruto = false;
    QString munt;
    QString muntafk;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(int list);
    /// The selection in words, for the heading of the list.
    QString selectionLine() const;
};

} // namespace orbelin
