#pragma once

#include "printing/print_run.h"

namespace orbelin::test {

/// The job that the first pass of a print run hands to its output for these rows and that layout, without letterhead.
inline report::Job firstPassJob(Context& ctx, const printing::PrintSource& source, const QString& layout)
{
    printing::PrintDialogCore dialog(ctx, printing::DialogKind::Document);
    dialog.print_alias = source;
    dialog.PV_LastRec = source.lastRecord;
    return dialog.overPrintCursor(dialog.rapport_command({.name = layout, .folder = source.layoutFolder}, {}));
}

} // namespace orbelin::test
