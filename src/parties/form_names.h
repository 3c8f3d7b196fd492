#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char expemail[] = "ExpEmail";
inline constexpr char intresses[] = "intresses";
inline constexpr char intressesupd[] = "intressesupd";
inline constexpr char intressesupdate[] = "intressesupdate";
/// No menu opens these three.
inline constexpr char kivklant[] = "kivklant";
inline constexpr char kivklant_email_select[] = "kivklant_email_select";
inline constexpr char kivklant_kontact_select[] = "kivklant_kontact_select";
inline constexpr char klanten[] = "klanten";
/// The log of one customer on paper.
inline constexpr char klanten_log_print[] = "klanten_log_print";
/// The customer lists with status, sector and interests, and the mailing file; no menu opens it.
inline constexpr char kivprtklt[] = "kivprtklt";
inline constexpr char leveran[] = "leveran";
/// The print forms of the customer and supplier forms.
inline constexpr char prtklt2[] = "prtklt2";
inline constexpr char prtlev[] = "prtlev";
inline constexpr char serklt[] = "serklt";
inline constexpr char serlev[] = "serlev";
/// No menu opens it.
inline constexpr char updklt[] = "UpdKlt";
inline constexpr char zoektel[] = "zoektel";

} // namespace orbelin::formNames
