#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char artikels_herbilb[] = "artikels_herbilb";
inline constexpr char flex[] = "flex";
inline constexpr char invart[] = "invart";
inline constexpr char inventaris[] = "inventaris";
inline constexpr char inventaris_print[] = "inventaris_print";
inline constexpr char inventaris_vgl_print[] = "inventaris_vgl_print";
inline constexpr char prtminst[] = "prtminst";
inline constexpr char voorraad_aanpassen[] = "voorraad_aanpassen";
inline constexpr char voorraad_bew_print[] = "voorraad_bew_print";
inline constexpr char rtbobklt[] = "rtbobklt"; ///< reels back from customers
inline constexpr char addbob[] = "addbob";     ///< a reel registered at a customer
inline constexpr char rtboblev[] = "rtboblev"; ///< empty reels back to their suppliers
inline constexpr char prtstbob[] = "prtstbob"; ///< list of reels in the warehouse
inline constexpr char prthrbob[] = "prthrbob"; ///< list of reels at customers
inline constexpr char prtrtbob[] = "prtrtbob"; ///< list of reels returned to suppliers

} // namespace orbelin::formNames
