#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin {

/// A set-up step that cannot be done as it was asked. Nothing has been changed.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

} // namespace orbelin
