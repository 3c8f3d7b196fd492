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

/// "PDF", "Word", "Excel (layout)", "HTML", "Word (flow)" and "Excel (flat)", in that order: what a print dialog's
/// `tOutputTypes` is filled with.
const std::vector<OutputType>& outputTypes();
/// By code, in any case; null for a code that names none.
const OutputType* findOutputType(const std::vector<OutputType>& types, const QString& code);

struct OutputDestination {
    QString shown;
    /// "O" open it, "B" a file that the user names, "E" mail it.
    QString code;
};

/// "Openen", "Bestand" and "Email": what a print dialog's `tOutputDestination` is filled with.
const std::vector<OutputDestination>& outputDestinations();

} // namespace orbelin::printing
