/*
 * Gives the fixed moment unchanged, or else the computer's time cut to whole seconds.
 */
#include "platform/values/clock.h"

namespace orbelin {

QDateTime Clock::now() const
{
    if (m_fixed.isValid())
        return m_fixed;
    const QDateTime moment = QDateTime::currentDateTime();
    return moment.addMSecs(-moment.time().msec());
}

} // namespace orbelin
