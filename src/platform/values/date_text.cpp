/*
 * Writes dates as text and reads typed ones back. Reading splits the text into day, month and
 * perhaps year, checks that they are digits and lets QDate judge whether the day exists. The
 * result has three outcomes: a date, an empty date for blank input, and nothing for wrong input.
 */
#include "platform/values/date_text.h"

#include "platform/values/character_classes.h"

#include <QStringList>

namespace orbelin {
namespace {

constexpr int yearsAhead = 20;

QString digits(int number, int width)
{
    return QString::number(number).rightJustified(width, u'0');
}

/// Day, month and perhaps year, whether separators stand between them or not.
QStringList dateParts(QString text)
{
    for (const char16_t separator : {u'.', u'/', u'-'})
        text.replace(separator, u' ');
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 1)
        return parts;
    const QString& joined = parts.front();
    // Digits typed without separators are cut by length: 3112 gives 31 and 12, and 311226 gives
    // 31, 12 and 26.
    if (joined.size() == 4)
        return {joined.left(2), joined.mid(2)};
    if (joined.size() == 6 || joined.size() == 8)
        return {joined.left(2), joined.mid(2, 2), joined.mid(4)};
    return parts;
}

} // namespace

QString dateText(QDate date, DateStyle style)
{
    if (!date.isValid())
        return {};
    const QString year = style.century ? digits(date.year(), 4) : digits(date.year() % 100, 2);
    return digits(date.day(), 2) + style.separator + digits(date.month(), 2) + style.separator + year;
}

QString dateTimeText(const QDateTime& moment, DateStyle style)
{
    if (!moment.isValid())
        return {};
    return dateText(moment.date(), style) + moment.time().toString(u" HH:mm:ss");
}

QString sortableDate(QDate date)
{
    if (!date.isValid())
        return QString(8, u' ');
    return digits(date.year() * 10000 + date.month() * 100 + date.day(), 8);
}

int fullYear(int twoDigitYear, QDate today)
{
    const int latest = today.year() + yearsAhead;
    // With today in 2026 the latest year is 2046, so 46 gives 2046 and 47 gives 2046 - 99 = 1947.
    return latest - (latest - twoDigitYear) % 100;
}

std::optional<QDate> parseDate(const QString& text, QDate today)
{
    const QStringList parts = dateParts(text);
    if (parts.isEmpty())
        return QDate();
    // Checked before toInt(), which would turn letters into 0.
    if (parts.size() < 2 || parts.size() > 3 || !AllDigit(parts.join(QString())))
        return std::nullopt;

    int year = today.year();
    if (parts.size() == 3) {
        if (parts[2].size() == 3 || parts[2].size() > 4)
            return std::nullopt;
        year = parts[2].size() == 4 ? parts[2].toInt() : fullYear(parts[2].toInt(), today);
    }
    const QDate date(year, parts[1].toInt(), parts[0].toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text, QDate today)
{
    const qsizetype colon = text.indexOf(u':');
    // The time starts after the last blank before the first colon. Without such a blank the date
    // part is empty, and the validity check below rejects a time on its own.
    const qsizetype timeStart = colon < 0 ? text.size() : text.lastIndexOf(u' ', colon) + 1;
    const std::optional<QDate> date = parseDate(text.left(timeStart), today);
    if (!date)
        return std::nullopt;
    if (colon < 0)
        return date->startOfDay();

    const QString clock = text.mid(timeStart).trimmed();
    const QTime time = QTime::fromString(clock, clock.count(u':') == 1 ? u"H:mm" : u"H:mm:ss");
    if (!date->isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

} // namespace orbelin
