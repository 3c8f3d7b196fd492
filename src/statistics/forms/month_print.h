#pragma once

#include "printing/forms/print_dialog.h"
#include "ui/builder.h"

namespace orbelin {

/// A list of a year up to a month: it opens on this month, and prints only for a month of 1 to 12 and a year given in
/// four digits.
class MonthPrint : public KivMultiPrint {
public:
    explicit MonthPrint(Context& ctx);

    int sel_maand = 0;
    int sel_jaar = 0;

protected:
    /// "Maand/Jaar": the month and the year side by side.
    Labelled monthField();
    /// False, the user told why, for a month outside 1 to 12 or a year not in four digits.
    bool monthGiven();
    /// The layout of the program's folder; the month, the year and the year before are declared selections.
    void setMonth(printing::PrintSource& source) const;
};

} // namespace orbelin
