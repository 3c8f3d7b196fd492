#include "fuzz_input.h"

#include "platform/files/compound_index.h"
#include "platform/files/whole_file.h"

#include <algorithm>

// The compound index files that other programs keep beside their table files: the list of tags and each tag's header.
// What is read is a tag list that, written again, reads back as itself, its tags in their order.

namespace {

using namespace orbelin;

bool same(const IndexTag& a, const IndexTag& b)
{
    return a.name == b.name && a.key == b.key && a.filter == b.filter && a.unique == b.unique &&
           a.descending == b.descending;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzz::scratchFile("index.cdx", fuzz::bytesOf(data, size));
    std::vector<IndexTag> tags;
    try {
        tags = readIndexTags(path);
    } catch (const FileError&) {
        return 0;
    }
    std::vector<IndexTagKeys> again;
    for (const IndexTag& tag : tags)
        again.push_back({tag, 1, true, {}});
    try {
        writeFile(path, compoundIndex(path, again));
    } catch (const FileError&) {
        // A name or expressions that this program does not write.
        return 0;
    }
    if (!std::ranges::equal(readIndexTags(path), tags, same))
        fuzz::broken("a tag list written again reads back as itself", QString::number(tags.size()));
    return 0;
}
