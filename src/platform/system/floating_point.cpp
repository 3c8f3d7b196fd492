/*
 * Puts the calling thread's floating-point environment back to its default.
 */
#include "platform/system/floating_point.h"

#include <cfenv>

namespace orbelin {

void ResetFPU()
{
    std::fesetenv(FE_DFL_ENV);
}

} // namespace orbelin
