#pragma once

// The choices of a print dialog about a report's title and summary. They go on the run's own copy of the layout.

namespace orbelin {

namespace report {
struct Layout;
}

/// Whether a new page follows the title.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void RapSetTitel(report::Layout& layout, bool newPage);

/// The summary starts a new page only when it is both wanted and asked to. A summary that was folded to no height gets
/// the room that its items need.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void RapSetSlot(report::Layout& layout, bool print, bool newPage);

} // namespace orbelin
