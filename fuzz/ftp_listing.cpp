/*
 * The raw bytes go through parseNameList once, and each name that comes out is then held to the
 * rules for its raw form, its shown form and its use as a file name.
 */
#include "fuzz_input.h"

#include "messaging/ftp_listing.h"

// A server's bare folder listing, as the download reads it before it fetches and deletes each name.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const std::vector<ListedName> names = parseNameList(fuzz::bytesOf(data, size));
    if (qsizetype(names.size()) > mostListedNames)
        fuzz::broken("a listing gives no more names than a listing may hold");
    for (const ListedName& name : names) {
        if (name.server.isEmpty())
            fuzz::broken("an empty line is no name");
        // A carriage return counts only at the end, where a CR LF line ending would leave it; one
        // inside a name passes.
        if (name.server.contains('\n') || name.server.endsWith('\r'))
            fuzz::broken("a name holds no line break of the listing", name.server);
        // Codes 46 to 122 pass, so "-" (45) and "{" (123) must not appear.
        for (const QChar c : name.shown)
            if (c != ' ' && (c.unicode() < 46 || c.unicode() > 122))
                fuzz::broken("a shown name holds only the characters from \".\" to \"z\" and spaces", name.shown);
        // A name that isPlainFileName refuses may hold anything; only an accepted one is checked.
        if (isPlainFileName(name.server) &&
            (name.server.contains('/') || name.server.contains('\\') || name.server == ".." || name.server == "."))
            fuzz::broken("a plain file name leads nowhere else", name.server);
    }
    return 0;
}
