#pragma once

#include "statistics/epo_statistics.h"
#include "statistics/forms/month_print.h"

namespace orbelin {

/// "Epo per agent": how each agent's average month of a year up to a month compares with the year before, in the
/// preferred article groups. It stays open for another selection.
class KivPrtEpo : public MonthPrint {
public:
    explicit KivPrtEpo(Context& ctx);

    /// The selection values beside the month and the year.
    QString vangroep;
    QString totgroep;

protected:
    std::optional<printing::PrintSource> printData() override;
};

} // namespace orbelin
