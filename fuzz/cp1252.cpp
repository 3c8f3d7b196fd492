#include "fuzz_input.h"

#include "core/line_files.h"
#include "core/separated_text.h"
#include "platform/files/cp1252.h"

#include <QBuffer>

// Files in code page 1252, as exchange files and the firm's older text files are written: whole lines, records that
// end in the bytes 4 and 5, and fields with a separator.

namespace {

using namespace orbelin;

void checkWholeLines(const QByteArray& bytes)
{
    if (cp1252::encode(cp1252::decode(bytes)) != bytes)
        fuzz::broken("every byte of code page 1252 comes back", QString::fromLatin1(bytes.toHex()));
    const QStringList lines = cp1252::readLines(fuzz::scratchFile("lines.txt", bytes));
    const QString copy = fuzz::scratchFolder() + "/copy.txt";
    cp1252::writeLines(copy, lines);
    if (cp1252::readLines(copy) != lines)
        fuzz::broken("lines that are written read back as themselves", lines.join('\n'));
}

template <typename Read>
void checkPieces(const QByteArray& bytes, Read read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    while (!buffer.atEnd()) {
        const qint64 before = buffer.pos();
        const QString line = read(buffer, 40);
        if (buffer.pos() == before)
            fuzz::broken("each line read moves on", QString::number(before));
        for (int field = 0; field <= 4; ++field) {
            FieldNr(line, field);
            SetFieldNr(line, field, "x;y");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    checkWholeLines(bytes);
    checkPieces(bytes, F_ReadLn);
    checkPieces(bytes, F_ReadLnX);
    return 0;
}
