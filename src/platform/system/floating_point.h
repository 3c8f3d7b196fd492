#pragma once

namespace orbelin {

/// Sets the floating-point unit back to its default state (rounding to nearest, no exception flags, no traps) after
/// printer functions. Some printer drivers leave it otherwise; ours do not, so on this platform the call finds
/// nothing to change, and it is made all the same so that a driver that does is undone.
void ResetFPU();

} // namespace orbelin
