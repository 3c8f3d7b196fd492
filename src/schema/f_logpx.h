#pragma once

#include "platform/db/declare.h"

/// The day values: metal rates and surcharges, one row per date.
namespace orbelin::f_logpx {

DB_TABLE(f_logpx);
DB_DATE(log_dat);             ///< day on which the values hold
DB_NUMBER(log_tsfil, 14, 4);  ///< published as `dag_tsfil`
DB_NUMBER(log_bafil, 14, 4);  ///< published as `dag_bafil`
DB_NUMBER(log_fcfil, 14, 4);  ///< published as `dag_fcfil`
DB_NUMBER(log_koper, 14, 4);  ///< copper rate, published as `dag_koper`
DB_NUMBER(log_zil1, 14, 4);   ///< entry 1 of `tdzil`
DB_NUMBER(log_zil2, 14, 4);   ///< entry 2 of `tdzil`
DB_NUMBER(log_zil3, 14, 4);   ///< entry 3 of `tdzil`
DB_NUMBER(log_zil4, 14, 4);   ///< entry 4 of `tdzil`
DB_NUMBER(log_zil5, 14, 4);   ///< entry 5 of `tdzil`
DB_NUMBER(log_zil6, 14, 4);   ///< entry 6 of `tdzil`
DB_NUMBER(log_zil7, 14, 4);   ///< entry 7 of `tdzil`
DB_NUMBER(log_zil8, 14, 4);   ///< entry 8 of `tdzil`
DB_NUMBER(log_zil9, 14, 4);   ///< entry 9 of `tdzil`
DB_NUMBER(log_fis1, 14, 4);   ///< entry 1 of `tdfis`
DB_NUMBER(log_fis2, 14, 4);   ///< entry 2 of `tdfis`
DB_NUMBER(log_fis3, 14, 4);   ///< entry 3 of `tdfis`
DB_NUMBER(log_fis4, 14, 4);   ///< entry 4 of `tdfis`
DB_NUMBER(log_fis5, 14, 4);   ///< entry 5 of `tdfis`
DB_NUMBER(log_fis6, 14, 4);   ///< entry 6 of `tdfis`
DB_NUMBER(log_fis7, 14, 4);   ///< entry 7 of `tdfis`
DB_NUMBER(log_fis8, 14, 4);   ///< entry 8 of `tdfis`
DB_NUMBER(log_fis9, 14, 4);   ///< entry 9 of `tdfis`
DB_NUMBER(log_prom1, 14, 4);  ///< entry 1 of `tdprom`
DB_NUMBER(log_prom2, 14, 4);  ///< entry 2 of `tdprom`
DB_NUMBER(log_prom3, 14, 4);  ///< entry 3 of `tdprom`
DB_NUMBER(log_prom4, 14, 4);  ///< entry 4 of `tdprom`
DB_NUMBER(log_prom5, 14, 4);  ///< entry 5 of `tdprom`
DB_NUMBER(log_prom6, 14, 4);  ///< entry 6 of `tdprom`
DB_NUMBER(log_prom7, 14, 4);  ///< entry 7 of `tdprom`
DB_NUMBER(log_prom8, 14, 4);  ///< entry 8 of `tdprom`
DB_NUMBER(log_prom9, 14, 4);  ///< entry 9 of `tdprom`
DB_NUMBER(log_prom10, 14, 4); ///< entry 10 of `tdprom`
DB_NUMBER(log_prom11, 14, 4); ///< entry 11 of `tdprom`
DB_NUMBER(log_prom12, 14, 4); ///< entry 12 of `tdprom`
DB_NUMBER(log_prom13, 14, 4); ///< entry 13 of `tdprom`
DB_NUMBER(log_prom14, 14, 4); ///< entry 14 of `tdprom`
DB_NUMBER(log_prom15, 14, 4); ///< entry 15 of `tdprom`
DB_NUMBER(log_flx1, 14, 4);   ///< entry 1 of `tdflex`
DB_NUMBER(log_flx2, 14, 4);   ///< entry 2 of `tdflex`
DB_NUMBER(log_flx3, 14, 4);   ///< entry 3 of `tdflex`
DB_NUMBER(log_flx4, 14, 4);   ///< entry 4 of `tdflex`
DB_NUMBER(log_flx5, 14, 4);   ///< entry 5 of `tdflex`
DB_NUMBER(log_flx6, 14, 4);   ///< entry 6 of `tdflex`
DB_NUMBER(log_flx7, 14, 4);   ///< entry 7 of `tdflex`
DB_NUMBER(log_flx8, 14, 4);   ///< entry 8 of `tdflex`
DB_NUMBER(log_flx9, 14, 4);   ///< entry 9 of `tdflex`
DB_NUMBER(log_flx10, 14, 4);  ///< entry 10 of `tdflex`
DB_NUMBER(log_flx11, 14, 4);  ///< entry 11 of `tdflex`
DB_NUMBER(log_flx12, 14, 4);  ///< entry 12 of `tdflex`
DB_NUMBER(log_flx13, 14, 4);  ///< entry 13 of `tdflex`
DB_NUMBER(log_flx14, 14, 4);  ///< entry 14 of `tdflex`
DB_NUMBER(log_flx15, 14, 4);  ///< entry 15 of `tdflex`

DB_TAG(logdat, {log_dat});

} // namespace orbelin::f_logpx
