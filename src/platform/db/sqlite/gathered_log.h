#pragma once

namespace orbelin::db::sqlite {

/// The name of the file system under which the connections open a database (the last argument of sqlite3_open_v2()).
/// It is the system's own, but for the write-ahead log: SQLite writes each page of a commit there in two calls, its
/// header and its content, one after the other, and the file system gathers such writes that follow each other and
/// hands them to the system in one call when the log is flushed to disk, or read, or before a write elsewhere in it.
/// A commit is only done once its flush has returned, so what is still gathered when the program dies was never
/// committed, as when it dies before the writes. Connections that do not flush the log at each commit
/// (`synchronous=FULL`) must not open a database under it: other programs read the log from the disk.
const char* gatheredLogFileSystem();

} // namespace orbelin::db::sqlite
