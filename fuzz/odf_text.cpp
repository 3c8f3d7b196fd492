#include "fuzz_input.h"

#include "office/odf_text.h"

// A letter's main document, as a word processor or a user left it: a zip, or here also just its content part. What
// reads is merged; the merged letter must read back as itself.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::office;
    const QByteArray input = fuzz::bytesOf(data, size);
    try {
        OdfPackage package;
        if (input.startsWith("PK")) {
            package = OdfPackage::read(input);
        } else {
            package = OdfText::blank().package();
            package.setEntry("content.xml", input);
        }
        const OdfText main(package);
        MergeData rows;
        for (const QString& name : main.fieldNames())
            rows.fields.push_back({name});
        rows.rows = {std::vector<Value>(rows.fields.size(), Value("a\nb")), std::vector<Value>(rows.fields.size())};
        for (MergeKind kind : {MergeKind::FormLetter, MergeKind::List}) {
            const OdfText letter = merge(main, rows, kind);
            const OdfText again(OdfPackage::read(letter.package().write()));
            if (again.plainText() != letter.plainText())
                fuzz::broken("a merged letter reads back as itself", letter.plainText());
            if (!again.fieldNames().isEmpty())
                fuzz::broken("a merged letter holds no fields", again.fieldNames().join(','));
        }
    } catch (const FileError&) {
        // Told to the user; nothing was made of it.
    }
    return 0;
}
