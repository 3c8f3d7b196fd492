/*
 * Finds entries of a drop-down list by a linear search, from code to caption or from a value to
 * its position.
 */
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
    // Only the searched code loses its trailing blanks: "N" with blanks behind it finds "N".
    const auto found = std::ranges::find(*this, trimRight(code), &CodeEntry::code);
    return found == end() ? nullptr : &*found;
}

QString CodeList::captionOf(const QString& code) const
{
    const CodeEntry* entry = find(code);
    return entry ? entry->caption : QString();
}

int xSCAN(const CodeList& list, const QString& value, int column)
{
    // Any column but 2 searches the captions, and trailing blanks count here.
    const auto found = std::ranges::find(list, value, column == 2 ? &CodeEntry::code : &CodeEntry::caption);
    return found != list.end() ? static_cast<int>(found - list.begin()) + 1 : 0;
}

} // namespace orbelin
