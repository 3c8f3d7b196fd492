#pragma once

// The names under which forms are registered, for the registration and for every option, menu and button that
// opens them. Each subsystem declares those of its own forms beside its registration, in its form_names.h; a name
// that a lower subsystem gives to a form of a higher one stands here, below both.

namespace orbelin::formNames {

// The forms of the core.
inline constexpr char checkunique[] = "checkunique";
inline constexpr char chpw[] = "chpw";
inline constexpr char kivabout[] = "kivabout";
inline constexpr char kivdownload[] = "kivdownload";
inline constexpr char kivfoutlog[] = "kivfoutlog";
inline constexpr char kivopties[] = "kivopties";
inline constexpr char kivrepair[] = "kivrepair";
inline constexpr char kivrepairdel[] = "kivrepairdel";
inline constexpr char kivupdatemeta[] = "kivupdatemeta";
inline constexpr char kivuserlog[] = "kivuserlog";
inline constexpr char kivuserlog_message[] = "kivuserlog_message";
inline constexpr char login[] = "login";
inline constexpr char permis[] = "permis";
inline constexpr char seruser[] = "seruser";
inline constexpr char serusgrp[] = "serusgrp";
inline constexpr char systeem[] = "systeem";
inline constexpr char users[] = "users";
inline constexpr char usrgrp[] = "usrgrp";
inline constexpr char vertaal[] = "vertaal";
inline constexpr char vertaaldb[] = "vertaaldb";

// Forms of higher subsystems that a lower one opens: from a framework control, a setting or a document kind.
inline constexpr char bobord[] = "bobord";                   ///< registered in docflow/forms
inline constexpr char brieven[] = "brieven";                 ///< registered in documents/forms
inline constexpr char factuur[] = "factuur";                 ///< registered in documents/forms
inline constexpr char factuur_search[] = "factuur_search";   ///< registered in documents/forms
inline constexpr char faktret[] = "faktret";                 ///< registered in docflow/forms
inline constexpr char faktvzn[] = "faktvzn";                 ///< registered in docflow/forms
inline constexpr char filtart[] = "filtart";                 ///< registered in pricing/forms
inline constexpr char ftpconnect[] = "ftpconnect";           ///< registered in messaging/forms
inline constexpr char kivloadprinters[] = "kivloadprinters"; ///< registered in printing/forms
inline constexpr char levbon[] = "levbon";                   ///< registered in documents/forms
inline constexpr char levbon_search[] = "levbon_search";     ///< registered in documents/forms
inline constexpr char offerte[] = "offerte";                 ///< registered in documents/forms
inline constexpr char offerte_print[] = "offerte_print";     ///< registered in printing/forms
inline constexpr char offerte_search[] = "offerte_search";   ///< registered in documents/forms
inline constexpr char oorsprong[] = "oorsprong";             ///< registered in reference/forms
inline constexpr char order[] = "order";                     ///< registered in documents/forms
inline constexpr char postnrs[] = "postnrs";                 ///< registered in reference/forms
inline constexpr char prtfak[] = "prtfak";                   ///< registered in printing/forms
inline constexpr char prtlvb[] = "prtlvb";                   ///< registered in printing/forms
inline constexpr char prtord[] = "prtord";                   ///< registered in printing/forms
inline constexpr char retour_print[] = "retour_print";       ///< registered in printing/forms
inline constexpr char retour_search[] = "retour_search";     ///< registered in documents/forms
inline constexpr char serart[] = "serart";                   ///< registered in pricing/forms
inline constexpr char serart2[] = "serart2";                 ///< registered in pricing/forms
inline constexpr char serfact2[] = "serfact2";               ///< registered in documents/forms
inline constexpr char serimp[] = "serimp";                   ///< registered in reference/forms
inline constexpr char sermag[] = "sermag";                   ///< registered in documents/forms
inline constexpr char seroor[] = "seroor";                   ///< registered in reference/forms
inline constexpr char serord[] = "serord";                   ///< registered in documents/forms
inline constexpr char serpnr[] = "serpnr";                   ///< registered in reference/forms
inline constexpr char sertransp[] = "sertransp";             ///< registered in reference/forms
inline constexpr char transp[] = "transp";                   ///< registered in reference/forms
inline constexpr char kivimportexport[] = "kivimportexport"; ///< registered in exchange/forms

} // namespace orbelin::formNames
