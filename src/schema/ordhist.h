#pragma once

#include "platform/db/declare.h"

/// Order history: for each delivered or invoiced line, the documents that carried it.
namespace orbelin::ordhist {

DB_TABLE(ordhist);
DB_TEXT(or_order, 8);        ///< order; empty for a line that came from none
DB_TEXT(or_klant, 6);        ///< customer
DB_TEXT(or_naam, 30);        ///< customer name
DB_TEXT(or_ref, 50);         ///< the customer's reference
DB_TEXT(or_grc, 3);          ///< article group
DB_TEXT(or_art, 25);         ///< article code
DB_TEXT(or_oms, 200);        ///< description
DB_NUMBER(or_aantal, 13, 3); ///< quantity
DB_DATE(or_datum);           ///< date
DB_TEXT(or_magbon, 8);       ///< warehouse slip
DB_TEXT(or_levbon, 8);       ///< delivery note; the return slip when or_dok is "K"
DB_TEXT(or_dok, 1);          ///< kind of or_factuur, "F" or "K"; empty until invoiced
DB_TEXT(or_factuur, 8);      ///< invoice or credit note

DB_TAG(levbon, {or_levbon});
DB_TAG(factuur, {or_dok, or_factuur});
DB_TAG(klant, {or_klant, or_datum});

} // namespace orbelin::ordhist
