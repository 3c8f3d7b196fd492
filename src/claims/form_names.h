#pragma once

// The names under which the forms of the claims exchange are registered; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char kivinformexdefine[] = "kivinformexdefine";
inline constexpr char kivinformexdetail[] = "kivinformexdetail";
inline constexpr char kivinformexdefine_pontel[] = "kivinformexdefine_pontel";
inline constexpr char kivinformexdetail_pontel[] = "kivinformexdetail_pontel";
inline constexpr char prtLstKorvel[] = "prtLstKorvel";
inline constexpr char prtinformex[] = "prtinformex";
inline constexpr char informex_resultaat[] = "informex_resultaat";

} // namespace orbelin::formNames
