#pragma once

#include "dataentry/forms/data_form.h"
#include "printing/forms/print_dialog.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

/// "Rekeningnummers": the chart of accounts, where accounts are created, changed and deleted.
class KivRekNrs : public KivDataForm {
public:
    explicit KivRekNrs(Context& ctx);

    bool nvDelete() override;

protected:
    void InitValues() override;
    SaveCheck controledata() override;
};

/// "Opzoeken imputatienummers": the account look-up, which shows the accounts in use unless asked otherwise.
class KivZoekImp : public KivBrowseSearch {
public:
    explicit KivZoekImp(Context& ctx);

protected:
    Item body() override;
    bool initvar() override;

private:
    void showStatus();

    QString m_status = "C";
};

/// "Afdrukken": the list print of the chart of accounts, grouped by class.
class KivPrtImp : public KivMultiPrint {
public:
    explicit KivPrtImp(Context& ctx);

protected:
    std::optional<printing::PrintSource> printData() override;
};

} // namespace orbelin
