#pragma once

#include "platform/report/error.h"
#include "platform/report/layout.h"

#include <functional>
#include <optional>

/// Between a layout and the text of its file.
namespace orbelin::report {

/// The text of a layout file, and how messages name the file: its folder and name, or else the layout's name.
struct LayoutFile {
    LayoutFile(QByteArray json, QString where = {}) : text(std::move(json)), place(std::move(where)) {}
    QByteArray text;
    QString place;
};

/// Gives the layout file of that name, or throws `Error`.
using LayoutFetcher = std::function<LayoutFile(const QString& name)>;

/// Reads the layout together with those that it extends, on `paper` when given in place of the paper that it names.
/// Throws `Error`.
Layout readLayout(const QString& name, const LayoutFetcher& fetch, std::optional<QSizeF> paper = std::nullopt);

/// A file that stands by itself, with one item a line.
QByteArray layoutText(const Layout& layout);

/// The file's words, in the order of `BandKind` and of `Align`.
inline const QStringList bandKindWords = {"pageHeader", "title",       "columnHeader", "groupHeader",
                                          "detail",     "groupFooter", "summary",      "pageFooter"};
inline const QStringList alignWords = {"auto", "left", "centre", "right"};

} // namespace orbelin::report
