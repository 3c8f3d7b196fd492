#pragma once

#include "platform/db/declare.h"

/// Received dossier records that no dossier or project matched, kept until the user has one made or updated from
/// them. The first fields serve both editions; those after them only the garage edition.
namespace orbelin::dossiers_wacht {

DB_TABLE(dossiers_wacht);
DB_TEXT(dw_id, 10);      ///< "_" and nine letters and digits from the moment it was made
DB_TEXT(dw_dossier, 10); ///< the proposed dossier: its code, "#" and the code of one with an assignment, or empty
DB_DATE(dw_datum);       ///< date of the damage
DB_MEMO(dw_record);      ///< the whole dossier record
DB_LOGICAL(dw_read);     ///< to be read again
DB_MEMO(dw_list9s);      ///< the calculation list received with the record
DB_LOGICAL(dw_list9SOk); ///< that list is a calculation, not a bare confirmation
DB_MEMO(dw_list99L);
DB_LOGICAL(dw_list99LOk);

// Claims dossiers
DB_TEXT(dw_lnaam, 50);
DB_TEXT(dw_lpolis, 20);
DB_TEXT(dw_bschlnaam, 50);
DB_TEXT(dw_vmerk, 30);
DB_TEXT(dw_vplaat, 20);
DB_NUMBER(dw_informopdrnr, 7, 0);
DB_TEXT(dw_bstexp, 1);

// Repair projects
DB_DATE(dw_datum_in);
DB_TEXT(dw_klant_naam, 50);
DB_TEXT(dw_wagen_merk, 30);
DB_TEXT(dw_wagen_plaat, 20);
DB_NUMBER(dw_informex_nr, 10, 0);
DB_LOGICAL(dw_wagen_buiten_gebruik);
DB_TEXT(dw_schade_punten, 20);
DB_LOGICAL(dw_btw_6);
DB_LOGICAL(dw_btw_terugvorderbaar);
DB_LOGICAL(dw_wagen_inbraak);
DB_LOGICAL(dw_wagen_voorgaande_schade);
DB_LOGICAL(dw_foto_expertise);
DB_LOGICAL(dw_slepen);
DB_NUMBER(dw_slepen_bedrag, 12, 2);
DB_LOGICAL(dw_voorl_herst);
DB_NUMBER(dw_voorl_herst_bedrag, 12, 2);
DB_TEXT(dw_technische_controle, 20);
DB_TEXT(dw_expert_dossiernr, 20);
DB_TEXT(dw_vzm_dossiernr, 20);
DB_TEXT(dw_vzm_polisnr, 20);
DB_LOGICAL(dw_derde_betaler);
DB_LOGICAL(dw_afgesloten);
DB_NUMBER(dw_aantal_fotos, 4, 0);
DB_NUMBER(dw_bedrag_spuiten, 12, 2);
DB_NUMBER(dw_bedrag_divuren, 12, 2);
DB_NUMBER(dw_bedrag_wis, 12, 2);
DB_NUMBER(dw_bedrag_divmat, 12, 2);
DB_NUMBER(dw_bedrag_aftrek, 12, 2);
DB_NUMBER(dw_bedrag_diversen, 12, 2);
DB_NUMBER(dw_bedrag_totaal, 12, 2);
DB_TEXT(dw_expert, 6);
DB_TEXT(dw_makelaar, 6);
DB_TEXT(dw_vzm, 6);
DB_TEXT(dw_naam_lastgever, 50);
DB_TEXT(dw_wagen, 10);
DB_TEXT(dw_klant, 6);

DB_UNIQUE(Id, {dw_id});

} // namespace orbelin::dossiers_wacht
