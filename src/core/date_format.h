#pragma once

#include "core/context.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"

namespace orbelin {

/// The signs with which the session writes numbers and dates as text (`appl.numberStyle`, `appl.dateStyle`), not those
/// of the PC: kind 1, which every form takes when it is made, a decimal point; kind 2, which a print run takes while it
/// runs, a decimal comma. Both set thousands apart with "." and write dates as day.month.year in two digits. Any other
/// kind changes nothing.
void setDateFormat(Context& ctx, int kind);

/// Kind 2 for as long as it lives; then the signs that were in force before.
class PrintedFormats {
public:
    explicit PrintedFormats(Context& ctx);
    ~PrintedFormats();
    PrintedFormats(const PrintedFormats&) = delete;
    PrintedFormats& operator=(const PrintedFormats&) = delete;

private:
    Context& m_ctx;
    NumberStyle m_numbers;
    DateStyle m_dates;
};

} // namespace orbelin
