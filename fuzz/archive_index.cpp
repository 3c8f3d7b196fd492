#include "fuzz_input.h"

#include "office/old_tresk.h"
#include "platform/files/paths.h"

// The values of the document archive's index as the older archive search reads them: a "Datum" entry, a time stamp,
// and a stored name with its extension. The archive is another program's database.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using namespace orbelin::office;
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 4);
    const auto part = [&](int n) { return n < parts.size() ? QString::fromUtf8(parts[n]) : QString(); };

    const QDate today(2026, 6, 15);
    if (const std::optional<QDate> date = treskDate(part(0), today); date && !date->isValid())
        fuzz::broken("a date read is a valid date", part(0));
    (void)treskTimeText(part(1));

    // The name only gains its extension: a plain name with a plain extension stays a plain name.
    const QString name = part(2).trimmed();
    const QString extension = part(3).trimmed();
    const QString file = treskFileName(name, extension);
    if (!file.startsWith(name))
        fuzz::broken("the stored name comes first", file);
    const bool plain = !name.isEmpty() && name != "." && name != ".." && isBareFileName(name) &&
                       (extension.isEmpty() || isBareFileName(extension));
    if (plain && !isBareFileName(file))
        fuzz::broken("a plain name stays a plain name", file);
    return 0;
}
