#pragma once

#include "devices/device_link.h"

#include <memory>

namespace orbelin {

/// A container of one serial port, `comm`, for a form that needs one: set up on a port as the firm numbers them
/// ("COM2", "2") and its line settings as users write them ("9600,n,8,1").
class KivComCtl {
public:
    /// Makes `comm` for the port; false, with `error` saying why, for a port that names no device or a text that is no
    /// line setting. `named` is the PC's own list of devices (`appl.serialports`).
    bool setup(const QString& port, const QString& settings, QString* error = nullptr, const QString& named = {});

    std::unique_ptr<DeviceLink> comm;
};

} // namespace orbelin
