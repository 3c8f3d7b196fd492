#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin::expr {

/// An expression that cannot be read or evaluated. `what()` gives the reason and the position, in Dutch.
class Error : public std::runtime_error {
public:
    Error(const QString& reason, int position)
        : std::runtime_error(QString("%1 (positie %2)").arg(reason, QString::number(position)).toStdString()),
          m_position(position)
    {
    }

    /// Where in the text it went wrong; the first character is 1.
    int position() const { return m_position; }

private:
    int m_position;
};

} // namespace orbelin::expr
