#pragma once

#include "platform/db/declare.h"

/// Fixed texts of the letters in four languages. A row named after a document kind holds that kind's title.
namespace orbelin::word_vertalingen {

DB_TABLE(word_vertalingen);
DB_TEXT(wv_naam, 30);
DB_TEXT(wv_tekstnl, 100);
DB_TEXT(wv_tekstfr, 100);
DB_TEXT(wv_teksten, 100);
DB_TEXT(wv_tekstdt, 100);

DB_TAG(naam, {wv_naam});

} // namespace orbelin::word_vertalingen
