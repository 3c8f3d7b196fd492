#pragma once

#include "platform/db/declare.h"

/// Closed projects, each with its customer's address at the time.
namespace orbelin::f_pjreg {

DB_TABLE(f_pjreg);
DB_TEXT(ph_nr, 8);                        ///< project number
DB_DATE(ph_dat);                          ///< date created
DB_TEXT(ph_stat, 1);                      ///< status, a code of `tProject_Status`
DB_TEXT(ph_klt, 6);                       ///< customer (`kl_cod`); may be empty
DB_TEXT(ph_klnam, 50);                    ///< the customer's search name
DB_TEXT(ph_oms, 250);                     ///< description
DB_TEXT(ph_vkoms, 250);                   ///< sales description
DB_TEXT(ph_werf, 50);                     ///< site
DB_NUMBER(ph_vkp, 12, 2);                 ///< planned price of the fixed services
DB_NUMBER(ph_vkp2, 12, 2);                ///< planned price of the time-and-material services
DB_NUMBER(ph_materiaal, 12, 2);           ///< planned price of the material
DB_TEXT(ph_coordinator, 6);               ///< coordinator (`pn_code`)
DB_TEXT(ph_voorzien, 7);                  ///< planned week, "WW/YYYY"
DB_TEXT(ph_slaagkans, 1);                 ///< chance of success, a code of `tProject_SlaagKans`
DB_TEXT(ph_type, 1);                      ///< kind, a code of `tProject_Type`
DB_MEMO(ph_nota);                         ///< free note
DB_DATE(ph_dat_tegen);                    ///< date by which it must be ready
DB_NUMBER(ph_bedrag_gefactureerd, 14, 2); ///< services invoiced so far
DB_TEXT(ph_klstraat, 30);                 ///< the customer's street
DB_TEXT(ph_klpnr, 5);                     ///< the customer's postcode
DB_TEXT(ph_klwpl, 30);                    ///< the customer's municipality
DB_DATE(ph_datsluit);                     ///< closing date

DB_TAG(code, {ph_nr});

} // namespace orbelin::f_pjreg
