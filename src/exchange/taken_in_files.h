#pragma once

#include "core/context.h"
#include "platform/files/file_lock.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <optional>
#include <vector>

// Files that a run takes in from a folder and removes once it has read them. A file is first claimed by renaming
// it to a name of that claim, so that a second user finds nothing; the hash of the claim's name and content is
// recorded in the transaction that writes what it holds, so that a claim left behind by a crash after the commit is
// not read twice, and one whose run never committed is read again by the next run. A new file with the content of
// one read before is a new claim, and is read.

namespace orbelin::exchange {

/// One claimed file.
struct ClaimedFile {
    QString path;    ///< where it lay, and lies again when it is given back
    QString claimed; ///< where it lies while the run holds it
    QByteArray content;
    QString hash; ///< of the claim's name and the content
    /// A run that died after its commit left it: the run only finishes it.
    bool readBefore = false;

    QString fileName() const;
    /// Under its own name again, for the user to look at; when a new file of that name came meanwhile, it stays
    /// claimed and the next run takes it up.
    void giveBack() const;
    /// Removes the claim, once what it holds is committed.
    void remove() const;
};

/// The runs of one folder, one at a time: held while a run claims, reads and finishes its files.
class IntakeFolder {
public:
    /// Nothing when another run holds the folder for longer than a few seconds. The runs of a folder agree on the
    /// name of the lock that they hold in it.
    static std::optional<IntakeFolder> open(const QString& folder, const QString& lockName = "intake.lock");

    const QDir& dir() const { return m_dir; }

    /// The files whose names match `pattern` (without regard to case), each claimed for the run `kind`: first those
    /// that a run which died had claimed, then the others, by name. A file that cannot be read is left where it is.
    std::vector<ClaimedFile> claim(Context& ctx, const QString& pattern, const QString& kind) const;

private:
    IntakeFolder(QDir dir, FileLock lock) : m_dir(std::move(dir)), m_lock(std::move(lock)) {}

    QDir m_dir;
    FileLock m_lock;
};

/// Records the file as read by `kind`; inside the transaction that writes what it holds.
void recordTakenIn(Context& ctx, const ClaimedFile& file, const QString& kind);

} // namespace orbelin::exchange
