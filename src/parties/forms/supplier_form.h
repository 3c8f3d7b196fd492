#pragma once

#include "dataentry/forms/data_form.h"
#include "parties/supplier_record.h"

namespace orbelin {

class KivDataDetail;

struct SupplierFormSwitches {
    bool show_tab_logging = true;
    bool show_tab_dossier = false;
    bool print_etiket = false;
};

/// `leveran`, the supplier master: its identity, payment and accounting data, contacts and log.
class Leveran : public KivDataForm {
public:
    explicit Leveran(Context& ctx, SupplierFormSwitches switches = {});

private:
    Page& identityPage();
    Page& paymentPage();
    Page& contactPage();
    Page& accountingPage();
    void stampContact();

    SupplierFormSwitches m_switches;
    SupplierRules m_rules;
    KivDataDetail* m_contacts = nullptr;
};

} // namespace orbelin
