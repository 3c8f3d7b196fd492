#pragma once

// Asking for memory ahead of its use, for lists that reach many rows in no order.

namespace orbelin {

/// Asks the processor for the cache line at `address` ahead of its use, so that its miss overlaps other work. It
/// reads nothing and never faults, whatever the address. Written out for the processor, since the optimiser may drop
/// the compiler's own prefetch as a call without effect.
inline void prefetchLine(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

} // namespace orbelin
