#pragma once

#include "platform/db/declare.h"

/// The parties of the claims dossiers: insurers, brokers and others.
namespace orbelin::relaties {

DB_TABLE(relaties);
DB_TEXT(rl_code, 6);
DB_TEXT(rl_naam, 50);
DB_TEXT(rl_aansluitnr, 9);          ///< the party's affiliation number at the claims platform
DB_TEXT(rl_btwstel, 1);             ///< the VAT regime letter
DB_TEXT(rl_statistiek_quelmar, 10); ///< statistics code

DB_KEY(code, {rl_code});
DB_TAG(aansluitnr, {rl_aansluitnr});

} // namespace orbelin::relaties
