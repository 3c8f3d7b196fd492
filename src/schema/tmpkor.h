#pragma once

#include "platform/db/declare.h"

#include <array>

/// Customer promotion periods.
namespace orbelin::tmpkor {

DB_TABLE(tmpkor);
DB_TEXT(tk_code, 6);    ///< promotion code
DB_TEXT(tk_oms, 40);    ///< description
DB_DATE(tk_datvan);     ///< first day
DB_DATE(tk_dattot);     ///< last day
DB_LOGICAL(tk_groep1);  ///< holds for price category 1
DB_LOGICAL(tk_groep2);  ///< holds for price category 2
DB_LOGICAL(tk_groep3);  ///< holds for price category 3
DB_LOGICAL(tk_groep4);  ///< holds for price category 4
DB_LOGICAL(tk_groep5);  ///< holds for price category 5
DB_LOGICAL(tk_groep6);  ///< holds for price category 6
DB_LOGICAL(tk_groep7);  ///< holds for price category 7
DB_LOGICAL(tk_groep8);  ///< holds for price category 8
DB_LOGICAL(tk_groep9);  ///< holds for price category 9
DB_LOGICAL(tk_prijzen); ///< its articles carry prices instead of discounts

DB_KEY(code, {tk_code});
DB_TAG(oms, {upper(tk_oms)});

// The numbered fields in their order
inline constexpr std::array tk_groep_n{&tk_groep1, &tk_groep2, &tk_groep3, &tk_groep4, &tk_groep5,
                                       &tk_groep6, &tk_groep7, &tk_groep8, &tk_groep9};

} // namespace orbelin::tmpkor
