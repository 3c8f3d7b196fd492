#pragma once

#include "platform/report/json_node.h"
#include "platform/report/layout.h"

namespace orbelin::report {

inline const QStringList styleKeys = {"font", "size", "bold", "italic", "underline", "align", "color", "fill", "pen"};
/// What items and a list's columns have in common.
inline const QStringList contentKeys =
    styleKeys + QStringList{"style", "text", "value", "barcode", "picture", "decimals", "blankZero", "stretch", "when"};

/// `base` with the node's style keys applied.
Style readStyle(const JsonNode& node, Style base);
Text readText(const JsonNode& node, const QString& key);

/// All but the item's position.
Item readContent(const JsonNode& node, const Layout& layout);
Item readItem(const JsonNode& node, const Layout& layout);

} // namespace orbelin::report
