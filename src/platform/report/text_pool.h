#pragma once

#include "platform/db/record.h"

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// Texts of a long result made once for each distinct value, for lists whose lines share few customers, kinds or codes.

namespace orbelin {

/// The hash of a text of the engine's UTF-8, for maps that are looked up with a view of it.
struct Utf8Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename T>
using Utf8Map = std::unordered_map<std::string, T, Utf8Hash, std::equal_to<>>;

/// A text made once for each distinct UTF-8 of the engine, the last one kept at hand, since the lines of one document
/// come together. The texts stay in place while the pool lives.
class TextPool {
public:
    const QString& of(std::string_view key)
    {
        if (m_last && key == m_last->first)
            return m_last->second;
        auto found = m_texts.find(key);
        if (found == m_texts.end())
            found = m_texts.emplace(std::string(key), db::Cells::textOf(key)).first;
        m_last = &*found;
        return found->second;
    }

private:
    Utf8Map<QString> m_texts;
    const std::pair<const std::string, QString>* m_last = nullptr;
};

} // namespace orbelin
