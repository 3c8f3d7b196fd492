#pragma once

// The names under which the forms of the counter devices are registered; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char kivcom[] = "kivcom";
inline constexpr char kivkeyboardform[] = "kivkeyboardform";
inline constexpr char kivsignpad[] = "kivsignpad";
inline constexpr char kivtouchscreen[] = "kivtouchscreen";
inline constexpr char kivtouchscreenipad[] = "kivtouchscreenipad";
inline constexpr char printbar[] = "printbar";

} // namespace orbelin::formNames
