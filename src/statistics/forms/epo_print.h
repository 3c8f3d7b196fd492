#pragma once

#include "printing/forms/print_dialog.h"
#include "statistics/epo_statistics.h"

namespace orbelin {

/// "Epo per agent": how each agent's average month of a year up to a month compares with the year before, in the
/// preferred article groups. It stays open for another selection.
class KivPrtEpo : public KivMultiPrint {
public:
    explicit KivPrtEpo(Context& ctx);

    /// The selection values.
    int sel_maand = 0;
    int sel_jaar = 0;
    QString vangroep;
    QString totgroep;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;
};

} // namespace orbelin
