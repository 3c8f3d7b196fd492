#pragma once

#include "platform/db/declare.h"

/// The field mapping of the claims exchange: which value of the record goes out under which platform code, and where a
/// received dossier record holds a value and into which field it goes.
namespace orbelin::informex {

DB_TABLE(informex);
DB_NUMBER(if_volgorde, 6, 0);    ///< the order of the rows, 1, 2, 3 ... as last saved
DB_TEXT(if_oms, 100);            ///< description, shown in the list and in the change lists
DB_TEXT(if_informnr, 4);         ///< the platform's field code, such as "ZZ"
DB_TEXT(if_expr, 200);           ///< export: the expression over the record; import: the target without `if_impveld`
DB_NUMBER(if_maxlen, 4, 0);      ///< an exported value is cut to this length; 0 is no limit
DB_LOGICAL(if_export);           ///< the row is sent
DB_LOGICAL(if_verplicht);        ///< an empty value stops the dossier message
DB_LOGICAL(if_mldleeg);          ///< an empty value makes the user confirm the dossier message
DB_TEXT(if_expiff, 200);         ///< export condition; empty is always
DB_LOGICAL(if_doorsturenleeg);   ///< the code goes out also with an empty value
DB_LOGICAL(if_audatex);          ///< the row belongs to the calculation data of an info pad
DB_LOGICAL(if_import);           ///< the row is read from received dossier records
DB_NUMBER(if_blok, 4, 0);        ///< import: the block of the line that holds the value
DB_NUMBER(if_vanpos, 4, 0);      ///< import: first position of the value
DB_NUMBER(if_totpos, 4, 0);      ///< import: last position of the value, included
DB_TEXT(if_impveld, 100);        ///< import: the target when it is not `if_expr`
DB_TEXT(if_impfunctie, 200);     ///< import: replaces the value; the first "$" stands for the target
DB_TEXT(if_impiff, 200);         ///< import condition; empty is always
DB_LOGICAL(if_infupdleeg);       ///< import: an empty value overwrites the field too
DB_TEXT(if_infrelatie, 1);       ///< import: the value is a party's platform number; "Y", or a party letter, or blank
DB_TEXT(if_infrelatienaam, 100); ///< import: the field that gets the party's name
DB_LOGICAL(if_datum_jjmmdd);     ///< date layout flag, kept with the row

DB_TAG(informnr, {if_informnr});
DB_TAG(volgorde, {if_volgorde});

} // namespace orbelin::informex
