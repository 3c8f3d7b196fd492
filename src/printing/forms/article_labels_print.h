#pragma once

#include "printing/article_labels.h"
#include "printing/forms/print_dialog.h"

namespace orbelin {

class FormRegistry;

/// `artikels_etiket_print`, "Afdrukken etiketten" of the article form: a shelf label with the Code 128 barcode for
/// each article of a range of groups and codes.
class ArtikelsEtiketPrint : public KivMultiPrint {
public:
    explicit ArtikelsEtiketPrint(Context& ctx);

    QString PV_VANGROEP;
    QString PV_TOTGROEP;
    QString PV_VANART;
    QString PV_TOTART;
    bool STOCK = false;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

void registerArticleLabelsPrint(FormRegistry& forms);

} // namespace orbelin
