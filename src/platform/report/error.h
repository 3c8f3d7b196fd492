#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin::report {

/// A layout that is missing or wrong, or an output that fails. The message is fit to show and names the place.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    Error(const QString& place, const QString& reason) : Error(place + ": " + reason) {}

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace orbelin::report
