#include "devices/label_printer.h"

namespace orbelin {

QByteArray barcodeTestLabel()
{
    const char* const lines[] = {
        "SIZE 0.50,2.60",
        "SPEED 1.5",
        "DENSITY 10",
        "SET CUTTER OFF",
        "DIRECTION 0",
        "REFERENCE 0,0",
        // x, y, code type, height, text under the bars, rotation, narrow and wide bar, the data
        R"(BARCODE 100,0,"25",50,1,0,2,4,"123456789012")",
        "PRINT 1",
    };
    QByteArray label;
    for (const char* line : lines)
        label += QByteArray(line) + "\r\n";
    return label;
}

} // namespace orbelin
