#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char artikels_etiket_print[] = "artikels_etiket_print";
inline constexpr char instdoc2[] = "instdoc2";
inline constexpr char kivdocprint[] = "kivdocprint";
inline constexpr char kiveditrap[] = "kiveditrap";
inline constexpr char kivkiesprinter[] = "kivkiesprinter";
inline constexpr char kivprinterdocinstel[] = "kivprinterdocinstel";
inline constexpr char kivprinterdocsetup[] = "kivprinterdocsetup";
inline constexpr char kivprsetup[] = "kivprsetup";
inline constexpr char kivprtdef[] = "kivprtdef";
inline constexpr char prsetup[] = "prsetup";
inline constexpr char prtherfk[] = "prtherfk";
inline constexpr char prtkeuze[] = "prtkeuze";
inline constexpr char prtmag[] = "prtmag";

} // namespace orbelin::formNames
