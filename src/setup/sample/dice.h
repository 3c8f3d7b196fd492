#pragma once

#include <iterator>
#include <random>

namespace orbelin::sample {

/// Chance that comes out the same on every run and every machine, which the standard distributions do not promise.
/// Throw it once per statement: the order in which arguments are evaluated is not fixed either.
class Dice {
public:
    /// Both ends included.
    int between(int low, int high) { return low + static_cast<int>(m_engine() % (high - low + 1)); }
    bool oneIn(int chances) { return between(1, chances) == 1; }

    template <class List>
    auto& pick(List& list)
    {
        return list[between(0, static_cast<int>(std::size(list)) - 1)];
    }
    /// Prefers the front of the list, as a trade has its best sellers and its regulars.
    template <class List>
    auto& pickFavourite(List& list)
    {
        return list[between(0, between(0, static_cast<int>(std::size(list)) - 1))];
    }

private:
    std::mt19937 m_engine;
};

} // namespace orbelin::sample
