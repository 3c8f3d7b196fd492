/*
 * The small standard dialogs of the program, and their registration by name. A dialog lays out its
 * controls in its constructor, and those that take opening values read them in initvar, counted
 * from 1. An answer goes back through accept and reaches the caller as the result of the run, as
 * kivInputBox shows.
 */
#include "ui/dialogs.h"

#include "core/prompt.h"
#include "platform/values/clock.h"
#include "ui/clipboard_paste.h"
#include "ui/controls.h"
#include "ui/doc_browse.h"
#include "ui/form_names.h"
#include "ui/update_check.h"

#include <QCalendarWidget>

namespace orbelin {

namespace {

/// Opened with a title, a prompt and a proposed answer.
class KivInputBox : public KivForm {
public:
    explicit KivInputBox(Context& ctx) : KivForm(ctx, {.caption = "Input", .modal = true, .closeBox = false})
    {
        // The box is bound to m_answer, so the button reads what the user has typed by the time it
        // is pressed.
        setContent(Column{m_prompt, text(m_answer).named("txtInput").width(40).stretch().noZoom(),
                          Buttons{okButton([this] { accept(m_answer.trimmed()); }).asDefault(), cancelButton()}});
    }

private:
    // An empty title or prompt leaves the "Input" that the constructor gave.
    bool initvar() override
    {
        if (!parameters().text(1).isEmpty())
            setCaption(parameters().text(1));
        if (!parameters().text(2).isEmpty())
            m_prompt.setCaption(parameters().text(2));
        m_answer = parameters().text(3);
        return true;
    }

    QString m_answer;
    Label& m_prompt = label("Input").named("lblInput");
};

/// A text in a wide box. Opened with the text, a read-only flag, a mask or a length, and "!" or "9" as format.
class KivZoom : public KivForm {
public:
    explicit KivZoom(Context& ctx) : KivForm(ctx, {.caption = "Zoom", .modal = true})
    {
        // The text is handed back untrimmed, unlike the answer of KivInputBox, so blanks at either
        // end are kept.
        setContent(Column{m_box.width(80).stretch().noZoom(),
                          Buttons{okButton([this] { accept(m_text); }).asDefault(), cancelButton()}});
    }

private:
    bool initvar() override
    {
        m_text = parameters().text(1);
        if (parameters().flag(2))
            m_box.readOnly();
        // The type of the value decides, not its look: the number 20 limits the box to 20
        // characters, the text "20" does not.
        if (const Value limit = parameters().at(3); limit.type() == ValueType::Number)
            m_box.maxLength(static_cast<int>(limit.number().toInt()));
        m_box.mask(parameters().text(3));
        // The two signs are looked for separately, so a format that holds both sets both.
        if (parameters().text(4).contains('!'))
            m_box.upper();
        if (parameters().text(4).contains('9'))
            m_box.digits();
        return true;
    }

    // Declared before m_box, whose initialiser binds to it.
    QString m_text;
    TextBox& m_box = text(m_text).named("Text");
};

// Asks for a file name without spaces, starting from an empty box.
class KivFileName : public KivForm {
public:
    explicit KivFileName(Context& ctx) : KivForm(ctx, {.caption = "Gegevens opslaan", .modal = true})
    {
        setContent(Column{Fields{{"Bestandsnaam", text(m_file).named("file").width(30).stretch()}},
                          okCancel([this] { confirm(); })});
    }

private:
    // Trimming comes first, so " lijst " is accepted as "lijst", while "mijn lijst" is refused.
    // After a refusal the form stays open with the focus back on the first control.
    void confirm()
    {
        const QString name = m_file.trimmed();
        if (!name.isEmpty() && !name.contains(' '))
            return accept(name);
        ctx.prompt.tell("Bestandsnaam niet leeg zijn en  geen spaties bevatten !");
        focus().moveFirst();
    }

    QString m_file;
};

/// A month to pick a day from with the arrow keys or the mouse.
class MonthView : public Control {
public:
    MonthView(KivForm& form, Action picked) : Control(form), m_calendar(new QCalendarWidget)
    {
        // Day and month names are Dutch whatever the language of the desktop.
        m_calendar->setLocale(QLocale(QLocale::Dutch, QLocale::Belgium));
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The month's grid shares its width equally, and the first day's heading came out as "…": a little room
        // more than the grid asks for keeps every heading whole.
        m_calendar->setMinimumWidth(m_calendar->sizeHint().width() + m_calendar->fontMetrics().horizontalAdvance("mm"));
        setWidget(m_calendar);
        options().name = "datum";
        // Qt sends this signal on Enter and on a double click on a day, so a single click selects
        // without closing. The calendar is also the connection's context, which ends the
        // connection with it.
        QObject::connect(m_calendar, &QCalendarWidget::activated, m_calendar, [&form, picked] { form.run(picked); });
    }

    Value value() const override { return m_calendar->selectedDate(); }
    void setValue(const Value& value) override { m_calendar->setSelectedDate(value.date()); }
    // In the calendar these keys move the selected day by a week, so they must stay with it.
    bool keepsKey(const KeyStroke& key) const override { return key.is(Qt::Key_Up) || key.is(Qt::Key_Down); }

private:
    QCalendarWidget* m_calendar;
};

// The form behind pickDate. The Ok button and a day activated in the month both end in pick, so
// they give the same answer.
class KivCalendar : public KivForm {
public:
    explicit KivCalendar(Context& ctx) : KivForm(ctx, {.caption = "Datum", .modal = true, .closeBox = false})
    {
        setContent(Column{m_month, Buttons{okButton([this] { pick(); }).asDefault(), cancelButton()}});
    }

private:
    bool initvar() override
    {
        const Value start = parameters().at(1);
        // Anything but a filled-in date, such as a text, opens the calendar on today.
        m_month.setValue(start.type() == ValueType::Date && !start.isEmpty() ? start : Value(ctx.clock.today()));
        return true;
    }

    void pick() { accept(m_month.value()); }

    MonthView& m_month = make<MonthView>([this] { pick(); });
};

/// `kivmainform`: the main-window form of the interface generation 6 and later, a window of its own.
class KivMainForm : public KivForm {
public:
    explicit KivMainForm(Context& ctx)
        : KivForm(ctx, {.caption = "KIV BVBA", .sizeable = true, .ownWindow = true, .uservertaal = false})
    {
        setContent(Column{});
    }
};

// Shows fixed facts about the program. Its button releases the form without accepting, as there is
// no answer to give.
class KivInfo : public KivForm {
public:
    explicit KivInfo(Context& ctx) : KivForm(ctx, {.caption = "Programma info", .modal = true})
    {
        const auto fact = [this](const char* text) -> Item { return display(Binding::holding(text)).width(30); };
        setContent(Column{
            Fields{{"Firma", fact("Orbelin")}, {"Versie", fact(ORBELIN_VERSION)}, {"CopyRight", fact("© Orbelin")}},
            Buttons{button("Ok", [this] { release(); }).asDefault()}});
    }
};

} // namespace

// The three arguments must stay in this order, because KivInputBox reads them by position. Whether
// the form was accepted is not looked at, so a caller cannot tell a cancelled dialog from an empty
// answer.
QString kivInputBox(Context& ctx, const QString& caption, const QString& prompt, const QString& defaultValue)
{
    return formsOf(ctx).run(formNames::kivinputbox, {caption, prompt, defaultValue}).text();
}

// Forms are run by these names, so this has to come before the first call of kivInputBox or
// pickDate. The update check and the document lists register their own forms.
void registerDialogs(FormRegistry& forms)
{
    forms.add<KivInputBox>(formNames::kivinputbox);
    forms.add<KivZoom>(formNames::kivzoom);
    forms.add<KivFileName>(formNames::kivfilename);
    forms.add<KivCalendar>(formNames::kivcalendar);
    forms.add<KivClipboardPaste>(formNames::kivclipboardpaste);
    forms.add<KivInfo>(formNames::kivinfo);
    forms.add<KivMainForm>(formNames::main);
    registerUpdateCheck(forms);
    registerDocumentLists(forms);
}

} // namespace orbelin
