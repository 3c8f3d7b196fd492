/*
 * Gives the two halves of the input to one TerminalFrameReader, as the cut can fall inside a
 * frame, and checks the frames that come out and then what the reader still holds in ontvangst.
 */
#include "fuzz_input.h"

#include "devices/card_terminal.h"

// The characters that a card terminal sends, or noise, in two pieces as the port may deliver them.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    TerminalFrameReader reader;
    const qsizetype half = bytes.size() / 2;
    const QStringList frames = reader.add(bytes.left(half)) + reader.add(bytes.mid(half));
    // Fewer frames than carriage returns is allowed, as noise can hold some too.
    if (frames.size() > bytes.count('\r'))
        fuzz::broken("every frame ends at its own carriage return", QString::fromLatin1(bytes));
    for (const QString& frame : frames) {
        if (!frame.startsWith('*') || !frame.endsWith('\r') || frame.count('*') != 1 || frame.count('\r') != 1)
            fuzz::broken("a frame runs from one \"*\" to one carriage return", frame);
        if (frame.size() > TerminalFrameReader::longestFrame)
            fuzz::broken("no frame is longer than its length field can say", frame);
        // Characters 3 to 5, counted from zero, give the whole length with the "*" and the
        // carriage return: "012" needs a frame of twelve characters.
        if (isTerminalFrame(frame) && frame.mid(3, 3).toInt() != frame.size())
            fuzz::broken("a terminal frame is as long as it says", frame);
    }
    if (reader.ontvangst.size() > TerminalFrameReader::longestFrame)
        fuzz::broken("noise is gathered no further than the longest frame", QString::fromLatin1(bytes));
    return 0;
}
