#pragma once

#include "printing/forms/print_dialog.h"

namespace orbelin {

class FormRegistry;

/// `prtlev`, "Afdrukken leverancierslijst" of the supplier form: the supplier list and labels of the selected
/// suppliers, and the card of the supplier it was opened with.
class PrtLev : public KivMultiPrint {
public:
    explicit PrtLev(Context& ctx);

    QString lev;
    QString land;
    QString taal;
    QString postnr;
    QString gemeente;
    QString levtype;
    QString sel_status = "G";

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(bool withStatus);
};

/// `klanten_log_print`: the log of the customer it was opened with, of one kind or of all, oldest first.
class KlantenLogPrint : public KivMultiPrint {
public:
    explicit KlantenLogPrint(Context& ctx);

    QString sel_klant;
    QString sel_type;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

void registerPartyPrints(FormRegistry& forms);

} // namespace orbelin
