#pragma once

#include "platform/db/declare.h"
#include "platform/db/row_set.h"

// The structure that a database should have, as rows: a table and each of its indexes, with the key and the
// condition of the index as text. It is made from the catalogue and never stored.
namespace orbelin::db::metadata {

DB_TABLE(metadata);
DB_TEXT(md_soort, 1);    ///< "T" a table, "I" an index
DB_TEXT(md_naam, 129);   ///< the table's name, or the table's and the index's joined by a point
DB_TEXT(md_tagsoort, 1); ///< of an index: "P" primary, "U" unique, else blank
DB_MEMO(md_sleutel);     ///< of an index: its keys, joined by "+"
DB_MEMO(md_filter);      ///< of an index: the condition of the rows it holds

/// In the catalogue's order, each table followed by its indexes.
RowSet of(const std::vector<const Table*>& tables);

} // namespace orbelin::db::metadata
