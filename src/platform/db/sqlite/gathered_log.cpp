/*
 * Joins the small adjoining writes that SQLite makes to its write-ahead log into fewer large ones,
 * by standing between SQLite and the system's file system. Opening a log builds a LogFile that
 * wraps the system's file, while other files are opened by the system directly. Writes collect in
 * the LogFile until one does not adjoin or no longer fits, or until a call needs them in the file,
 * such as an overlapping read or a flush to disk. A write can therefore fail later than the call
 * that brought it, and the call that empties the buffer reports that. Commits rely on
 * synchronous=FULL, which has the log flushed before other connections are shown the new pages.
 */
#include "platform/db/sqlite/gathered_log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <utility>

namespace orbelin::db::sqlite {

namespace {

/// The most that the system's file writes in one call (its writes are cut to 17 bits): some 31 pages of 4 kB.
constexpr sqlite3_int64 mostGathered = 0x1ffff;

sqlite3_vfs* systemFileSystem()
{
    // First called from makeFileSystem, before ours is registered, so the default found here
    // cannot be ours and the forwarding calls cannot end up calling themselves.
    static sqlite3_vfs* const found = sqlite3_vfs_find(nullptr);
    return found;
}

/// The log as SQLite sees it: the system's file, which follows this in the same memory, and the writes gathered for it.
struct LogFile {
    sqlite3_file base; // first, as SQLite expects
    sqlite3_file* real;
    // One unbroken run of bytes that belongs at `start` in the file; while it is empty, `start`
    // means nothing.
    std::string gathered;
    sqlite3_int64 start = 0;
    /// A failed write of what was gathered before a hint, whose answer SQLite does not check: the next flush to disk
    /// fails with it, and so does the commit.
    int failure = SQLITE_OK;

    // Holds only for files that `open` wrapped: SQLite's pointer is then the address at which the
    // LogFile was built.
    static LogFile& of(sqlite3_file* file) { return *reinterpret_cast<LogFile*>(file); }
    const sqlite3_io_methods& methods() const { return *real->pMethods; }

    /// Writes what is gathered. It is forgotten also when that fails: the transaction that wrote it fails with it.
    int flush()
    {
        if (gathered.empty())
            return SQLITE_OK;
        // The size fits an int, since logWrite never gathers more than mostGathered bytes.
        const int result = methods().xWrite(real, gathered.data(), static_cast<int>(gathered.size()), start);
        gathered.clear();
        return result;
    }

    // Ranges that only touch do not overlap: with 200 bytes gathered at 1000, a read at 1200 or
    // one of 100 bytes at 900 leaves them alone, while a read at 1199 does not.
    bool overlaps(sqlite3_int64 offset, sqlite3_int64 length) const
    {
        return !gathered.empty() && offset < start + std::ssize(gathered) && offset + length > start;
    }
};

// The size of LogFile rounded up, so that the system's file behind it is aligned for any type: 72
// bytes at an alignment of 16 would give 80.
constexpr size_t realFileOffset =
    (sizeof(LogFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

int logClose(sqlite3_file* file)
{
    LogFile& log = LogFile::of(file);
    // The system's file is closed even when this write fails, or its handle would stay open; the
    // write's error is the one reported.
    const int flushed = log.flush();
    const int closed = log.methods().xClose(log.real);
    // SQLite owns the memory and frees it without knowing of the string inside, so the destructor
    // is called by hand.
    log.~LogFile();
    return flushed != SQLITE_OK ? flushed : closed;
}

int logRead(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset)
{
    LogFile& log = LogFile::of(file);
    // Reads elsewhere in the log leave the run to go on growing.
    if (log.overlaps(offset, amount))
        if (const int result = log.flush(); result != SQLITE_OK)
            return result;
    return log.methods().xRead(log.real, into, amount, offset);
}

int logWrite(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset)
{
    LogFile& log = LogFile::of(file);
    const auto* bytes = static_cast<const char*>(from);
    // A frame of the log is a header of 24 bytes and its page, written one after the other. With
    // pages of 4096 bytes, 31 frames make 127720 bytes; the next header still fits, at 127744, but
    // its page would make 131840, so the run is written and the page begins a new one.
    if (!log.gathered.empty() && offset == log.start + std::ssize(log.gathered) &&
        std::ssize(log.gathered) + amount <= mostGathered) {
        log.gathered.append(bytes, amount);
        return SQLITE_OK;
    }
    // Also reached when SQLite rewrites bytes it wrote before: the older run must go to the file
    // first, so that the newer bytes win. If that fails, the new bytes are not taken either.
    if (const int result = log.flush(); result != SQLITE_OK)
        return result;
    if (amount > mostGathered)
        return log.methods().xWrite(log.real, from, amount, offset);
    // Set only after the flush above, which still needed the old position.
    log.start = offset;
    log.gathered.assign(bytes, amount);
    return SQLITE_OK;
}

int logSync(sqlite3_file* file, int flags)
{
    LogFile& log = LogFile::of(file);
    const int flushed = log.flush();
    // Taken out as it is reported, so one failure fails one flush to disk. The gathered bytes were
    // tried first all the same, and nothing is synced after either failure.
    if (const int failed = std::exchange(log.failure, SQLITE_OK); failed != SQLITE_OK)
        return failed;
    return flushed != SQLITE_OK ? flushed : log.methods().xSync(log.real, flags);
}

int logFileControl(sqlite3_file* file, int operation, void* argument)
{
    LogFile& log = LogFile::of(file);
    // The operation itself is not carried out when the bytes before it could not be written.
    if (const int result = log.flush(); result != SQLITE_OK) {
        log.failure = result;
        return result;
    }
    return log.methods().xFileControl(log.real, operation, argument);
}

/// Everything else sees the file with what is gathered written.
template <auto call, class... Arguments>
int afterFlush(sqlite3_file* file, Arguments... arguments)
{
    LogFile& log = LogFile::of(file);
    // Without this, a size would leave out the gathered bytes, and a truncated file could grow
    // again when they were written later.
    if (const int result = log.flush(); result != SQLITE_OK)
        return result;
    return (log.methods().*call)(log.real, arguments...);
}

// For calls whose answer does not depend on the file's bytes, such as locks and device properties;
// the gathered run stays as it is.
template <auto call, class... Arguments>
auto passed(sqlite3_file* file, Arguments... arguments)
{
    LogFile& log = LogFile::of(file);
    return (log.methods().*call)(log.real, arguments...);
}

int logShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** map)
{
    LogFile& log = LogFile::of(file);
    // logMethods promises version 3 whatever the system's file offers, so the shared memory calls
    // check for themselves: a table below version 2 does not have these members.
    return log.methods().iVersion >= 2 ? log.methods().xShmMap(log.real, region, size, extend, map) : SQLITE_IOERR;
}

int logShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    LogFile& log = LogFile::of(file);
    return log.methods().iVersion >= 2 ? log.methods().xShmLock(log.real, offset, count, flags) : SQLITE_IOERR;
}

void logShmBarrier(sqlite3_file* file)
{
    LogFile& log = LogFile::of(file);
    if (log.methods().iVersion >= 2)
        log.methods().xShmBarrier(log.real);
}

int logShmUnmap(sqlite3_file* file, int deleting)
{
    LogFile& log = LogFile::of(file);
    return log.methods().iVersion >= 2 ? log.methods().xShmUnmap(log.real, deleting) : SQLITE_OK;
}

int logFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** map)
{
    LogFile& log = LogFile::of(file);
    *map = nullptr;
    // Success with a null map tells SQLite to read the ordinary way, through logRead.
    if (log.methods().iVersion < 3)
        return SQLITE_OK;
    // A mapping shows the file and not the buffer, so the buffer is emptied first.
    if (const int result = log.flush(); result != SQLITE_OK)
        return result;
    return log.methods().xFetch(log.real, offset, amount, map);
}

int logUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* map)
{
    LogFile& log = LogFile::of(file);
    return log.methods().iVersion >= 3 ? log.methods().xUnfetch(log.real, offset, map) : SQLITE_OK;
}

// Shared by all open logs; what differs between them is in their LogFile.
const sqlite3_io_methods logMethods{
    .iVersion = 3,
    .xClose = logClose,
    .xRead = logRead,
    .xWrite = logWrite,
    .xTruncate = afterFlush<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    .xSync = logSync,
    .xFileSize = afterFlush<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = passed<&sqlite3_io_methods::xLock, int>,
    .xUnlock = passed<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = passed<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = logFileControl,
    .xSectorSize = passed<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = passed<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = logShmMap,
    .xShmLock = logShmLock,
    .xShmBarrier = logShmBarrier,
    .xShmUnmap = logShmUnmap,
    .xFetch = logFetch,
    .xUnfetch = logUnfetch,
};

/// Any other file is the system's own, opened in the memory that SQLite gave for this one.
int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* openedFlags)
{
    sqlite3_vfs* system = systemFileSystem();
    if (!(flags & SQLITE_OPEN_WAL))
        return system->xOpen(system, name, file, flags, openedFlags);
    auto* log = new (file) LogFile{};
    log->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realFileOffset);
    // Cleared so that it shows afterwards whether the system opened the file: a table set there
    // calls for a close, even when the open reported an error.
    log->real->pMethods = nullptr;
    const int result = system->xOpen(system, name, log->real, flags, openedFlags);
    if (result != SQLITE_OK || !log->real->pMethods) {
        if (log->real->pMethods)
            log->methods().xClose(log->real);
        log->~LogFile();
        // Keeps SQLite from calling xClose on a LogFile that is already destroyed.
        file->pMethods = nullptr;
        return result != SQLITE_OK ? result : SQLITE_CANTOPEN;
    }
    log->base.pMethods = &logMethods;
    return SQLITE_OK;
}

sqlite3_vfs makeFileSystem()
{
    sqlite3_vfs* system = systemFileSystem();
    sqlite3_vfs made{};
    // Never above what is filled in below, nor above what the system has, so SQLite does not ask
    // for calls that the system's table lacks.
    made.iVersion = std::min(system->iVersion, 3);
    // SQLite allocates this much for each file: the LogFile, its padding and the system's file
    // behind it.
    made.szOsFile = static_cast<int>(realFileOffset) + system->szOsFile;
    made.mxPathname = system->mxPathname;
    made.zName = "orbelin-gathered-log";
    made.xOpen = open;
    // The forwarding calls pass the system's own object in place of ours, since its functions may
    // look into the one they are given.
    made.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
        return systemFileSystem()->xDelete(systemFileSystem(), name, syncFolder);
    };
    made.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return systemFileSystem()->xAccess(systemFileSystem(), name, flags, result);
    };
    made.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return systemFileSystem()->xFullPathname(systemFileSystem(), name, size, out);
    };
    made.xDlOpen = [](sqlite3_vfs*, const char* name) { return systemFileSystem()->xDlOpen(systemFileSystem(), name); };
    made.xDlError = [](sqlite3_vfs*, int size, char* message) {
        systemFileSystem()->xDlError(systemFileSystem(), size, message);
    };
    made.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) {
        return systemFileSystem()->xDlSym(systemFileSystem(), library, symbol);
    };
    made.xDlClose = [](sqlite3_vfs*, void* library) { systemFileSystem()->xDlClose(systemFileSystem(), library); };
    made.xRandomness = [](sqlite3_vfs*, int size, char* out) {
        return systemFileSystem()->xRandomness(systemFileSystem(), size, out);
    };
    made.xSleep = [](sqlite3_vfs*, int microseconds) {
        return systemFileSystem()->xSleep(systemFileSystem(), microseconds);
    };
    made.xCurrentTime = [](sqlite3_vfs*, double* now) {
        return systemFileSystem()->xCurrentTime(systemFileSystem(), now);
    };
    made.xGetLastError = [](sqlite3_vfs*, int size, char* message) {
        return systemFileSystem()->xGetLastError(systemFileSystem(), size, message);
    };
    made.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
        return systemFileSystem()->xCurrentTimeInt64(systemFileSystem(), now);
    };
    made.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
        return systemFileSystem()->xSetSystemCall(systemFileSystem(), name, call);
    };
    made.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
        return systemFileSystem()->xGetSystemCall(systemFileSystem(), name);
    };
    made.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
        return systemFileSystem()->xNextSystemCall(systemFileSystem(), name);
    };
    return made;
}

} // namespace

// The lookup behind this initializes SQLite, after which sqlite3_config is refused; prepareLibrary
// must therefore run first, as it does in Connection.
const char* gatheredLogFileSystem()
{
    // Static because SQLite keeps the pointer it is given at registration.
    static sqlite3_vfs fileSystem = makeFileSystem();
    // The 0 keeps the system's file system the default, so only connections that name ours use it.
    static const bool registered = sqlite3_vfs_register(&fileSystem, 0) == SQLITE_OK;
    // With a null name sqlite3_open_v2 takes the default file system: the database then works
    // without gathering.
    return registered ? fileSystem.zName : nullptr;
}

} // namespace orbelin::db::sqlite
