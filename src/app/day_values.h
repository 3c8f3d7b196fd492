#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <array>

namespace orbelin {

/// The values of the day from `f_logpx`: those of today, else of the first later day, else of the last day kept.
struct DayValues {
    Decimal dag_tsfil;
    Decimal dag_bafil;
    Decimal dag_fcfil;
    Decimal dag_koper;
    std::array<Decimal, 15> tdzil{};
    std::array<Decimal, 15> tdfis{};
    std::array<Decimal, 15> tdprom{};
    /// An entry of 0 counts as 1.
    std::array<Decimal, 15> tdflex{};
};

DayValues LeesTabs(Context& ctx);

} // namespace orbelin
