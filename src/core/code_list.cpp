#include "core/code_list.h"

#include "platform/values/fixed_text.h"

namespace orbelin {

CodeList CodeList::numbered(const QStringList& captions)
{
    CodeList list;
    for (const QString& caption : captions)
        list.push_back({caption, QString::number(list.size() + 1)});
    return list;
}

const CodeEntry* CodeList::find(const QString& code) const
{
    const auto found = std::ranges::find(*this, trimRight(code), &CodeEntry::code);
    return found == end() ? nullptr : &*found;
}

QString CodeList::captionOf(const QString& code) const
{
    const CodeEntry* entry = find(code);
    return entry ? entry->caption : QString();
}

} // namespace orbelin
