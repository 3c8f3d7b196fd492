#pragma once

#include "platform/db/record.h"
#include "platform/report/prefetch.h"
#include "platform/report/scattered_memory.h"
#include "platform/report/text_pool.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The codes of a long result (customers, groups, agents, documents, the keys of a statistic's rows) as small numbers,
// so that a list keeps and sorts numbers per line rather than texts: each distinct code is hashed and made a text once.

namespace orbelin {

/// Numbers codes in the order in which they are first met. A list looks up every line's code, among some hundred
/// thousand, in no order, and each miss of the processor's cache counts: a code is found through a table of places,
/// without a node per code, and the place leads straight to the code's record, which holds its UTF-8 when it is short,
/// as codes are. A caller that looks up many codes asks for a code's place ahead (`prefetch`), so that the miss of its
/// place overlaps other work.
class CodeTable {
public:
    CodeTable() = default;
    CodeTable(const CodeTable&) = delete; // the views of utf8() point into the table
    CodeTable& operator=(const CodeTable&) = delete;
    /// The codes keep their places, and the views of them stay valid.
    CodeTable(CodeTable&&) noexcept = default;
    CodeTable& operator=(CodeTable&&) noexcept = default;

    static size_t hashOf(std::string_view utf8) { return std::hash<std::string_view>{}(utf8); }
    /// Asks for the place of a code of that hash ahead of looking it up.
    void prefetch(size_t hash) const
    {
        if (m_places != 0)
            prefetchLine(slots() + (hash & (m_places - 1)));
    }

    /// The number of the code's UTF-8, counted from 0 in the order in which the codes were first met. The lines of one
    /// document come together, so the last code is kept at hand, and so is the code that followed it the last time:
    /// the lines of a document follow one another by their line codes as those of the document before did.
    uint32_t of(std::string_view utf8)
    {
        if (m_codes.size() == 0)
            return of(utf8, hashOf(utf8));
        Code& last = m_codes[m_last];
        if (utf8 == view(last))
            return m_last;
        if (last.next != 0 && utf8 == view(m_codes[last.next - 1]))
            return m_last = last.next - 1;
        const uint32_t number = of(utf8, hashOf(utf8));
        last.next = number + 1;
        return number;
    }
    /// The same, of a code whose hash is known.
    uint32_t of(std::string_view utf8, size_t hash)
    {
        if (2 * (m_codes.size() + 1) > m_places)
            grow();
        const uint32_t tag = tagOf(hash);
        const size_t mask = m_places - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots()[at];
            if (slot.number == 0) {
                slot = {tag, uint32_t(m_codes.size() + 1)};
                Code& code = m_codes.add();
                code.size = uint32_t(utf8.size());
                if (utf8.size() > Code::inPlace)
                    code.elsewhere = keep(utf8);
                else if (!utf8.empty()) // the empty code's text may point nowhere
                    std::memcpy(code.bytes, utf8.data(), utf8.size());
                return m_last = uint32_t(m_codes.size() - 1);
            }
            if (slot.tag == tag && view(m_codes[slot.number - 1]) == utf8)
                return m_last = slot.number - 1;
        }
    }

    /// The number that a code of that hash most likely has, the first in its place, whose record it asks for ahead of
    /// its use; size() when no code has that place yet. Call it once the place asked for by prefetch() has arrived.
    uint32_t likely(size_t hash) const
    {
        const uint32_t tag = tagOf(hash);
        for (size_t at = hash & (m_places - 1), probes = 0; m_places != 0 && probes < 8;
             at = (at + 1) & (m_places - 1), ++probes) {
            const Slot& slot = slots()[at];
            if (slot.number == 0)
                break;
            if (slot.tag == tag) {
                prefetchLine(&m_codes[slot.number - 1]);
                return slot.number - 1;
            }
        }
        return uint32_t(size());
    }

    size_t size() const { return m_codes.size(); }
    /// Valid as long as the table.
    std::string_view utf8(uint32_t number) const { return view(m_codes[number]); }
    QString text(uint32_t number) const { return db::Cells::textOf(utf8(number)); }
    /// Every code's text once, by number: rows that share a code then share its text.
    std::vector<QString> texts() const
    {
        std::vector<QString> made;
        made.reserve(m_codes.size());
        for (uint32_t number = 0; number < m_codes.size(); ++number)
            made.push_back(text(number));
        return made;
    }

    /// For each number its place among the codes ordered by their UTF-8, which orders as their code points do.
    std::vector<uint32_t> ranks() const
    {
        // Most codes differ in their first eight bytes, which are compared as one number, without a visit to the code.
        struct Ranked {
            uint64_t head;
            uint32_t number;
        };
        std::vector<Ranked> order(m_codes.size());
        for (uint32_t number = 0; number < order.size(); ++number)
            order[number] = {headOf(utf8(number)), number};
        std::ranges::sort(order, [&](const Ranked& left, const Ranked& right) {
            if (left.head != right.head)
                return left.head < right.head;
            return utf8(left.number) < utf8(right.number);
        });
        std::vector<uint32_t> rank(order.size());
        for (uint32_t place = 0; place < order.size(); ++place)
            rank[order[place].number] = place;
        return rank;
    }

private:
    /// A code in one line of the processor's cache.
    struct alignas(64) Code {
        static constexpr size_t inPlace = 48;
        uint32_t size = 0;
        uint32_t next = 0;               ///< the number plus 1 of the code that of() met after it the last time
        const char* elsewhere = nullptr; ///< a longer code's UTF-8
        char bytes[inPlace];
    };
    static_assert(sizeof(Code) == 64);
    /// A place holds the lower half of its code's hash, which places the code in any table up to 2^32 places and tells
    /// it from the others there by the bits above those, and its number plus 1; 0 is an empty place.
    struct Slot {
        uint32_t tag = 0;
        uint32_t number = 0;
    };

    static uint32_t tagOf(size_t hash) { return uint32_t(hash); }
    static std::string_view view(const Code& code)
    {
        return {code.size <= Code::inPlace ? code.bytes : code.elsewhere, code.size};
    }
    /// The first eight bytes, the first one highest, padded with zeros: orders as the UTF-8 does where it differs.
    static uint64_t headOf(std::string_view utf8)
    {
        uint64_t head = 0;
        for (size_t at = 0; at < 8; ++at)
            head = head << 8 | (at < utf8.size() ? uint64_t(static_cast<unsigned char>(utf8[at])) : 0);
        return head;
    }

    /// A copy of a long code's UTF-8, where it stays.
    const char* keep(std::string_view utf8)
    {
        m_long.push_back(std::make_unique_for_overwrite<char[]>(utf8.size()));
        std::memcpy(m_long.back().get(), utf8.data(), utf8.size());
        return m_long.back().get();
    }

    /// Twice as many places, each code placed anew by the lower half of its hash, which its place holds: the codes
    /// themselves, all over memory, are not visited, and the places are read and written nearly in their order. The
    /// places are reached in no order by of(), so they lie in huge pages once there are many (ScatteredMemory).
    void grow()
    {
        const size_t places = std::max<size_t>(16, 2 * m_places);
        ScatteredMemory memory(places * sizeof(Slot)); // zeroed: every place empty
        auto* wider = static_cast<Slot*>(memory.get());
        const size_t mask = places - 1;
        for (size_t from = 0; from < m_places; ++from) {
            const Slot& slot = slots()[from];
            if (slot.number == 0)
                continue;
            size_t at = slot.tag & mask;
            while (wider[at].number != 0)
                at = (at + 1) & mask;
            wider[at] = slot;
        }
        m_memory = std::move(memory);
        m_places = places;
    }
    Slot* slots() const { return static_cast<Slot*>(m_memory.get()); }

    Blocks<Code> m_codes;
    ScatteredMemory m_memory;
    size_t m_places = 0;
    std::vector<std::unique_ptr<char[]>> m_long;
    uint32_t m_last = 0;
};

/// Numbers the codes of a long run of lines a few lines after each is handed in: meanwhile the place of its code, and
/// then the code's record, are fetched for it, so that the misses of the processor's cache of several lines overlap
/// rather than follow one another. The codes are numbered in the order in which they are handed in. `Line` is what the
/// caller keeps of a line until its code is numbered; it is filled anew for every line, so its texts keep their room.
template <class Line>
class NumberingAhead {
public:
    explicit NumberingAhead(CodeTable& table) : m_table(table) {}

    /// Hands in the code of a line and returns the line to fill. The line handed in some lines before goes to
    /// `numbered(number, line)`; `likely(number, line)` is told the number that a line handed in since most likely
    /// has, size() when its code seems new, so that the caller can ask for what it will reach by it.
    template <class Numbered, class Likely>
    Line& add(std::string_view code, Numbered&& numbered, Likely&& likely)
    {
        Pending& next = m_pending[m_handed % ahead];
        if (m_handed >= ahead)
            numbered(m_table.of(next.code, next.hash), next.line);
        if (m_handed >= ahead / 2) {
            Pending& sooner = m_pending[(m_handed - ahead / 2) % ahead];
            likely(m_table.likely(sooner.hash), sooner.line);
        }
        ++m_handed;
        next.code.assign(code);
        next.hash = CodeTable::hashOf(code);
        m_table.prefetch(next.hash);
        return next.line;
    }

    /// Numbers the lines still in hand.
    template <class Numbered>
    void finish(Numbered&& numbered)
    {
        for (size_t left = m_handed > ahead ? m_handed - ahead : 0; left < m_handed; ++left) {
            Pending& line = m_pending[left % ahead];
            numbered(m_table.of(line.code, line.hash), line.line);
        }
        m_handed = 0;
    }

private:
    static constexpr size_t ahead = 8;
    struct Pending {
        std::string code;
        size_t hash = 0;
        Line line;
    };

    CodeTable& m_table;
    std::array<Pending, ahead> m_pending;
    size_t m_handed = 0;
};

} // namespace orbelin
