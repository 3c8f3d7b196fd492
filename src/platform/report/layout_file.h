#pragma once

#include "platform/report/error.h"
#include "platform/report/layout.h"

#include <functional>

/// Between a layout and the text of its file.
namespace orbelin::report {

/// Gives the content of the layout file of that name, or throws `Error`.
using LayoutFetcher = std::function<QByteArray(const QString& name)>;

/// Reads the layout together with those that it extends. Throws `Error`.
Layout readLayout(const QString& name, const LayoutFetcher& fetch);

/// A file that stands by itself, with one item a line.
QByteArray layoutText(const Layout& layout);

/// The file's words, in the order of `BandKind` and of `Align`.
inline const QStringList bandKindWords = {"pageHeader", "title",       "columnHeader", "groupHeader",
                                          "detail",     "groupFooter", "summary",      "pageFooter"};
inline const QStringList alignWords = {"auto", "left", "centre", "right"};

} // namespace orbelin::report
