#pragma once

#include "platform/report/layout.h"
#include "platform/values/value.h"

/// Finished pages, as every output receives them. Lengths are millimetres.
namespace orbelin::report {

enum class MarkKind { Text, Line, Box, Image, Barcode };

/// Something that is printed.
struct Mark {
    MarkKind kind = MarkKind::Text;
    QRectF rect;
    /// Its alignment is never `Auto`.
    Style style;
    /// A text as it is printed: formatted, wrapped and cut.
    QStringList lines;
    /// The number, date or whole text that the lines show; an image's path; a barcode's data.
    Value value;
    /// With how many decimals a number is shown.
    int decimals = 0;
};

/// A band as it is printed.
struct Block {
    BandKind kind = BandKind::Detail;
    /// A heading that an earlier page had already.
    bool isRepeat = false;
    double height = 0;
    std::vector<Mark> marks;

    /// Cuts the block off at `at`, between lines of text, and gives the rest.
    Block splitOff(double at);
};

struct Page {
    int number = 1;
    QSizeF size;
    /// From top to bottom. Their marks are measured from the paper's corner.
    std::vector<Block> blocks;
    /// Where its bands end and its page footers begin: the room that a run carried on on this page may fill.
    double bandsEnd = 0;
    double footersTop = 0;
};

} // namespace orbelin::report
