#pragma once

#include "platform/db/declare.h"

/// Personnel.
namespace orbelin::f_pnpx {

DB_TABLE(f_pnpx, db::Deleted::Kept);
DB_TEXT(pn_code, 6);            ///< employee code
DB_TEXT(pn_naam, 35);           ///< name
DB_TEXT(pn_adres, 30);          ///< street
DB_TEXT(pn_pnr, 5);             ///< postcode
DB_TEXT(pn_wpl, 30);            ///< municipality
DB_TEXT(pn_tel, 25);            ///< telephone
DB_TEXT(pn_geboor, 30);         ///< place of birth
DB_DATE(pn_gebdat);             ///< date of birth
DB_TEXT(pn_national, 20);       ///< nationality
DB_DATE(pn_indienst);           ///< date of entry into service
DB_DATE(pn_uitdienst);          ///< date of leaving service
DB_TEXT(pn_batch, 6);           ///< badge number
DB_TEXT(pn_begin1, 5);          ///< start of the working day, "HH:MM"
DB_TEXT(pn_begin2, 5);          ///< end of the working day, "HH:MM"
DB_LOGICAL(pn_echtgen);         ///< the spouse is a dependant
DB_NUMBER(pn_kind, 2, 0);       ///< dependent children
DB_TEXT(pn_kindf, 20);          ///< child-benefit fund number
DB_TEXT(pn_burg, 1);            ///< marital status: "G" married, "O" unmarried
DB_TEXT(pn_gesl, 1);            ///< gender: "M" or "V"
DB_TEXT(pn_iden, 20);           ///< identity card number
DB_TEXT(pn_rijks, 20);          ///< national register number
DB_TEXT(pn_pensioen, 20);       ///< pension account number
DB_TEXT(pn_bank, 34);           ///< bank account number
DB_TEXT(pn_nechtg, 35);         ///< name of the spouse
DB_TEXT(pn_verwittig, 50);      ///< person to notify
DB_NUMBER(pn_uurloon, 12, 4);   ///< hourly wage
DB_NUMBER(pn_maandloon, 12, 2); ///< monthly salary
DB_NUMBER(pn_tarief, 12, 2);    ///< rate
DB_TEXT(pn_funktie, 30);        ///< function
DB_TEXT(pn_uursoort, 6);        ///< hour kind (`us_cod`)
DB_LOGICAL(pn_heenterug);       ///< the journey there and back is paid
DB_TEXT(pn_kwalif, 1);          ///< qualification, "1" to "5"
DB_NUMBER(pn_uurkost, 12, 2);   ///< cost per hour

DB_KEY(code, {pn_code});
DB_TAG(batch, {pn_batch});
DB_TAG(naam, {upper(pn_naam)});
DB_TAG(adres, {upper(pn_adres)});
DB_TAG(gemeente, {upper(pn_wpl)});

} // namespace orbelin::f_pnpx
