#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char prtstat2[] = "prtstat2";
inline constexpr char prthist[] = "prthist";
inline constexpr char prtgromz[] = "prtgromz";
inline constexpr char prtagomz[] = "prtagomz";
inline constexpr char levbon_open_print[] = "levbon_open_print";
inline constexpr char order_open_print[] = "order_open_print";
inline constexpr char prtsal[] = "prtsal";
inline constexpr char prtordls[] = "prtordls";
inline constexpr char artikels_print[] = "artikels_print";
inline constexpr char prtklomz[] = "prtklomz";
inline constexpr char prtepo[] = "prtepo";
inline constexpr char epo_excel[] = "epo_excel";
inline constexpr char prtprom[] = "prtprom";
inline constexpr char prtstpro[] = "prtstpro";
inline constexpr char prtgrpro[] = "prtgrpro";
inline constexpr char prtnetto[] = "prtnetto";
inline constexpr char prtklprz[] = "prtklprz";
inline constexpr char prtnwprz[] = "prtnwprz";
inline constexpr char groepen_print[] = "groepen_print";
inline constexpr char prtartst[] = "prtartst";
inline constexpr char prtagmar[] = "prtagmar";
inline constexpr char prtarmar[] = "prtarmar";
inline constexpr char prtmrfak[] = "prtmrfak";
inline constexpr char prtwinst[] = "prtwinst";
inline constexpr char order_marge_print[] = "order_marge_print";
inline constexpr char offerte_marge_print[] = "offerte_marge_print";
inline constexpr char prtadhoc[] = "prtadhoc";

} // namespace orbelin::formNames
