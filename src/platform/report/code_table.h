#pragma once

#include "platform/report/text_pool.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The codes of a long result (customers, groups, agents, documents) as small numbers, so that a list keeps and sorts
// numbers per line rather than texts: each distinct code is hashed and made a text once.

namespace orbelin {

class CodeTable {
public:
    /// The number of the code's UTF-8, counted from 0 in the order in which the codes were first met. The lines of one
    /// document come together, so the last code is kept at hand.
    uint32_t of(std::string_view utf8)
    {
        if (m_hasLast && utf8 == m_last)
            return m_lastNumber;
        auto found = m_numbers.find(utf8);
        if (found == m_numbers.end()) {
            found = m_numbers.emplace(std::string(utf8), uint32_t(m_codes.size())).first;
            m_codes.push_back(&found->first);
        }
        m_hasLast = true;
        m_last = found->first; // the key stays in place
        m_lastNumber = found->second;
        return m_lastNumber;
    }

    size_t size() const { return m_codes.size(); }
    std::string_view utf8(uint32_t number) const { return *m_codes[number]; }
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
        std::vector<uint32_t> order(m_codes.size());
        for (uint32_t number = 0; number < order.size(); ++number)
            order[number] = number;
        std::ranges::sort(order, [&](uint32_t left, uint32_t right) { return *m_codes[left] < *m_codes[right]; });
        std::vector<uint32_t> rank(order.size());
        for (uint32_t place = 0; place < order.size(); ++place)
            rank[order[place]] = place;
        return rank;
    }

private:
    Utf8Map<uint32_t> m_numbers;
    std::vector<const std::string*> m_codes; ///< the keys of m_numbers, which stay in place
    bool m_hasLast = false;
    std::string_view m_last;
    uint32_t m_lastNumber = 0;
};

} // namespace orbelin
