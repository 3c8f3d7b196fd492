#pragma once

#include "core/context.h"
#include "platform/report/data.h"

// What the layout editor shows a layout with, so that a document's layout is tried on a document.

namespace orbelin::printing {

/// The firm's settings and functions. For the layout of a document (`order`, `magbon`, `offerte`, `levbon`,
/// `retbon`, `factuur`, `factuur2`, and those of addLayoutSamples()) also the print of the dossier's latest document of
/// that kind; where the dossier has none yet, that of an empty one, which shows the page without lines. Reads only.
report::Data layoutSample(Context& ctx, const QString& layout);

/// A subsystem that prints documents of its own gives their sample here: true when it knows `layout` (in small
/// letters) and filled `sample` with the print of the dossier's latest such document, or of an empty one.
using LayoutSampleSource = bool (*)(Context& ctx, const QString& layout, report::Data& sample);
void addLayoutSamples(Context& ctx, LayoutSampleSource source);

} // namespace orbelin::printing
