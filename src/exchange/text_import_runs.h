#pragma once

#include "exchange/taken_in_files.h"
#include "exchange/text_imports.h"

#include <functional>
#include <stdexcept>

// What the text imports share: taking in each file of a pattern in a transaction of its own, and the fields of a line.

namespace orbelin::exchange {

/// Thrown inside a file's transaction: the file is refused, nothing of it stays, and it lies under its own name again.
class FileRefused : public std::runtime_error {
public:
    explicit FileRefused(const QString& why) : std::runtime_error(why.toStdString()), text(why) {}
    QString text;
};

struct TakeIn {
    QString pattern; ///< the file names, such as "vznotas_*.txt"
    QString kind;    ///< the run, in the files taken in
    /// Writes what the file holds, inside its transaction; gives what the user must know besides.
    std::function<QStringList(const ClaimedFile&)> write;
    /// After the commit, before the claim goes: the copy that the folder keeps.
    std::function<void(const ClaimedFile&)> keep;
};

/// Takes in every file of the pattern in the dossier's `Import`; a missing folder or file does nothing.
TextImportResult takeIn(Context& ctx, const TakeIn& run);

/// The result of an import, its notices written to the error log too: an unattended run shows them nobody.
TextImportResult logged(Context& ctx, TextImportResult result);

/// Field `number` of a ";"-separated line, without trailing blanks and one pair of quotes.
QString field(const QString& line, int number);
/// The same without leading blanks either.
QString trimmedField(const QString& line, int number);
/// A code of digits with zeros before it up to six places.
QString sixDigits(const QString& code);
std::optional<QDate> fieldDate(Context& ctx, const QString& line, int number);

/// A sub-folder of `Import`, made when missing; throws FileError when it cannot be made.
QString importSubfolder(Context& ctx, const QString& name);
/// "2026-06-15T10-30-00_" + the name.
QString datedCopyName(Context& ctx, const QString& name);

} // namespace orbelin::exchange
