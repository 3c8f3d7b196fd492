#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char bobleeg[] = "bobleeg";
inline constexpr char bobmag[] = "bobmag";
inline constexpr char conorders[] = "conorders";
inline constexpr char conordklt[] = "conordklt";
inline constexpr char factuur_open_print[] = "factuur_open_print";
inline constexpr char factuur_rembours_print[] = "factuur_rembours_print";
inline constexpr char levfact[] = "levfact";
inline constexpr char magbon[] = "magbon";
inline constexpr char offerte_clean[] = "offerte_clean";
inline constexpr char offerte_consultatie[] = "offerte_consultatie";
inline constexpr char offerte_copy[] = "offerte_copy";
inline constexpr char order_clean[] = "order_clean";
inline constexpr char order_copy[] = "order_copy";
inline constexpr char order_opvolging[] = "order_opvolging";
inline constexpr char prtback[] = "prtback";
inline constexpr char retfact[] = "retfact";

} // namespace orbelin::formNames
