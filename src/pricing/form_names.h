/*
 * Gives each form name one constant, so that a misspelt name fails to compile instead of failing
 * when the form is opened. Other headers add to the same namespace, so a new constant here must
 * not clash with theirs.
 */
#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char artikels[] = "artikels";
inline constexpr char artikels_clean[] = "artikels_clean";
inline constexpr char bermar[] = "bermar";
inline constexpr char conprz[] = "conprz";
inline constexpr char copyart[] = "copyart";
inline constexpr char copyklpr[] = "copyklpr";
inline constexpr char filis[] = "filis";
inline constexpr char filisbel[] = "filisbel";
// The article form opens this one with the group of its record, or brings it to the front when it
// is open already.
inline constexpr char groepen[] = "groepen";
// The string has capitals that the constant lacks; code that writes the name out by hand must keep
// them.
inline constexpr char klprz[] = "KlPrz";
inline constexpr char klprz_old[] = "klprz_old";
inline constexpr char kltprz[] = "kltprz";
inline constexpr char koper[] = "koper";
inline constexpr char leesart[] = "leesart";
inline constexpr char link2art[] = "link2art";
inline constexpr char preflex[] = "preflex";
inline constexpr char prog_eenheden[] = "prog_eenheden";
inline constexpr char prog_eenheden_search[] = "prog_eenheden_search";
inline constexpr char prog_tarieven[] = "prog_tarieven";
inline constexpr char prog_tarieven_search[] = "prog_tarieven_search";
inline constexpr char promart[] = "promart";
inline constexpr char promnew[] = "promnew";
inline constexpr char propdef[] = "propdef";
inline constexpr char prtartzui[] = "prtartzui";
inline constexpr char prtpromo[] = "prtpromo";
inline constexpr char prttijd[] = "prttijd";
inline constexpr char recupel[] = "recupel";
inline constexpr char serfil[] = "serfil";
inline constexpr char sergrp[] = "sergrp";
inline constexpr char serkop[] = "serkop";
inline constexpr char serpref[] = "serpref";
inline constexpr char serprom[] = "serprom";
inline constexpr char serrecup[] = "serrecup";
inline constexpr char tijdart[] = "tijdart";
inline constexpr char tijdnew[] = "tijdnew";
// Reached in two ways from the article form: its action menu and its right-click menu, which greys
// the item while the name is not registered.
inline constexpr char updart[] = "updart";
// Here too the capitals are in the string only.
inline constexpr char updklprz[] = "UpdKlPrz";
inline constexpr char updkoppr[] = "updkoppr";
inline constexpr char updnwpr[] = "updnwpr";
inline constexpr char updpref[] = "updpref";
inline constexpr char updprz[] = "updprz";
inline constexpr char updspec[] = "updspec";

} // namespace orbelin::formNames
