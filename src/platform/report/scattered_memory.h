#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// Memory for the rows of lists that add many lines up into many rows, which are then reached in no order: sales
// statistics and their like. The processor mostly waits for such rows; these spare it the misses of its cache of
// addresses and the moves of a growing array.

namespace orbelin {

/// Zeroed memory for many items that are reached in no order. From 1 MB on it lies in huge pages of 2 MB where the
/// system has them: with small pages nearly every visit would also miss the processor's cache of addresses. Fresh from
/// the system, so that the pages are made huge when they are first touched.
class ScatteredMemory {
public:
    /// None yet.
    ScatteredMemory() = default;
    explicit ScatteredMemory(size_t bytes);
    ScatteredMemory(ScatteredMemory&& other) noexcept
        : m_memory(std::exchange(other.m_memory, nullptr)), m_bytes(other.m_bytes)
    {
    }
    ScatteredMemory& operator=(ScatteredMemory&& other) noexcept
    {
        std::swap(m_memory, other.m_memory);
        std::swap(m_bytes, other.m_bytes);
        return *this;
    }
    ~ScatteredMemory();

    void* get() const { return m_memory; }

private:
    void* m_memory = nullptr;
    size_t m_bytes = 0;
};

/// Asks that the whole huge pages within the memory be made so when they are first touched, for memory that is
/// written once from start to end, such as a long result: it spares a page fault every 4 kB.
void adviseHugePages(void* memory, size_t bytes);

/// Items in blocks that are never moved, so that an item keeps its place while more are added, at the cost of an
/// allocation per block rather than per item.
template <class Item>
class Blocks {
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    /// The items keep their places.
    Blocks(Blocks&& other) noexcept : m_blocks(std::move(other.m_blocks)), m_size(std::exchange(other.m_size, 0)) {}
    Blocks& operator=(Blocks&& other) noexcept
    {
        std::swap(m_blocks, other.m_blocks);
        std::swap(m_size, other.m_size);
        return *this;
    }
    ~Blocks()
    {
        for (size_t place = 0; place < m_size; ++place)
            (*this)[place].~Item();
    }

    size_t size() const { return m_size; }
    Item& operator[](size_t place)
    {
        return static_cast<Item*>(m_blocks[place / blockItems].get())[place % blockItems];
    }
    const Item& operator[](size_t place) const
    {
        return static_cast<const Item*>(m_blocks[place / blockItems].get())[place % blockItems];
    }

    /// A new item in the next place.
    Item& add()
    {
        if (m_size % blockItems == 0)
            m_blocks.emplace_back(blockItems * sizeof(Item));
        Item* item = static_cast<Item*>(m_blocks.back().get()) + m_size++ % blockItems;
        return *new (item) Item();
    }

private:
    static constexpr size_t blockItems = (size_t(2) << 20) / sizeof(Item);

    std::vector<ScatteredMemory> m_blocks;
    size_t m_size = 0;
};

} // namespace orbelin
