/*
 * Replaces the link in `comm` by one for the given port and line settings; the old link goes
 * first, so `comm` is empty after a failed setup.
 */
#include "devices/comm_container.h"

namespace orbelin {

bool KivComCtl::setup(const QString& port, const QString& settings, QString* error, const QString& named)
{
    comm.reset();
    const QString device = portDevice(port, named);
    if (device.isEmpty()) {
        if (error)
            *error = "Geen poort: " + port;
        return false;
    }
    const std::optional<LineSettings> line = LineSettings::parse(settings, error);
    if (!line)
        return false;
    comm = serialDeviceLink(device, *line);
    return true;
}

} // namespace orbelin
