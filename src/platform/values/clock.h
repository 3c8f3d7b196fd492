#pragma once

#include <QDateTime>

namespace orbelin {

/// The only source of the date and the time. It follows the computer's clock until it is fixed at a moment.
class Clock {
public:
    Clock() = default;
    explicit Clock(QDateTime fixed) : m_fixed(std::move(fixed)) {}

    /// Local time in whole seconds, as fields store it.
    QDateTime now() const;
    /// The same to the millisecond, for intervals shorter than a second.
    QDateTime exactNow() const { return m_fixed.isValid() ? m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return m_fixed.isValid() ? m_fixed.date() : QDate::currentDate(); }

    /// Stops the clock at `moment`.
    void fix(QDateTime moment) { m_fixed = std::move(moment); }
    /// Stops the clock that much later than it shows now.
    void advanceSeconds(qint64 seconds) { fix(now().addSecs(seconds)); }
    void advanceDays(qint64 days) { fix(now().addDays(days)); }

private:
    QDateTime m_fixed;
};

} // namespace orbelin
