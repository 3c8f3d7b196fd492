#pragma once

#include "platform/db/row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orbelin {
class Context;
}

/// A letter's definition (a row of `autodocs`) and its main document through their life in the catalogue of a letters
/// form: listed, made, imported, copied, edited, given another code and removed. The letters window asks the user for
/// names and codes; these make the change, ask what only the change can tell (a file to replace) and tell what failed.
/// A document is replaced in one step, so that a copy that fails leaves the file it would have replaced.
namespace orbelin::office {

class KivBrievenWord;

struct ListedLetter {
    QString file;
    QString code;
    /// The description of the letter's event in the form's event table; empty when it has none there.
    QString event;
};

/// The language of the dossier, whose letters the form lists; empty without a dossier.
QString dossierLanguage(Context& ctx, const QString& dossier);

/// The letters of a data source, by file name, whose document exists: those in `language` or without one (all for an
/// empty language), base documents ("_") only with `all`. The data source's folder in the dossier's `Word` folder is
/// made where it is missing.
std::vector<ListedLetter> listedLetters(KivBrievenWord& letters, const QString& source, const QString& language,
                                        bool all);

std::optional<db::Row> letterDefinition(Context& ctx, const QString& code);

/// The proposed name of a new dossier letter: the letter's file name, "_", the date as yyyymmdd, "_" and the time as
/// hhmmss.
QString dossierLetterName(Context& ctx, const QString& code, const QDateTime& now);

/// A definition for a new letter of the data source: a generated code of ten characters that begins with "_" and no
/// definition has, the form and the data source, follow-ups printed apart.
db::Row newLetterDefinition(KivBrievenWord& letters, const QString& source);

/// Adds the confirmed definition and makes its document: from a template (".ott") a text document of its own, from a
/// base document a copy, without template a blank letter. A file of that name is replaced only when the user agrees;
/// the definition stays also when making the document fails. Returns the code.
QString addLetter(KivBrievenWord& letters, const db::Row& definition, const QString& templatePath);

/// Writes the edited definition over the stored one; a changed file name renames the document.
void saveLetterDefinition(KivBrievenWord& letters, const db::Row& stored, const db::Row& edited);

/// Why a typed code cannot be a new letter's: longer than the field, or in use. Nothing for a good one.
std::optional<QString> refusedNewCode(Context& ctx, const QString& code);

/// Takes the document `chosen` into the data source's folder under a new definition with `code` (checked by
/// `refusedNewCode`). A document already in that folder is only defined, unless a definition has its name; a file of
/// the name there is replaced only when the user agrees.
void importLetter(KivBrievenWord& letters, const QString& source, const QString& chosen, const QString& code);

/// A copy of the letter `original` under `code` and the typed file name, in the data source's folder, with all of its
/// definition. A name that gives no file name stops; the copy needs a name other than the letter's, and replaces a
/// file of its name only when the user agrees. True when the copy was made.
bool copyLetter(KivBrievenWord& letters, const QString& source, const db::Row& original, const QString& code,
                const QString& typedName);

/// Removes the letter's definition, under its edit lock, and its document when the user wants.
void removeLetter(KivBrievenWord& letters, const QString& code);

/// The file names of the letters defined for a list of a print form, in table order.
QStringList printFormLetters(Context& ctx, const QString& form, int list);

/// Gives a letter another code everywhere it is named: its own row, the reminder and follow-up letters of every
/// definition, and the reminders of the dossier log, in one transaction. Only in an exclusive session. Returns the
/// refusal, or nothing when it was done.
std::optional<QString> changeLetterCode(Context& ctx, const QString& oldCode, const QString& newCode);

} // namespace orbelin::office
