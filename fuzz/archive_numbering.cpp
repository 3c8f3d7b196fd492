/*
 * Turns the input into index entries, has office::numberedFromEntries make numbered documents of
 * them, and passes those on to office::numberingGaps. The entry loop counts the documents by
 * itself, so that the number of rows can be held against an independent figure; ranges, order and
 * gaps are then checked on the rows.
 */
#include "fuzz_input.h"

#include "office/archive_lists.h"

#include <QSet>

// The index entries of the archive's documents as the numbering lists read them: one entry a line, "id;name;value",
// as the archive's product or a damaged database holds them.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    std::vector<std::vector<Value>> entries;
    QSet<QString> ids;
    QString previous;
    int documents = 0;
    for (const QString& line : QString::fromUtf8(fuzz::bytesOf(data, size)).split('\n')) {
        const QStringList fields = line.split(';');
        if (fields.size() < 3)
            continue;
        // A value may hold semicolons of its own: "7;a;b;c" gives the value "b;c".
        entries.push_back({fields[0], fields[1], fields.mid(2).join(';')});
        // A document is a run of neighbouring entries with one id: the ids 1, 1, 2, 1 make three.
        // The first entry counts regardless, since an empty id would equal the still empty
        // previous.
        if (entries.size() == 1 || fields[0] != previous)
            ++documents;
        previous = fields[0];
    }
    const std::vector<office::NumberedDocument> read = office::numberedFromEntries(entries);
    if (int(read.size()) != documents)
        fuzz::broken("one row per document");
    for (size_t at = 0; at < read.size(); ++at) {
        const office::NumberedDocument& document = read[at];
        if (document.Docno < 0 || document.Docno > 9'999'999'999)
            fuzz::broken("a number of ten digits at most", QString::number(document.Docno));
        if (document.Maatschappij.size() > 8 || document.typedoc.size() > 50 || document.derde.size() > 50)
            fuzz::broken("values within their columns");
        // Equal neighbours pass; only a step down is reported.
        if (at > 0 && std::tie(document.Maatschappij, document.typedoc, document.Docno) <
                          std::tie(read[at - 1].Maatschappij, read[at - 1].typedoc, read[at - 1].Docno))
            fuzz::broken("ordered by company, type and number");
    }
    // With number 3 present a gap at 4 passes; one at 5 needs a 4.
    for (const office::NumberedDocument& gap : office::numberingGaps(read)) {
        const bool follows = std::any_of(read.begin(), read.end(), [&](const office::NumberedDocument& document) {
            return document.Maatschappij == gap.Maatschappij && document.typedoc == gap.typedoc &&
                   document.Docno + 1 == gap.Docno;
        });
        if (!follows || !gap.derde.isEmpty())
            fuzz::broken("a gap starts right after a number of its company and type");
    }
    return 0;
}
