#pragma once

#include <QDateTime>

#include <optional>

namespace orbelin {

/// The defaults give 31.12.2026; `{.century = false}` gives 31.12.26.
struct DateStyle {
    QChar separator = u'.';
    bool century = true;
};

/// Day, month, year; "" for the empty date.
QString dateText(QDate date, DateStyle style = {});
/// The same with the time, 31.12.2026 08:30:00.
QString dateTimeText(const QDateTime& moment, DateStyle style = {});
/// 20261231, which sorts by date; eight blanks for the empty date.
QString sortableDate(QDate date);

/// A two-digit year lies within 20 years ahead of today, else in the past.
int fullYear(int twoDigitYear, QDate today);

/// Reads day, month and year as people type them: 31.12.26, 31/12/2026, 1-2-26, 311226, 31122026, and without a year
/// for this year. Blanks and separators alone are the empty date; what is no date gives nothing.
std::optional<QDate> parseDate(const QString& text, QDate today);
/// A date as above, optionally followed by a blank and hh:mm or hh:mm:ss.
std::optional<QDateTime> parseDateTime(const QString& text, QDate today);

} // namespace orbelin
