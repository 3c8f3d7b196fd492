#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char docfact[] = "docfact";
inline constexpr char doclvb[] = "doclvb";
inline constexpr char docord[] = "docord";
inline constexpr char kivcalendar[] = "kivcalendar";
inline constexpr char kivclipboardpaste[] = "kivclipboardpaste";
inline constexpr char kivfilename[] = "kivfilename";
inline constexpr char kivinfo[] = "kivinfo";
inline constexpr char kivinputbox[] = "kivinputbox";
inline constexpr char kivupdatecheck[] = "kivupdatecheck";
inline constexpr char kivzoom[] = "kivzoom";
inline constexpr char main[] = "main";

} // namespace orbelin::formNames
