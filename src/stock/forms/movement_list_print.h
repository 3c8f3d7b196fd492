#pragma once

#include "printing/forms/print_dialog.h"

namespace orbelin {

class FormRegistry;

/// "Afdrukken lijst voorraadbewegingen": the check list of the stock movement log, per article or per supplier, from
/// a date up to today.
class VoorraadBewPrint : public KivMultiPrint {
public:
    explicit VoorraadBewPrint(Context& ctx);

    QDate PV_DAT;
    QString PV_GRC;
    QString PV_ART;
    QString PV_LEV;
    bool SEL_AKP = false;
    /// The supplier's name for list 2, empty otherwise, as the last run found it.
    QString sel_titel;

protected:
    std::optional<printing::PrintSource> printData() override;

private:
    Item perArticle();
    Item perSupplier();
};

void registerMovementListPrint(FormRegistry& forms);

} // namespace orbelin
