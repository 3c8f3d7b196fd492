#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char instemail[] = "instemail";
inline constexpr char kiv_email_cdo_parameters[] = "kiv_email_cdo_parameters";
inline constexpr char kivemailerror[] = "kivemailerror";
inline constexpr char kivformsms[] = "kivformsms";
inline constexpr char sendmail[] = "sendmail";
inline constexpr char sms_standaardboodschappen_search[] = "sms_standaardboodschappen_search";
inline constexpr char kivberichtenstuur[] = "kivberichtenstuur";
inline constexpr char kivberichtensysteem[] = "kivberichtensysteem";
inline constexpr char messageserver[] = "messageserver";

} // namespace orbelin::formNames
