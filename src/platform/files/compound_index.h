#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Compound index files: the file beside a table file, of the same name with the extension .cdx, in which other
// database programs keep the index tags of that table, each a tree of its keys in order. docs/table-files.md
// describes the format.

namespace orbelin {

/// One index tag as a compound index file declares it.
struct IndexTag {
    QString name;   ///< as the file spells it, at most 10 characters
    QString key;    ///< the key expression
    QString filter; ///< the expression that a record must meet to be in the tag; empty for all records
    bool unique = false;
    bool descending = false;
};

/// One key of a tag: its bytes at the tag's key length, and the record it finds, counted from 1.
struct IndexEntry {
    QByteArray key;
    quint32 record = 0;
};

/// A tag with the keys to write for it.
struct IndexTagKeys {
    IndexTag tag;
    int keyLength = 1;
    /// Text keys are padded with blanks, others (numbers, dates) with zero bytes.
    bool text = true;
    std::vector<IndexEntry> entries;
};

/// The longest key that a tag of a compound index holds.
inline constexpr int mostIndexKeyLength = 240;

/// The tags of the compound index file at `path`, by their numbers: in the order of their headers in the file, which
/// is the order in which they were made (the file's list of tags holds them by name). Throws `FileError` for a file
/// that cannot be read or whose tag list does not hold together: a page outside the file, a tree deeper than 8
/// levels or of more than 1000 tags, a key longer than 240 bytes, a tag without a key expression.
std::vector<IndexTag> readIndexTags(const QString& path);

/// The whole of a compound index file with these tags, numbered in their order here: each tag's keys are put in
/// their order (by their bytes, then by record; the other way round for a descending tag; a unique tag keeps the
/// first record of each key). Throws `FileError` naming `path` for a tag name longer than 10 characters, two tags of
/// one name, a key of another length than its tag's, and expressions too long for a tag's header.
QByteArray compoundIndex(const QString& path, std::vector<IndexTagKeys> tags);

} // namespace orbelin
