#include "core/program_download.h"

#include "core/appl.h"
#include "core/date_texts.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "schema/users.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orbelin {

ProgramDownload planProgramDownload(Context& ctx)
{
    KivSysvar& s = ctx.sysvar;
    s.ftpdir = s.ftpdir.trimmed();
    const std::optional<QString> folder =
        s.ftpdir.isEmpty() || !QFileInfo(s.ftpdir).isDir() ? std::nullopt : findFile(s.ftpdir, "download");
    if (!folder || !QFileInfo(*folder).isDir())
        return {.refusal = "De locatie van het dossier is ongeldig."};
    if (s.ftpip.trimmed().isEmpty() || s.ftppw.trimmed().isEmpty() || s.ftpuser.trimmed().isEmpty())
        return {.refusal = "Log-on informatie is ongeldig"};
    KivFtpJobs jobs;
    jobs.setlogin(s.ftpip, s.ftpuser, s.ftppw, s.ftpport);
    jobs.addjob("D", serverProgramFile, QDir(*folder).filePath(programUpdateFile));
    return {.jobs = std::move(jobs)};
}

QString versionLine(const QString& version, const QDateTime& fileTime)
{
    return version + "  (" + xDTOC(fileTime.date(), 1) + ", " + fileTime.time().toString("HH:mm:ss") + ")";
}

AboutFacts aboutFacts(Context& ctx, const QString& executable)
{
    AboutFacts facts;
    facts.product =
        QCoreApplication::applicationName().isEmpty() ? QString("Orbelin") : QCoreApplication::applicationName();
    facts.copyright = "© Orbelin";
    facts.version = versionLine(ORBELIN_VERSION, QFileInfo(executable).lastModified());
    facts.firm = ctx.ms.ms_fnaam;
    // The last row of that code, where several share it.
    for (const db::Row& user : ctx.db.rows(db::Query(users::tag::code, {ctx.appl.user})))
        facts.userName = user[users::us_naam];
    return facts;
}

} // namespace orbelin
