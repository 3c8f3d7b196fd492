#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char updboek[] = "updboek";
inline constexpr char prtlevfak[] = "prtlevfak";
inline constexpr char afschr[] = "afschr";
inline constexpr char intrastat[] = "intrastat";
inline constexpr char updsal[] = "updsal";
inline constexpr char prtkrlim[] = "prtkrlim";
inline constexpr char prtvervbvw[] = "prtvervbvw";
inline constexpr char infodeb[] = "infodeb";

// The fixed-asset card names these; the program has none of them, so their entries stay dimmed.
inline constexpr char prtafs[] = "prtafs";
inline constexpr char seract[] = "seract";
inline constexpr char AfAdd[] = "AfAdd";
inline constexpr char AfAddG[] = "AfAddG";
inline constexpr char AfBuit[] = "AfBuit";
inline constexpr char AfDel[] = "AfDel";
inline constexpr char AfAddAll[] = "AfAddAll";
inline constexpr char AfDelAll[] = "AfDelAll";
inline constexpr char AfDoorb[] = "AfDoorb";

} // namespace orbelin::formNames
