#pragma once

#include "core/context.h"
#include "platform/report/data.h"

// What the layout editor shows a layout with, so that a document's layout is tried on a document.

namespace orbelin::printing {

/// The firm's settings and functions. For the layout of a document (`order`, `magbon`, `offerte`, `levbon`,
/// `retbon`, `factuur`, `factuur2`) also the print of the dossier's latest document of that kind; where the dossier
/// has none yet, that of an empty one, which shows the page without lines. Reads only.
report::Data layoutSample(Context& ctx, const QString& layout);

} // namespace orbelin::printing
