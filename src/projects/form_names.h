#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char project_opvolging[] = "project_opvolging";
inline constexpr char project_print[] = "project_print";
inline constexpr char project_rubriek[] = "project_rubriek";
inline constexpr char project_search[] = "project_search";
inline constexpr char projecten[] = "projecten";
inline constexpr char rubrieken[] = "rubrieken";
inline constexpr char rubrieken_search[] = "rubrieken_search";
inline constexpr char uurreg[] = "uurreg";
inline constexpr char uurreg_toevoegen[] = "uurreg_toevoegen";
inline constexpr char Verbruik[] = "Verbruik";

} // namespace orbelin::formNames
