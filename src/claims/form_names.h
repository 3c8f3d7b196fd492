#pragma once

// The names under which the forms of the claims exchange are registered; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char kivinformexdefine[] = "kivinformexdefine";
inline constexpr char kivinformexdetail[] = "kivinformexdetail";
inline constexpr char kivinformexdefine_pontel[] = "kivinformexdefine_pontel";
inline constexpr char kivinformexdetail_pontel[] = "kivinformexdetail_pontel";

} // namespace orbelin::formNames
