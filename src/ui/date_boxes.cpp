/*
 * Input boxes for dates, times, weeks and periods, built on the text box. A star enters the
 * present date, time or week, read from the context's clock. F2 or a double click in a date or
 * week box goes through pickDate, which runs the calendar form and brings back a date or nothing.
 * Times and periods are completed on validation: the typed parts are padded, put back with
 * setInput, and then handed to the text box's own validation.
 */
#include "ui/date_boxes.h"

#include "core/prompt.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "ui/form.h"
#include "ui/form_names.h"

namespace orbelin {

namespace {

// Trimming comes first, so that blanks around a part do not count as digits: " 5" gives "05" and
// an empty part gives "00". Longer text keeps its length.
QString twoDigits(const QString& part)
{
    return part.trimmed().rightJustified(2, '0');
}

QString twoDigits(int number)
{
    return twoDigits(QString::number(number));
}

// Qt numbers Monday 1 to Sunday 7, so the remainder makes Sunday 0 and Saturday 6.
int daysSinceSunday(QDate date)
{
    return date.dayOfWeek() % 7;
}

} // namespace

std::optional<QDate> pickDate(Context& ctx, QDate start)
{
    const FormResult picked = formsOf(ctx).run(formNames::kivcalendar, {start.isValid() ? start : ctx.clock.today()});
    return picked.accepted ? std::optional(picked.value.date()) : std::nullopt;
}

QString weekdayLetters(QDate date)
{
    static const QStringList days{"ZO", "MA", "DI", "WO", "DO", "VR", "ZA"};
    return date.isValid() ? days[daysSinceSunday(date)] : QString();
}

// The Wednesday is the middle of a Sunday-to-Saturday week, so its year is the one that holds at
// least four of the days. Thursday 1 January 2026 goes back to Wednesday 31 December 2025, day
// 365, and (365 - 1) / 7 + 1 gives "53/2025".
QString weekText(QDate date)
{
    const QDate wednesday = date.addDays(3 - daysSinceSunday(date));
    return twoDigits((wednesday.dayOfYear() - 1) / 7 + 1) + '/' + QString::number(wednesday.year());
}

DateBox::DateBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding)) {}

DateBox& DateBox::withWeekday()
{
    m_weekday = new QLabel;
    m_weekday->setIndent(4);
    // A fixed width keeps the layout still when the day changes or the label is empty.
    m_weekday->setFixedWidth(m_weekday->fontMetrics().horizontalAdvance("WO") + 6);
    addBeside(m_weekday);
    return *this;
}

void DateBox::display(const Value& value)
{
    TextBox::display(value);
    if (m_weekday)
        m_weekday->setText(weekdayLetters(value.date()));
}

bool DateBox::keyPress(const KeyStroke& key)
{
    if (key.types('*')) {
        setInput(context().clock.today());
        return true;
    }
    return key.is(Qt::Key_F2) ? doubleClick() : TextBox::keyPress(key);
}

bool DateBox::doubleClick()
{
    // Without the focus no calendar opens, and a cancelled calendar leaves the box as it was. An
    // empty box opens the calendar on today.
    if (const auto picked = hasFocus() ? pickDate(context(), value().date()) : std::nullopt)
        setInput(*picked);
    return true;
}

TimeBox::TimeBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    mask("99:99").noZoom();
}

TimeBox& TimeBox::seconden()
{
    m_seconden = true;
    mask("99:99:99");
    return *this;
}

bool TimeBox::keyPress(const KeyStroke& key)
{
    if (key.types('*')) {
        setInput(context().clock.now().toString(m_seconden ? "HH:mm:ss" : "HH:mm"));
    } else if (key.types('.') || key.types(',')) {
        QLineEdit& edit = *lineEdit();
        // The search starts at the cursor, or at the beginning when text is selected. In "08:30"
        // with the cursor after the 8 it finds position 2 and selects "30", so that the next
        // digits replace the minutes.
        const qsizetype colon = edit.text().indexOf(':', edit.hasSelectedText() ? 0 : edit.cursorPosition());
        if (colon >= 0)
            edit.setSelection(static_cast<int>(colon) + 1, 2);
        else
            edit.insert(":");
    } else {
        return TextBox::keyPress(key);
    }
    return true;
}

// Parts are checked from left to right against the row of the same index, and the first bad one
// stops with its own message. An empty part counts as zero: "8:" becomes "08:00". The box is
// rewritten after the loop, so a refused time stays as typed.
bool TimeBox::validate()
{
    struct Part {
        int highest;
        const char* complaint;
    };
    constexpr Part parts[] = {
        {23, "Ongeldige uur ingave !"}, {59, "Ongeldige minuten ingave"}, {59, "Ongeldige seconden ingave"}};
    // An empty box in a search by example asks for nothing.
    if (form().setfilter() && value().isEmpty())
        return TextBox::validate();

    QStringList padded;
    for (int index = 0; index < (m_seconden ? 3 : 2); ++index) {
        padded.append(twoDigits(value().text().section(':', index, index)));
        bool isNumber = false;
        const int number = padded.back().toInt(&isNumber);
        if (!isNumber || number < 0 || number > parts[index].highest) {
            Dsp_Message(context(), parts[index].complaint, MessageKind::Stop, "Ongeldige tijdsingave");
            lineEdit()->selectAll();
            return false;
        }
    }
    setInput(padded.join(':'));
    return TextBox::validate();
}

WeekBox::WeekBox(KivForm& form, Binding binding) : Fluent(form, std::move(binding))
{
    mask("XX/XXXX");
}

bool WeekBox::keyPress(const KeyStroke& key)
{
    if (key.types('*')) {
        setInput(weekText(context().clock.today()));
        return true;
    }
    return key.is(Qt::Key_F2) ? doubleClick() : TextBox::keyPress(key);
}

bool WeekBox::doubleClick()
{
    // The typed week is not turned back into a date, so the calendar opens on today.
    if (const auto picked = hasFocus() ? pickDate(context(), {}) : std::nullopt)
        setInput(weekText(*picked));
    return true;
}

PeriodBox::PeriodBox(KivForm& form, Binding binding, Type type) : Fluent(form, std::move(binding)), m_type(type)
{
    mask(type == YearWeekDay ? "9999/99/9" : "9999/99");
}

// Unlike weekText, the week here stays in the date's own year. 1 January 2026 is a Thursday, four
// days after Sunday, so Sunday 4 January gives (3 + 4) / 7 + 1 = 2 and the text "2026/02/1"; the
// last digit counts from Sunday as 1.
void PeriodBox::setdate(QDate date)
{
    if (!date.isValid())
        date = context().clock.today();
    const QString year = QString::number(date.year()) + '/';
    if (m_type == YearMonth)
        return setValue(year + twoDigits(date.month()));
    // Here week 1 is the week of 1 January.
    const int week = (date.dayOfYear() - 1 + daysSinceSunday(QDate(date.year(), 1, 1))) / 7 + 1;
    setValue(year + twoDigits(week) + '/' + QString::number(daysSinceSunday(date) + 1));
}

// Four characters are taken as the year, two are completed by fullYear, and any other length, none
// included, means the current year. "2026/3" becomes "2026/03"; a day part is passed on as typed.
bool PeriodBox::validate()
{
    const QString text = value().text();
    const QDate today = context().clock.today();
    const QString typedYear = text.section('/', 0, 0).trimmed();
    const int year = typedYear.size() == 4   ? typedYear.toInt()
                     : typedYear.size() == 2 ? fullYear(typedYear.toInt(), today)
                                             : today.year();
    const QString period = QString::number(year) + '/' + twoDigits(text.section('/', 1, 1));
    setInput(m_type == YearMonth ? period : period + '/' + text.section('/', 2, 2));
    return TextBox::validate();
}

} // namespace orbelin
