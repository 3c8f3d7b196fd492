#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char kivaskfile[] = "kivaskfile";
inline constexpr char kivofficeautomation[] = "kivofficeautomation";
inline constexpr char kivofficeautomation_file_properties[] = "kivofficeautomation_file_properties";
inline constexpr char kivofficeautomation_merge_options[] = "kivofficeautomation_merge_options";
inline constexpr char kivbrievenoutput[] = "kivbrievenoutput";
inline constexpr char kivautoexp[] = "kivautoexp";
inline constexpr char kivautodocs[] = "kivautodocs";
inline constexpr char wrdDossierAuto[] = "wrdDossierAuto";
inline constexpr char wrddossierauto_brieven_search[] = "wrddossierauto_brieven_search";
inline constexpr char kivdigitaalarchiefopties[] = "kivdigitaalarchiefopties";
inline constexpr char kivdigitaalarchiefkeychange[] = "kivdigitaalarchiefkeychange";
inline constexpr char digitaal_archief_controlelijst[] = "digitaal_archief_controlelijst";
inline constexpr char treskprint[] = "treskprint";
inline constexpr char kivdigitaal_archief[] = "kivdigitaal_archief";
inline constexpr char old_kivtresk[] = "old_kivtresk";
/// The editor of a letters form's data sources and their fields; it is not part of the program.
inline constexpr char expdefvld[] = "expdefvld";

} // namespace orbelin::formNames
