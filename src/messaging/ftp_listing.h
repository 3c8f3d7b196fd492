#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/// What an FTP server says its folder holds, read as the outside input it is.
namespace orbelin {

/// One name of a folder listing: as the server knows it, and as the lists show it.
struct ListedName {
    /// The name to fetch and delete by.
    QString server;
    /// Only the characters from "." up to "z" and spaces.
    QString shown;
};

/// The most that one folder listing may hold, in names and in bytes: far beyond any folder that the program reads,
/// and little enough memory. A server that sends more fails the listing, however long it would go on.
inline constexpr qsizetype mostListedNames = 100000;
inline constexpr qsizetype longestNameList = qsizetype(16) << 20;

/// The names of a bare listing (NLST): one a line, CR LF or LF, without carriage returns at the end; empty lines are
/// dropped. A server that speaks UTF-8 gives UTF-8, an older one Latin-1. At most `mostListedNames` of them.
std::vector<ListedName> parseNameList(const QByteArray& listing);

/// The name with only its characters from "." up to "z" (codes 46 to 122) and its spaces.
QString shownName(const QString& name);

/// Whether a listed name is a plain file name that may become a local file and an argument of a server command: not
/// empty, not "." or "..", no folder separator and no control character.
bool isPlainFileName(const QString& name);

} // namespace orbelin
