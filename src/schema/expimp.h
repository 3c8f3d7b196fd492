#pragma once

#include "platform/db/declare.h"

/// Import and export definitions: per definition set and table, one export table row ("ET") with its export field
/// rows ("EF"), and one import table row ("IT") with its import field rows ("IF"). See docs/exchange.md.
namespace orbelin::expimp {

DB_TABLE(expimp);
DB_TEXT(ei_definitie, 20);      ///< definition set, upper case; "STANDAARD" is the one the data forms edit
DB_TEXT(ei_type, 2);            ///< "ET", "EF", "IT" or "IF"
DB_TEXT(ei_table, 30);          ///< table name, upper case
DB_TEXT(ei_field, 30);          ///< IF: the table field that the row fills, upper case; EF: a field used when the
                                ///< expression is empty
DB_TEXT(ei_tablename, 60);      ///< display name of the table's definition
DB_TEXT(ei_filename, 254);      ///< export or import file; a bare name lies in the dossier folder
DB_NUMBER(ei_filetype, 1, 0);   ///< 1 fixed width, 2 delimited, 3 table file, 4 spreadsheet, 5 XML
DB_TEXT(ei_seperator, 1);       ///< separator of the delimited type; empty is ";"; in an ET row "C" is a line break
DB_MEMO(ei_filter);             ///< ET: condition on the records to export
DB_TEXT(ei_filterform, 30);     ///< ET: form that returns a second condition
DB_MEMO(ei_upd);                ///< ET: "field = expression" assignments made on each exported record
DB_LOGICAL(ei_sttrf);           ///< ticked by default in the runner
DB_LOGICAL(ei_append);          ///< ET: write behind an existing file
DB_LOGICAL(ei_kolomhoofden);    ///< ET: a line of column headings first
DB_MEMO(ei_xmldifinitieheader); ///< ET: XML header definition, stored and shown only
DB_MEMO(ei_xmldifinitiedetail); ///< ET: XML detail definition, stored and shown only
DB_LOGICAL(ei_select);          ///< EF, IF: the row is in use
DB_TEXT(ei_comment, 200);       ///< EF, IF: what the field is; the column name of a table or spreadsheet export
DB_TEXT(ei_expr, 200);          ///< EF: the value written; IF: applied to the value read, which is "$"
DB_NUMBER(ei_from, 3, 0);       ///< first position, field number or column rank
DB_NUMBER(ei_to, 3, 0);         ///< last position of the fixed-width type
DB_TEXT(ei_fieldtype, 1);       ///< EF: column type "C", "N" or "D" of a table or spreadsheet export
DB_NUMBER(ei_fieldlen, 3, 0);   ///< EF: column width
DB_NUMBER(ei_fielddec, 1, 0);   ///< EF: column decimals
DB_LOGICAL(ei_delete);          ///< IT: empty the target table first
DB_TEXT(ei_maincode, 60);       ///< IT: key field, its last name part counts ("klpx.kl_cod")
DB_TEXT(ei_mainindex, 30);      ///< IT: the table's main index
DB_TEXT(ei_bstcode, 10);        ///< IT: numbering code that gives each line a new key
DB_TEXT(ei_veldnaam, 30);       ///< IF: column of a table-type import file

DB_TAG(code, {ei_definitie, ei_type, ei_table, ei_field});

} // namespace orbelin::expimp
