#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

// The order of a long list's lines by codes and small numbers, made by counting rather than by comparing: the lists
// over the history keep each code as the number of its text (CodeTable), whose rank among the texts is known, so that
// a line's place follows from a few ranks. Codes too many and too scattered to be numbered one by one, such as the
// articles of a year's lines, order by their own bytes (textKey).

namespace orbelin {

/// The members of `keyed` put in the order of their `key`, keeping the order of those with equal keys: one pass counts
/// and one places them for each 11 bits of the key, from the lowest, so that a pass writes to few places at a time
/// however many keys there are. `differs` holds the bits in which some key differs from another; a digit without one
/// leaves the order as it is and is passed over.
template <class Keyed>
void stableByDigits(std::vector<Keyed>& keyed, uint64_t differs)
{
    constexpr int bits = 11;
    constexpr uint64_t digits = uint64_t(1) << bits;
    std::vector<Keyed> placed;
    for (int shift = 0; shift < 64 && (differs >> shift) != 0; shift += bits) {
        if (((differs >> shift) & (digits - 1)) == 0)
            continue;
        placed.resize(keyed.size());
        std::array<uint32_t, digits + 1> start{};
        for (const Keyed& member : keyed)
            ++start[((member.key >> shift) & (digits - 1)) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const Keyed& member : keyed)
            placed[start[(member.key >> shift) & (digits - 1)]++] = member;
        keyed.swap(placed);
    }
}

/// `order` put in the order of `rankOf` of its members, of which there are `ranks`, keeping the order of those of
/// equal rank. Each member's rank is read once, beside the member, and then counted and placed (stableByDigits).
template <class RankOf>
void stableByRank(std::vector<uint32_t>& order, size_t ranks, RankOf rankOf)
{
    if (ranks <= 1 || order.size() <= 1)
        return;
    struct Ranked {
        uint32_t key, member;
    };
    std::vector<Ranked> ranked(order.size());
    uint64_t differs = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        ranked[at] = {uint32_t(rankOf(order[at])), order[at]};
        differs |= ranked[at].key ^ ranked[0].key;
    }
    stableByDigits(ranked, differs);
    for (size_t at = 0; at < order.size(); ++at)
        order[at] = ranked[at].member;
}

/// `order` put in the order of the UTF-8 `texts` of its members, which orders as their code points do, keeping the
/// order of those with equal texts. The first eight bytes of each text are read once, beside the member, as one number
/// that is counted and placed as a rank is (stableByDigits). Texts that share their first eight bytes are compared
/// whole only where some are longer or hold a zero byte.
inline void stableByText(std::vector<uint32_t>& order, const std::vector<std::string_view>& texts)
{
    if (order.size() <= 1)
        return;
    struct Headed {
        uint64_t key; ///< the first eight bytes, the first one highest, padded with zeros
        uint32_t member;
    };
    std::vector<Headed> headed(order.size());
    uint64_t differs = 0;
    // Whether two texts may share a head and differ: beyond their first eight bytes, or by a zero byte, which the head
    // does not tell from the padding.
    bool unsure = false;
    for (size_t at = 0; at < order.size(); ++at) {
        const std::string_view text = texts[order[at]];
        uint64_t head = 0;
        for (size_t byte = 0; byte < 8; ++byte) {
            const uint64_t value = byte < text.size() ? uint64_t(static_cast<unsigned char>(text[byte])) : 0;
            unsure = unsure || (byte < text.size() && value == 0);
            head = head << 8 | value;
        }
        headed[at] = {head, order[at]};
        differs |= head ^ headed[0].key;
        unsure = unsure || text.size() > 8;
    }
    stableByDigits(headed, differs);
    for (size_t at = 0; at < order.size(); ++at)
        order[at] = headed[at].member;
    if (!unsure)
        return;
    for (size_t from = 0; from < headed.size();) {
        size_t to = from + 1;
        while (to < headed.size() && headed[to].key == headed[from].key)
            ++to;
        if (to - from > 1)
            std::stable_sort(order.begin() + ptrdiff_t(from), order.begin() + ptrdiff_t(to),
                             [&](uint32_t left, uint32_t right) { return texts[left] < texts[right]; });
        from = to;
    }
}

/// One key of the order: each line's rank, below `ranks`; or, of a key of texts (textKey), each line's text.
struct RankKey {
    std::vector<uint32_t> rankOf;
    size_t ranks = 0;
    std::vector<std::string_view> texts = {};

    /// The lines that it orders.
    size_t size() const { return texts.empty() ? rankOf.size() : texts.size(); }
};

/// The key of `count` lines by the UTF-8 that `textOf` gives of each, which must stay valid while the key is used.
template <class TextOf>
RankKey textKey(size_t count, TextOf textOf)
{
    RankKey key;
    key.texts.reserve(count);
    for (size_t line = 0; line < count; ++line)
        key.texts.push_back(textOf(line));
    return key;
}

/// The rank of each value among the distinct values, the smallest first, or the largest first when `descending`: a
/// key of a number or a day, which is not a code. A value that `isLast` says comes after all others, in either order,
/// as the empty date does after the newest.
template <class IsLast>
RankKey valueRanks(const std::vector<qint64>& values, bool descending, IsLast isLast)
{
    RankKey key{std::vector<uint32_t>(values.size()), 0};
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (const qint64 value : values)
        if (!isLast(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    if (low > high) { // only values that come last, or none
        key.ranks = 1;
        return key;
    }
    const auto rankIn = [&](auto rankOfValue, size_t distinct) {
        for (size_t at = 0; at < values.size(); ++at)
            key.rankOf[at] = isLast(values[at]) ? uint32_t(distinct) : rankOfValue(values[at]);
        key.ranks = distinct + 1;
    };
    const auto span = uint64_t(high) - uint64_t(low);
    if (span < uint64_t(std::numeric_limits<uint32_t>::max())) {
        // Days, row ids and the like lie close enough: their distance from the lowest is a rank, with gaps, which
        // the passes of stableByRank count 11 bits at a time.
        rankIn([&](qint64 value) { return uint32_t(descending ? high - value : value - low); }, size_t(span) + 1);
        return key;
    }
    std::vector<qint64> distinct;
    for (const qint64 value : values)
        if (!isLast(value))
            distinct.push_back(value);
    std::ranges::sort(distinct);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    rankIn(
        [&](qint64 value) {
            const auto place = uint32_t(std::ranges::lower_bound(distinct, value) - distinct.begin());
            return descending ? uint32_t(distinct.size() - 1 - place) : place;
        },
        distinct.size());
    return key;
}

inline RankKey valueRanks(const std::vector<qint64>& values, bool descending = false)
{
    return valueRanks(values, descending, [](qint64) { return false; });
}

/// The key of `count` lines whose codes `codeOf` gives (the numbers of a CodeTable), by the codes' `rank`
/// (CodeTable::ranks()).
template <class CodeOf>
RankKey codeRanks(size_t count, const std::vector<uint32_t>& rank, CodeOf codeOf)
{
    RankKey key{std::vector<uint32_t>(count), rank.size()};
    for (size_t line = 0; line < count; ++line)
        key.rankOf[line] = rank[codeOf(line)];
    return key;
}

/// The items in the order that `order` gives of their places.
template <class Item>
void putInOrder(std::vector<Item>& items, const std::vector<uint32_t>& order)
{
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    for (const uint32_t place : order)
        ordered.push_back(std::move(items[place]));
    items = std::move(ordered);
}

/// The lines of `order` in the order of the keys, the first key first; lines equal in every key keep their order in
/// `order`. One stable counting sort per key, from the last key to the first; a key of texts sorts by their bytes.
inline std::vector<uint32_t> orderByRanks(std::vector<uint32_t> order, const std::vector<RankKey>& keys)
{
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        if (!key->texts.empty())
            stableByText(order, key->texts);
        else
            stableByRank(order, key->ranks, [&rankOf = key->rankOf](uint32_t line) { return rankOf[line]; });
    return order;
}

/// The lines 0 to `count` - 1 in the order of the keys; lines equal in every key keep their own order.
inline std::vector<uint32_t> orderByRanks(size_t count, const std::vector<RankKey>& keys)
{
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return orderByRanks(std::move(order), keys);
}

/// The lines 0 to `values.size()` - 1 by their values, the smallest first, as the row ids that break the ties of a
/// list's order: at once where they come in order already, as lines read in the order of their table mostly do.
inline std::vector<uint32_t> orderOfValues(const std::vector<qint64>& values)
{
    std::vector<uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    if (std::ranges::is_sorted(values))
        return order;
    const RankKey key = valueRanks(values);
    return orderByRanks(std::move(order), {key});
}

} // namespace orbelin
