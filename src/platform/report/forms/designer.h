#pragma once

#include "platform/report/job.h"

class QWidget;

namespace orbelin::report {

/// Opens the layout editor and returns when it is closed. A name that the library lacks starts a new layout. Saving
/// puts it on `shelf`. The editor's preview runs over `sample` when there is one, else it shows the fields' names.
/// Throws `Error` for a name that is no bare file name, or a layout that cannot be read.
/// `runModal` runs the window in place of its own event loop, as the program's windows want.
void editLayout(const Library& library, const QString& name, Library::Shelf shelf, QWidget* parent,
                const std::optional<Data>& sample = std::nullopt, const std::function<void(QWidget&)>& runModal = {});

} // namespace orbelin::report
