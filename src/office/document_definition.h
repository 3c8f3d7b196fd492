#pragma once

#include "core/code_list.h"
#include "platform/db/row.h"

#include <QString>
#include <optional>
#include <vector>

namespace orbelin {
class Context;
}

/// The checks and lists of a letter's definition (a row of `autodocs`), which its dialog hands back only when they
/// pass. Nothing here writes the table or touches a file.
namespace orbelin::office {

/// The extension of main documents and dossier letters, and of templates.
inline const QString documentExtension = ".odt";
inline const QString templateExtension = ".ott";

/// The name without what a file name cannot hold: `:` `\` `/` `?` `*` `<` `>` `|`, the double quote and control
/// characters such as TAB. What is left is a plain name inside its folder, never "." or "..".
QString validFileName(const QString& name);

/// `name` with `extension` appended unless it already ends in it, without regard to case.
QString appendExtension(const QString& name, const QString& extension);

struct TemplateChoice {
    QString name; ///< the file name less its extension
    QString path;
};

struct TemplateList {
    std::vector<TemplateChoice> choices;
    /// The template proposed for a new letter: the last whose name begins with "korvel"; -1 for none.
    int proposed = -1;
};

/// The templates of the first folder, the base documents (names beginning with "_") of the data source's folder,
/// then the templates of the second folder.
TemplateList templateList(const QString& firstFolder, const QString& secondFolder, const QString& sourceFolder);

struct DefinitionChecks {
    bool creating = false;
    /// The data source's folder, which holds the letter's document.
    QString sourceFolder;
    /// The file name the definition had when the dialog opened.
    QString oldFile;
    /// The file name as typed, which may be longer than the record holds; the record's when not given.
    std::optional<QString> typedFile;
};

/// The checks of OK, in their order: the refusal of the first that fails, or nothing. A file name that had to be
/// cleaned is put back cleaned into the record, and refused once so that the user sees it.
std::optional<QString> checkDefinition(Context& ctx, db::Row& definition, const DefinitionChecks& checks);

/// The e-mail profiles a definition can name (`email_profielen`): description and code, in table order.
CodeList emailProfiles(Context& ctx);

/// The definition as the dialog opens it: no copies become one.
void prepareDefinition(db::Row& definition);

} // namespace orbelin::office
