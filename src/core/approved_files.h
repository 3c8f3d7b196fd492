#pragma once

#include "core/context.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryDir;

// Files that the program runs for whoever starts the work: the writer and after-import scripts of the exchange
// definitions, and the outside programs of the claims platform. They lie in folders that every user writes, so a
// file runs only while its bytes are the ones that an administrator approved. The record of each approval is the
// SHA-256 of those bytes in a setting of the dossier, which only administrators write.

namespace orbelin {

/// The largest program file that is read to be checked or approved: far more than a program takes, and a planted file
/// of any size costs no more than this.
constexpr qint64 largestProgramFile = qint64(512) << 20;

/// Whether the user may approve what other users' work runs.
bool mayApproveFiles(Context& ctx);

/// Records `bytes` as approved under `setting`, or forgets the approval when `bytes` is empty.
void recordApproval(Context& ctx, const QString& setting, const QByteArray& bytes);

/// Whether `bytes` are the ones approved under `setting`. Nothing approved matches nothing.
bool isApproved(Context& ctx, const QString& setting, const QByteArray& bytes);

/// The setting that approves an outside program: its file name in capitals, whatever folder it lies in, so that the
/// approval holds for the bytes and not for a place.
QString programSetting(const QString& path);

/// Records the program file as it stands now as approved. Throws FileError when it cannot be read, or is larger than
/// `largestProgramFile`.
void approveProgram(Context& ctx, const QString& path);
/// Forgets the approval of the program of that file name.
void forgetProgram(Context& ctx, const QString& path);

/// Empty when the program at `path` is a plain file whose bytes an administrator approved; otherwise the refusal,
/// fit to show, which names the file.
QString refusedProgram(Context& ctx, const QString& path);

/// An outside program to start: the bytes checked against the approval, kept in a folder of the user's own under the
/// program's own name, so that what the shared folder holds after the check, or comes to hold while the program runs,
/// is never what starts.
class ApprovedProgram {
public:
    ApprovedProgram(Context& ctx, const QString& path);
    ~ApprovedProgram();
    ApprovedProgram(const ApprovedProgram&) = delete;
    ApprovedProgram& operator=(const ApprovedProgram&) = delete;

    /// Empty when the program may start; otherwise the refusal, fit to show, which names the file.
    const QString& refusal() const { return m_refusal; }
    /// The file to start, which lasts while this lives.
    const QString& path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_refusal;
    QString m_path;
};

} // namespace orbelin
