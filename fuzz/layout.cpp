#include "fuzz_input.h"

#include "platform/report/layout_file.h"

// Layout files, as a dossier's REPORTS and USER folders hold them: up to four files "a" to "d", which may extend each
// other, and "a" is read.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::report;
    const QList<QByteArray> files = fuzz::partsOf(fuzz::bytesOf(data, size), 4);
    const LayoutFetcher fetch = [&](const QString& name) {
        const qsizetype number = QStringList{"a", "b", "c", "d"}.indexOf(name.toLower());
        if (number < 0 || number >= files.size())
            throw Error(name, "deze lay-out bestaat niet");
        return LayoutFile(files[number]);
    };
    Layout layout;
    try {
        layout = readLayout("a", fetch);
    } catch (const Error&) {
        return 0;
    }

    // What the layout editor writes reads back as the same layout.
    const QByteArray written = layoutText(layout);
    QByteArray again;
    try {
        again = layoutText(readLayout("a", [&](const QString&) { return LayoutFile(written); }));
    } catch (const Error& error) {
        fuzz::broken("a written layout can be read", QString::fromUtf8(written) + "\n" + error.message());
    }
    if (again != written)
        fuzz::broken("a written layout reads back as itself",
                     QString::fromUtf8(written) + "\n--\n" + QString::fromUtf8(again));
    return 0;
}
