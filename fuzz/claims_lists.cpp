#include "fuzz_input.h"

#include "claims/list_cursor.h"
#include "platform/files/cp1252.h"

// The lists that a result file carries, gathered for their print: each line stays on one row of at most 250
// characters, and a page never comes before the one of the line above it.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    claims::ListCursor cursor("curKorvelLst");
    const int first = 3;
    const int last = cursor.add(cp1252::decode(fuzz::bytesOf(data, size)).left(40000), first);
    int page = first;
    for (const db::Row& row : cursor.rows) {
        const QString line = row.value(cursor.cur_lijn).text();
        if (line.size() > claims::ListCursor::lineWidth || line.contains('\n'))
            fuzz::broken("a list line is one row of at most 250 characters", line);
        const int rowPage = static_cast<int>(row.value(cursor.cur_pagina).number().toInt());
        if (rowPage < page)
            fuzz::broken("pages follow each other", line);
        page = rowPage;
    }
    if (last != page)
        fuzz::broken("the last page used is that of the last line", QString::number(last));
    return 0;
}
