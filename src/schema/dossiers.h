#pragma once

#include "platform/db/declare.h"

/// Claims dossiers: the first of the two tables of a dossier, with the claim, the vehicle and the amounts that the
/// claims platform sends.
namespace orbelin::dossiers {

DB_TABLE(dossiers);
DB_TEXT(ds_code, 6);
DB_TEXT(ds_type, 1);               ///< dossier kind; "A" a car
DB_DATE(ds_datc);                  ///< created on
DB_TEXT(ds_bschlnaam, 50);         ///< the injured party's name
DB_TEXT(ds_hnaam, 50);             ///< the repairer's name
DB_TEXT(ds_vmerk, 30);             ///< make of the vehicle
DB_TEXT(ds_vmodel, 30);            ///< model of the vehicle
DB_TEXT(ds_vplaat, 20);            ///< plate number
DB_DATE(ds_datum);                 ///< the date of the claim
DB_NUMBER(ds_schadebedrag, 12, 2); ///< the damage as estimated
DB_TEXT(ds_iaudatex, 1);           ///< "J" when a calculation is asked of the platform

// The exchange with the claims platform
DB_LOGICAL(ds_infwbev);          ///< waits for the platform's confirmation
DB_TEXT(ds_uexpert, 10);         ///< the expert in charge
DB_TEXT(ds_idosnrdes, 20);       ///< the expert's dossier number on lists
DB_TEXT(ds_imunt, 1);            ///< currency of the platform's amounts; "E" euro
DB_TEXT(ds_iafgesloten, 1);      ///< closed at the platform: "Y" or "N"
DB_TEXT(ds_isluit, 1);           ///< "C" when the expert sent the dossier to be closed
DB_DATE(ds_idatupdinf);          ///< the platform's last change
DB_TEXT(ds_arepertorium, 20);    ///< calculation repertory number, sent once
DB_TEXT(ds_atypemodel, 8);       ///< calculation model code; "999999" a model that the calculation lacks
DB_TEXT(ds_auitvoeringen, 10);   ///< five execution codes of the model
DB_TEXT(ds_ifototype, 10);       ///< photo type code
DB_TEXT(ds_analyse_dossier, 10); ///< statistics code of the principal

// Principal and claim
DB_TEXT(ds_lrelatie, 6); ///< the principal, a party of `relaties`
DB_TEXT(ds_lnaam, 50);
DB_TEXT(ds_lpolis, 20);
DB_DATE(ds_lschadedat); ///< date of the damage

// Vehicle, and as the registration service knows it
DB_TEXT(ds_vchassisnr, 20);
DB_TEXT(ds_vkmstand, 10);
DB_LOGICAL(ds_vcontrolediv); ///< the registration data were taken over
DB_TEXT(ds_vmerkdiv, 20);
DB_TEXT(ds_vmodeldiv, 14);
DB_TEXT(ds_vpvg, 7); ///< approval report number
DB_NUMBER(ds_vcyclinder, 6, 0);
DB_NUMBER(ds_vvermogen, 5, 0);
DB_TEXT(ds_vbrandst, 1);
DB_DATE(ds_v1stgb);                   ///< first registration
DB_DATE(ds_vlaatstegb);               ///< last registration
DB_TEXT(ds_vvoorgaandedossiers, 250); ///< the other dossiers of the plate, each followed by a blank

// Decision and amounts
DB_TEXT(ds_ugwbesl, 1); ///< "1" first amount, "F" lump sum for the repair, "X" absolute lump sum, "P" total loss
DB_NUMBER(ds_uonderdelen, 12, 2);
DB_NUMBER(ds_ulonen, 12, 2);
DB_NUMBER(ds_uspuiten, 12, 2);
DB_NUMBER(ds_uaftrsuppl, 12, 2); ///< deductions and supplements; counts as a deduction whatever its sign
DB_NUMBER(ds_udiverse, 12, 2);
DB_NUMBER(ds_uschade, 12, 2); ///< total damage, worked out on every received record
DB_NUMBER(ds_uwaardevoorongev, 12, 2);
DB_NUMBER(ds_uaftrekbaar, 12, 2);
DB_NUMBER(ds_uwrakwaarde, 12, 2);
DB_NUMBER(ds_uoverplaccess, 12, 2);
DB_NUMBER(ds_uvervangaccess, 12, 2);
DB_NUMBER(ds_udiversen, 12, 2);
DB_NUMBER(ds_usaldotv, 12, 2); ///< total-loss balance, worked out on every received record

// Wreck and invoicing
DB_LOGICAL(ds_woffgn); ///< cleared when wreck-buyer offers arrive
DB_DATE(ds_ioffgld);   ///< minimum validity of wreck-buyer offers
DB_TEXT(ds_fkbtwper, 1);
DB_TEXT(ds_fktransit, 1);
DB_TEXT(ds_fkfakinfor, 1); ///< "Y" invoiced through the platform

DB_KEY(code, {ds_code});
DB_TAG(ds_vplaat, {ds_vplaat});

} // namespace orbelin::dossiers
