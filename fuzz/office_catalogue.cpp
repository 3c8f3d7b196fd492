#include "fuzz_input.h"

#include "office/office_catalogue.h"

// A catalogue file of office documents, as another program or a hand left it. What reads must write back as itself.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::office;
    const QByteArray input = fuzz::bytesOf(data, size);
    try {
        const std::vector<CatalogueEntry> entries = readDocumentsXml(input);
        if (readDocumentsXml(documentsXml(entries)) != entries)
            fuzz::broken("the documents read back as they were written", QString::fromUtf8(documentsXml(entries)));
        for (const CatalogueEntry& entry : entries)
            if (entry.code.size() > catalogueCodeWidth || entry.bestand.size() > catalogueFileWidth ||
                entry.copies < 0 || entry.copies > mostCopies)
                fuzz::broken("a column holds no more than its width", entry.code + entry.bestand);
    } catch (const FileError&) {
        // Told to the user; the catalogue stays as it was.
    }
    try {
        const QStringList types = readTypesXml(input);
        if (readTypesXml(typesXml(types)) != types)
            fuzz::broken("the types read back as they were written", types.join(','));
    } catch (const FileError&) {
    }
    return 0;
}
