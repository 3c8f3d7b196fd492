#include "platform/report/scattered_memory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace orbelin {

ScatteredMemory::ScatteredMemory(size_t bytes)
{
    constexpr size_t hugePage = size_t(2) << 20;
    const bool huge = bytes >= hugePage / 2;
    const size_t align = huge ? hugePage : size_t(4096);
    m_bytes = (bytes + align - 1) / align * align;
    const size_t mapped = huge ? m_bytes + hugePage : m_bytes;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<char*>(memory);
    if (huge) {
        // Only an aligned range can be a huge page: give back what lies before and after it.
        char* aligned = start + (hugePage - reinterpret_cast<uintptr_t>(start) % hugePage) % hugePage;
        if (aligned > start)
            munmap(start, size_t(aligned - start));
        if (const size_t after = mapped - size_t(aligned - start) - m_bytes; after > 0)
            munmap(aligned + m_bytes, after);
        start = aligned;
        madvise(start, m_bytes, MADV_HUGEPAGE);
    }
    m_memory = start;
}

ScatteredMemory::~ScatteredMemory()
{
    if (m_memory)
        munmap(m_memory, m_bytes);
}

void adviseHugePages(void* memory, size_t bytes)
{
    constexpr uintptr_t hugePage = uintptr_t(2) << 20;
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t begin = (start + hugePage - 1) / hugePage * hugePage;
    const uintptr_t end = (start + bytes) / hugePage * hugePage;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace orbelin
