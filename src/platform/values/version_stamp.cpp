/*
 * Compares two version names, as moments only if both can be read as such.
 */
#include "platform/values/version_stamp.h"

#include <QDateTime>

namespace orbelin {
namespace {

QDateTime momentOf(const QString& version)
{
    QDateTime moment = QDateTime::fromString(version, Qt::ISODate);
    // The day comes first: 04/01/2027 is 4 January.
    if (!moment.isValid())
        moment = QDateTime::fromString(version, "dd/MM/yyyy HH:mm:ss");
    return moment;
}

} // namespace

bool isLaterVersion(const QString& version, const QString& than)
{
    const QDateTime moment = momentOf(version);
    const QDateTime thanMoment = momentOf(than);
    if (moment.isValid() && thanMoment.isValid())
        return moment > thanMoment;
    // One unreadable side is enough to compare both as text, where "9" comes after "10".
    return version > than;
}

} // namespace orbelin
