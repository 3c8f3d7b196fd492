#pragma once

#include "core/context.h"
#include "core/ftp_jobs.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orbelin {

/// The FTP jobs that fetch a new program from the firm's FTP site, or why they cannot be made.
struct ProgramDownload {
    std::optional<KivFtpJobs> jobs;
    QString refusal;
};

/// The file on the server, and the one in the `Download` folder that the next start installs.
inline constexpr char serverProgramFile[] = "meta.exe";
inline constexpr char programUpdateFile[] = "meta.upd";

/// From the FTP settings: the program folder must hold a `download` folder, and site, user and password must be set.
/// The program folder's setting is left trimmed. The file is written whole or not at all, so a cut transfer leaves
/// nothing that start-up would take.
ProgramDownload planProgramDownload(Context& ctx);

/// What the about box tells of the program and of who uses it.
struct AboutFacts {
    QString product;
    QString copyright;
    /// The version, two blanks, and the program file's date and time in brackets.
    QString version;
    QString firm;
    /// `us_naam` of the logged-in user's row; empty when there is none.
    QString userName;
};

/// For the program file `executable`, as it stands on disk.
AboutFacts aboutFacts(Context& ctx, const QString& executable);

/// The version line for a program of that version and file date.
QString versionLine(const QString& version, const QDateTime& fileTime);

} // namespace orbelin
