#pragma once

#include "platform/report/json_node.h"
#include "platform/report/layout.h"

/// The house style of lists: how a title, columns, groups and totals become bands.
namespace orbelin::report {

/// With the margins and the type of a list.
Layout emptyList();

void addListBands(const JsonNode& list, Layout& layout);

} // namespace orbelin::report
