#pragma once

#include "platform/db/declare.h"

/// The repair projects of the garage edition: one row per vehicle repair, exchanged with the claims platform as a
/// dossier.
namespace orbelin::f_pjpx {

DB_TABLE(f_pjpx);
DB_TEXT(pj_cod, 6);                    ///< project code, the shop's own dossier number towards the platform
DB_TEXT(pj_inform_nr, 10);             ///< the platform's number of the assignment; blank until it numbered the dossier
DB_TEXT(pj_hersteller, 10);            ///< repairer: the intermediary number whose login serves this project
DB_TEXT(pj_klt, 6);                    ///< customer (`kl_cod`)
DB_TEXT(pj_wagen, 10);                 ///< vehicle (`pl_code`)
DB_MEMO(pj_infopad_gegevens);          ///< info-pad data: "@K@" key "@" and then code/value pairs
DB_LOGICAL(pj_derde);                  ///< a third party pays the repair
DB_DATETIME(pj_informex_datum_update); ///< last change that a received message made
DB_NUMBER(pj_uurlkt, 10, 2);           ///< hours of miscellaneous work
DB_NUMBER(pj_uursdw, 10, 2);           ///< hours of spraying
DB_NUMBER(pj_inf_bedrag_divuren, 12, 2);
DB_NUMBER(pj_inf_bedrag_spuiten, 12, 2);
DB_NUMBER(pj_inf_bedrag_divmat, 12, 2);
DB_NUMBER(pj_inf_bedrag_aftrek, 12, 2);
DB_NUMBER(pj_inf_bedrag_diversen, 12, 2);
DB_NUMBER(pj_inf_bedrag_wis, 12, 2);
DB_NUMBER(pj_off, 12, 2); ///< total of the calculation
DB_TEXT(pj_nam, 50);      ///< customer name
DB_TEXT(pj_merk, 30);     ///< vehicle make
DB_TEXT(pj_nrpl, 20);     ///< number plate
DB_TEXT(pj_chassis, 25);  ///< chassis number
DB_DATE(pj_dong);         ///< date of the damage
DB_TEXT(pj_vzm, 50);      ///< insurer (`vz_cod`), or the principal's name as received
DB_TEXT(pj_expev, 6);     ///< expert (`ex_cod`)
DB_TEXT(pj_mak, 6);       ///< broker (`ma_cod`)
DB_TEXT(pj_expdos, 20);   ///< the expert's dossier number
DB_TEXT(pj_vzdosnr, 20);  ///< the insurer's dossier number
DB_TEXT(pj_polnr, 20);    ///< policy number
DB_LOGICAL(pj_wagen_buiten_gebruik);
DB_LOGICAL(pj_wagen_inbraak);
DB_LOGICAL(pj_wagen_voorgaande_schade);
DB_LOGICAL(pj_foto_expertise);
DB_LOGICAL(pj_slepen);
DB_LOGICAL(pj_voorl_herst);
DB_LOGICAL(pj_btw_6);
DB_LOGICAL(pj_btw_terugvorderbaar);
DB_LOGICAL(pj_informex_afgesloten);
DB_NUMBER(pj_slepen_bedrag, 12, 2);
DB_NUMBER(pj_voorl_herst_bedrag, 12, 2);
DB_TEXT(pj_schade_punten, 20);
DB_TEXT(pj_technische_controle, 21);
DB_NUMBER(pj_informex_aantal_fotos, 4, 0);

DB_KEY(code, {pj_cod});

} // namespace orbelin::f_pjpx
