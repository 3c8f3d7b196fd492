#pragma once

#include "platform/report/json_node.h"
#include "platform/report/layout_file.h"

namespace orbelin::report {

/// A band's keys may come from several files; its items come from one.
struct BandSource {
    QString name;
    JsonNode keys;
    std::vector<JsonNode> items;
};

/// A layout file laid over those that it extends.
struct LayoutSource {
    /// All but the bands.
    JsonNode keys;
    std::vector<BandSource> bands;
};

/// Throws `Error`.
LayoutSource gatherLayout(const QString& name, const LayoutFetcher& fetch);

} // namespace orbelin::report
