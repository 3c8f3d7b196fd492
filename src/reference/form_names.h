/*
 * Gives each form name of this subsystem one constant, so that the code that registers a form and
 * the code that opens it share the same text. The constants are passed as plain strings, for
 * instance as the `opzform` of a key input or the `afdform` of a print option.
 */
#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

// A misspelt constant stops the build, whereas a misspelt literal would only show when the form is
// opened. In this list each constant is spelt exactly like its text; keep both the same when
// adding or renaming one.
inline constexpr char basis_agenten_search[] = "basis_agenten_search";
inline constexpr char basis_betalingsvw_search[] = "basis_betalingsvw_search";
inline constexpr char basis_eenheden_search[] = "basis_eenheden_search";
inline constexpr char basis_klanttypes_search[] = "basis_klanttypes_search";
inline constexpr char basis_landen_search[] = "basis_landen_search";
inline constexpr char basis_leveringsvw_search[] = "basis_leveringsvw_search";
inline constexpr char basis_levtypes_search[] = "basis_levtypes_search";
inline constexpr char basis_munten_search[] = "basis_munten_search";
inline constexpr char basis_titels_search[] = "basis_titels_search";
inline constexpr char filtklant[] = "filtklant";
inline constexpr char filtlev[] = "filtlev";
inline constexpr char impu[] = "impu";
inline constexpr char intgoed[] = "intgoed";
inline constexpr char kivbasis_agent_search[] = "kivbasis_agent_search";
inline constexpr char kivbasis_agenten[] = "kivbasis_agenten";
inline constexpr char kivbasis_betalingsvw[] = "kivbasis_betalingsvw";
inline constexpr char kivbasis_eenheden[] = "kivbasis_eenheden";
inline constexpr char kivbasis_klanttypes[] = "kivbasis_klanttypes";
inline constexpr char kivbasis_landen[] = "kivbasis_landen";
inline constexpr char kivbasis_leveringsvw[] = "kivbasis_leveringsvw";
inline constexpr char kivbasis_levtypes[] = "kivbasis_levtypes";
inline constexpr char kivbasis_munten[] = "kivbasis_munten";
inline constexpr char kivbasis_taal[] = "kivbasis_taal";
inline constexpr char kivbasis_titels[] = "kivbasis_titels";
inline constexpr char kltypes[] = "kltypes";
inline constexpr char koers[] = "koers";
inline constexpr char paramet[] = "paramet";
inline constexpr char personeel[] = "personeel";
// The accounts form, `KivRekNrs`, names this one as its print form.
inline constexpr char prtreknr[] = "prtreknr";
inline constexpr char routing[] = "routing";
inline constexpr char sectors[] = "sectors";
// The accounts form opens this one to look up the VAT code for sales.
inline constexpr char serbtwv[] = "serbtwv";
inline constexpr char serintr[] = "serintr";
inline constexpr char serkltypes[] = "serkltypes";
inline constexpr char serpers[] = "serpers";
inline constexpr char serrout[] = "serrout";
inline constexpr char sersect[] = "sersect";

} // namespace orbelin::formNames
