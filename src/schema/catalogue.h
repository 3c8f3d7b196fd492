#pragma once

#include "platform/db/catalogue.h"

namespace orbelin::schema {

/// Every table of a dossier: one for each header in this folder.
const db::Catalogue& catalogue();

std::vector<db::DeleteRule> deleteRules();

} // namespace orbelin::schema
