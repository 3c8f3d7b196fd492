#pragma once

#include "platform/report/export.h"

#include <QString>

#include <vector>

namespace orbelin::printing {

/// The four outputs of a print dialog, as its option group numbers them.
enum class Output { Printer = 1, Screen = 2, File = 3, Email = 4 };

/// A kind of file that a print can be written into.
struct OutputType {
    QString shown;
    /// Stored in `sel_outputtype`.
    QString code;
    QString extension;
    report::Format format;
    /// "STANDAARD": the rows and their fields, without the layout.
    bool flat = false;
};

/// "PDF", "Word", "Excel (layout)", "HTML", "Word (flow)" and "Excel (flat)", in that order.
const std::vector<OutputType>& tOutputTypes();
/// By code, in any case; null for a code that names none.
const OutputType* findOutputType(const QString& code);

struct OutputDestination {
    QString shown;
    /// "O" open it, "B" a file that the user names, "E" mail it.
    QString code;
};

const std::vector<OutputDestination>& tOutputDestination();

} // namespace orbelin::printing
