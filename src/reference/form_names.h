#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char filtklant[] = "filtklant";
inline constexpr char filtlev[] = "filtlev";
inline constexpr char impu[] = "impu";
inline constexpr char intgoed[] = "intgoed";
inline constexpr char kltypes[] = "kltypes";
inline constexpr char koers[] = "koers";
inline constexpr char paramet[] = "paramet";
inline constexpr char personeel[] = "personeel";
inline constexpr char prtreknr[] = "prtreknr";
inline constexpr char routing[] = "routing";
inline constexpr char sectors[] = "sectors";
inline constexpr char serbtwv[] = "serbtwv";
inline constexpr char serintr[] = "serintr";
inline constexpr char serkltypes[] = "serkltypes";
inline constexpr char serpers[] = "serpers";
inline constexpr char serrout[] = "serrout";
inline constexpr char sersect[] = "sersect";

} // namespace orbelin::formNames
