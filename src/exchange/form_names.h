#pragma once

// The names under which the forms of this subsystem are registered, for the registration and for every option, menu
// and button that opens them; see core/form_names.h.

namespace orbelin::formNames {

inline constexpr char command[] = "command";
inline constexpr char kivimport[] = "kivimport";
inline constexpr char kivexport[] = "kivexport";
inline constexpr char kivimportexportdetails[] = "kivimportexportdetails";
inline constexpr char kivimportexportweegvar[] = "kivimportexportweegvar";
inline constexpr char kivimportdetails[] = "kivimportdetails";
inline constexpr char kivcodeeditor[] = "kivcodeeditor";
/// `appl.import`: the imports of the files that other dossiers and systems leave in the dossier's `Import` folder.
inline constexpr char applImport[] = "import";
inline constexpr char impartikels[] = "impartikels";
inline constexpr char levbons[] = "levbons";
inline constexpr char import_klanten[] = "import_klanten";
inline constexpr char import_facturen[] = "import_facturen";
inline constexpr char import_facturen_france[] = "import_facturen_france";
/// `appl.setdossier`: another dossier of the installation, opened without screens, on which the procedures then run.
inline constexpr char setdossier[] = "setdossier";
inline constexpr char convart[] = "convart";
inline constexpr char undelete[] = "undelete";
inline constexpr char convers_100[] = "convers_100";
inline constexpr char leesdisk2[] = "leesdisk2";
inline constexpr char kltdisk[] = "kltdisk";
inline constexpr char kltdsk2[] = "kltdsk2";
inline constexpr char expord[] = "expord";
inline constexpr char impord[] = "impord";
inline constexpr char expagt[] = "expagt";

} // namespace orbelin::formNames
