#pragma once

#include "ui/text_box.h"

class QLabel;

namespace orbelin {

/// Lets the user pick a date in a calendar that opens on `start`, or on today when that is empty.
std::optional<QDate> pickDate(Context& ctx, QDate start);

/// "MA" to "ZO"; empty for no date.
QString weekdayLetters(QDate date);

/// "05/2026". Weeks run from Sunday to Saturday, and belong to the year that has four or more of their days.
QString weekText(QDate date);

/// A date. "*" enters today; F2 and a double click open the calendar.
class DateBox : public Fluent<DateBox, TextBox> {
public:
    DateBox(KivForm& form, Binding binding);

    /// Shows the day of the week beside the box.
    DateBox& withWeekday();

    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;

protected:
    void display(const Value& value) override;

private:
    QLabel* m_weekday = nullptr;
};

/// A time of day as text, "08:30". "*" enters the present time; a point goes on to the minutes.
class TimeBox : public Fluent<TimeBox, TextBox> {
public:
    TimeBox(KivForm& form, Binding binding);

    /// The time has seconds too, "08:30:15", and each part is checked and padded.
    TimeBox& seconden();

    bool validate() override;
    bool keyPress(const KeyStroke& key) override;

private:
    bool m_seconden = false;
};

/// A week as text, "05/2026". "*" enters this week; F2 and a double click pick it in the calendar.
class WeekBox : public Fluent<WeekBox, TextBox> {
public:
    WeekBox(KivForm& form, Binding binding);

    bool keyPress(const KeyStroke& key) override;
    bool doubleClick() override;
};

/// A period as text: "2026/05/2" or "2026/03".
class PeriodBox : public Fluent<PeriodBox, TextBox> {
public:
    enum Type { YearWeekDay = 1, YearMonth = 2 };

    PeriodBox(KivForm& form, Binding binding, Type type = YearWeekDay);

    /// The period of that date, or of today when it is empty. One of the named procedures that the program offers;
    /// nothing in the program calls it now.
    void setdate(QDate date);

    bool validate() override;

private:
    Type m_type;
};

} // namespace orbelin
