#pragma once

#include "platform/db/declare.h"

// The tables that the data layer keeps for itself in every database.

/// The fields as the database has them now.
namespace orbelin::db::stored_fields {

DB_TABLE(_fields);
DB_TEXT(table_name, 64);
DB_TEXT(field_name, 64);
DB_NUMBER(value_type, 1, 0);
DB_NUMBER(width, 6, 0);
DB_NUMBER(decimals, 2, 0);

DB_KEY(name, {table_name, field_name});

} // namespace orbelin::db::stored_fields

namespace orbelin::db::stored_notes {

DB_TABLE(_notes);
DB_TEXT(note_name, 64);
DB_MEMO(note_text);

DB_KEY(name, {note_name});

} // namespace orbelin::db::stored_notes
