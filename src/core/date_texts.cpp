#include "core/date_texts.h"

#include "core/code_lists.h"
#include "platform/values/character_classes.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/fixed_text.h"

namespace orbelin {

namespace {

/// Reads the digits that stand where the pattern has its "d", "m" and "y".
QDate readDate(const QString& text, const QString& pattern, QDate today)
{
    QHash<QChar, QString> digits;
    for (qsizetype position = 0; position < pattern.size(); ++position) {
        if (!pattern[position].isLetter())
            continue;
        if (position >= text.size() || !(isDigit(text[position]) || text[position] == ' '))
            return {};
        digits[pattern[position]] += text[position];
    }
    const int year = digits['y'].toInt();
    return {digits['y'].size() == 2 ? fullYear(year, today) : year, digits['m'].toInt(), digits['d'].toInt()};
}

} // namespace

QString Dag(QDate date, const QString& language)
{
    const CodeList days = language.startsWith('F') ? lists::tdagenFrench() : lists::tdagen();
    return days.captionOf(QString::number(date.dayOfWeek()));
}

QString Maand(int month, bool abbreviated, const QString& language)
{
    static const QStringList dutchShort = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun",
                                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
    static const QStringList frenchShort = {"Jan", "Feb",  "Mar", "Avr", "Mai", "Jun",
                                            "Jul", "Août", "Sep", "Oct", "Nov", "Dec"};
    static const QStringList french = {"Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin",
                                       "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
    if (language.startsWith('F'))
        return (abbreviated ? frenchShort : french).value(month - 1);
    return abbreviated ? dutchShort.value(month - 1) : lists::tMaanden().captionOf(QString::number(month));
}

QString xDate(QDate date, int layout)
{
    static const QMap<int, QString> formats = {
        {0, "ddMMyy"},     {1, "ddMMyy"},   {2, "yyyyMMdd"},   {3, "yyyy-MM-dd"}, {4, "ddMMyyyy"},
        {5, "dd/MM/yyyy"}, {6, "dd/MM/yy"}, {7, "dd.MM.yyyy"}, {9, "d/MM"},       {10, "dd-MM-yy"},
    };
    if (!date.isValid())
        return "  /  /  ";
    if (layout == 8)
        return date.toString("d ") + Maand(date.month(), true) + date.toString(" yyyy");
    return formats.contains(layout) ? date.toString(formats[layout]) : QString();
}

QString xDateTime(const Clock& clock, QDate date, const QDateTime& time, int layout)
{
    const QDate day = date.isValid() ? date : clock.today();
    const QTime timeOfDay = (time.isValid() ? time : clock.now()).time();
    switch (layout) {
    case 0:
    case 1:
        return xDate(day, 3) + 'T' + timeOfDay.toString("HH:mm") + ":00";
    case 2:
        return xDate(day, 2) + timeOfDay.toString("HHmmss");
    case 3:
        return xDate(day, 2) + 'T' + timeOfDay.toString("HHmm");
    default:
        return {};
    }
}

QDate xCTOD(const Clock& clock, const QString& text, int layout)
{
    const QString date = trimRight(text);
    switch (layout) {
    case 0:
    case 1:
        return readDate(date, date.size() == 6 ? "yymmdd" : "yyyymmdd", clock.today());
    case 2:
        return date.size() == 6 ? readDate(date, "ddmmyy", clock.today()) : QDate();
    case 3:
        return readDate(date, "yyyy-mm-dd", clock.today());
    case 4:
        return readDate(date, "ddmmyyyy", clock.today());
    case 5:
        return readDate(date, date.size() == 10 ? "dd/mm/yyyy" : "d/mm/yyyy", clock.today());
    default:
        return {};
    }
}

QString xDTOC(QDate date, int format)
{
    switch (format) {
    case 0:
    case 1:
        return date.toString("dd/MM/yyyy");
    case 2:
        return date.toString("ddMMyyyy");
    case 3:
        return date.isValid() ? "{^" + date.toString("yyyy-M-d") + '}' : "{}";
    default:
        return dateText(date, {.century = false});
    }
}

QString MYDat(QDate date, int kind)
{
    return date.toString(kind == 2 ? "yyyy/MM" : "MM/yyyy");
}

QString Kalenderdag(const QString& code)
{
    const QString name = lists::tcalender().captionOf(code.toUpper());
    return padRight(name.isEmpty() ? "Onbekend" : name, 20);
}

} // namespace orbelin
