#pragma once

#include <QDate>
#include <QString>

// Bringing a table file in line with a model table file of a newer structure.

namespace orbelin::exchange {

/// Aligns the fields of the table file `target` with those of `model`: a text field of the same name and type that
/// is narrower or wider takes the model's width, a number field its width and decimals; a field that the target lacks
/// is added at its end when it is text, date, date-time, logical, memo or number (not integer, currency, double,
/// float, general, blob or variable-length); a field of another type than the model's and the target's own fields
/// stay as they are. A missing target is made with the model's fields. The records keep their values and their
/// deletion marks, the file its kind and code page, and it is replaced in one step. Each of the first 20 index tags of
/// the model's compound index file (by their numbers) whose name the target's first 20 lack is added to the target's
/// as an ordinary tag of its name and key, after its own; the target's index is then written anew from its records, its
/// own tags kept, and replaced in one step after the table. Both tables and their index files are held alone
/// for the whole sync. Throws `FileError` (both files as they were) for a file that cannot be read, a table or index on
/// which another program or session holds a lock, a target to rebuild of a kind other than dBase III, dBase IV or
/// FoxPro 2 (whose header or fields hold what a rebuilt file would lose), a narrowing that would cut a value, and a
/// tag whose key or filter cannot be evaluated. One of the named procedures that the program offers; nothing in the
/// program calls it now.
void SyncTables(const QString& target, const QString& model, QDate today);

} // namespace orbelin::exchange
