#include "core/ftp_jobs.h"

namespace orbelin {

void KivFtpJobs::setlogin(const QString& server, const QString& user, const QString& password, int port)
{
    userftp = server.trimmed();
    username = user.trimmed();
    userpw = password.trimmed();
    userport = port;
}

void KivFtpJobs::addjob(const QString& kind, const QString& source, const QString& target)
{
    if (jobcount() < maxJobs && (kind == "U" || kind == "D"))
        jobs.push_back({kind, source, target});
}

} // namespace orbelin
