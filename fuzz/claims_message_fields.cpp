/*
 * Takes fields off the front of the text with claims::readkey until it fails or gives an empty
 * code, checking what each call returns and leaves, then runs claims::checkaanmerk over the whole
 * input.
 */
#include "fuzz_input.h"

#include "claims/outgoing.h"
#include "platform/files/cp1252.h"

// A text of message fields as the claims platform sends it back (an info pad), and a string of remark codes.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QString original = cp1252::decode(fuzz::bytesOf(data, size));
    // readkey shortens the text it is given, so the full input is kept for the reports and for the
    // second check.
    QString text = original;
    QString code;
    QString value;
    // Here before is the length ahead of each call; a call that took nothing off could repeat for
    // ever.
    for (qsizetype before = text.size(); claims::readkey(text, code, value) && !code.isEmpty(); before = text.size()) {
        if (code.contains('@') || value.contains('@'))
            fuzz::broken("a field holds no separator", original);
        if (!text.isEmpty() && !text.startsWith('@'))
            fuzz::broken("the rest begins at the next field", original);
        if (text.size() >= before)
            fuzz::broken("every field read shortens the text", original);
    }
    const QString kept = claims::checkaanmerk(original);
    if (kept.size() % 2 != 0 || kept.size() > original.size())
        fuzz::broken("remark codes come in pairs taken from the text", original);
    // An even length keeps i + 1 in range. "1205" passes as 12 and 05; "1200" fails on its second
    // pair.
    for (qsizetype i = 0; i < kept.size(); i += 2) {
        if (!kept[i].isDigit() || !kept[i + 1].isDigit() || kept.mid(i, 2) == "00")
            fuzz::broken("only pairs of digits other than 00 are kept", original);
    }
    return 0;
}
