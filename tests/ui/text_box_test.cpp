/*
 * Types keystrokes into a single form control and checks what it then shows, what value it hands
 * over and where the focus lands. A fixture puts the control under test in front of a plain text
 * box, which serves as the place the focus should reach once the entry is taken. Tables of keys
 * and expected text run through that pair; refused entries are checked separately, because there
 * the focus has to stay put. Cases in a table share one live control, so a value left by one case
 * can be the starting point of the next.
 */
#include "ui/test_form.h"

#include "schema/klpx.h"

namespace orbelin::test {
namespace {

class Typing : public UiTest {
protected:
    void showBox(const std::function<Control&(KivForm&)>& make)
    {
        // The box under test has to stay the first field, since the next line picks it up by
        // position. The lambda holds its own copy of `make`.
        show([=](KivForm& f) { return Fields{{"Vak", make(f)}, {"Volgende", f.text({})}}; });
        box = ui.form().controls().front().get();
    }

    void expectTyping(std::initializer_list<std::pair<const char*, const char*>> cases)
    {
        // Order matters: in the time table ".10" gives "07:10" only because "7:45" went before it.
        for (const auto& [keys, shown] : cases) {
            ui.fill(box->path(), keys);
            EXPECT_EQ(box->shownText(), shown) << keys;
            EXPECT_EQ(ui.focused(), "volgende") << keys;
        }
    }

    // Points into the current form without owning the control; another showBox replaces it.
    Control* box = nullptr;
    // GoogleTest builds a new fixture for each test, so these start afresh there, but a second
    // showBox within one test begins with what the first left behind.
    Decimal number;
    QDate day;
    QString text;
};

TEST_F(Typing, Numbers)
{
    // Surplus decimals are cut, not rounded: "1.239" gives 1.23. Once the four whole digits are
    // full, further digits run on into the decimals. A minus toggles the sign wherever it is
    // typed, so "3--" is positive again. In "7.25<Home>.9" the point jumps to the decimals, the 9
    // goes in before 25, and 925 is cut to 92.
    showBox([this](KivForm& f) -> Control& { return f.text(number).mask("9999.99"); });
    expectTyping({{"12,5", "12.50"},
                  {"<Num+1><Num+,><Num+2>", "1.20"},
                  {".5", "0.50"},
                  {"-3", "-3.00"},
                  {"3-", "-3.00"},
                  {"3--", "3.00"},
                  {"1.239", "1.23"},
                  {"123456", "1234.56"},
                  {"1a2", "12.00"},
                  {"7.25<Home>1", "17.25"},
                  {"7.25<Home>.9", "7.92"},
                  {"<Num+1><Num+2><Num+,><Num+5><Num+->", "-12.50"},
                  {"", "0.00"}});
    ui.type("<Shift+Tab><Num+4><Num+2><Num+Enter>");
    EXPECT_EQ(box->shownText() + " " + ui.focused(), "42.00 volgende") << "the Enter of the keypad moves on";
}

TEST_F(Typing, AQuantityTakesTheDecimalsOfItsSetting)
{
    for (const auto& [decimals, shown] : {std::pair{0, "12"}, {1, "12.3"}, {2, "12.34"}, {3, "12.345"}}) {
        // The setting is in place before the box is built. With three decimals 12,3456 becomes
        // 12.345, which again shows cutting instead of rounding.
        ctx.sysvar.decimalen_aantal = decimals;
        showBox([this](KivForm& f) -> Control& { return f.text(number).check_decimalen_aantal(); });
        ui.fill("vak", "12,3456");
        EXPECT_EQ(box->shownText(), shown) << decimals;
        ui.form().release();
    }
}

TEST_F(Typing, ADataFieldShowsItsTextAndWorksOutItsValueButIsNeverEntered)
{
    int asked = 0;
    showBox([&](KivForm& f) -> Control& {
        return f.make<KivDataField>().datasource("Totaal").datavalue([&] { return Value(Decimal(++asked)); });
    });
    EXPECT_EQ(box->shownText(), "");
    Value worked;
    // The counter makes the first evaluation yield 1, so this result also proves that merely
    // showing the form did not call datavalue.
    ui.run([&] { worked = dynamic_cast<KivDataField&>(*box).setvalue(); });
    EXPECT_EQ(worked, Value(Decimal(1)));
    EXPECT_EQ(box->shownText(), "Totaal");
    EXPECT_FALSE(box->canFocus());
}

TEST_F(Typing, DecimalsTypedForAWholeNumberDoNotBecomeDigits)
{
    int count = 0;
    showBox([&](KivForm& f) -> Control& { return f.spinner(count).range(1, 100); });
    // The plus key steps up and stops at the range's end: 99 becomes 100 and the second plus
    // changes nothing.
    expectTyping({{"12.5", "12"}, {"99++", "100"}, {"5<Ctrl+Down>", "4"}});
    ui.fill("vak", "101");
    EXPECT_EQ(ui.focused(), "vak");
    // The refused 101 leaves the 4 of the last accepted case in place.
    EXPECT_EQ(count, 4);
}

TEST_F(Typing, AFieldGivesWidthAndRefusesWhatItCannotHold)
{
    showBox([](KivForm& f) -> Control& { return f.text(klpx::kl_cod).upper(); });
    expectTyping({{"abécdefgh", "ABÉCDE"}});
    EXPECT_EQ(ui.form().record(klpx::table)[klpx::kl_cod], "ABÉCDE");

    showBox([](KivForm& f) -> Control& { return f.text(klpx::kl_kkon).mask("999999.99"); });
    ui.type("123456<Enter>");
    // A box made from a schema field goes by that field's name here, not by its caption "Vak". The
    // mask has room for six whole digits, so the refusal comes from the field itself.
    EXPECT_EQ(ui.focused(), "kl_kkon");
    EXPECT_EQ(ui.notice(), "Het getal is te groot voor dit veld !");
}

TEST_F(Typing, ANameInCapitalsThatFillsItsFieldIsShownWhole)
{
    showBox([this](KivForm& f) -> Control& { return f.text(text).upper().maxLength(30).width(30); });
    // Both names are exactly 30 characters, the full maxLength.
    for (const char* name : {"ELEKTROGROOTHANDEL VANDENBERGH", "ELEKTROTECHNIEK WOUTERS & MAES"}) {
        ui.fill("vak", name);
        auto* edit = box->widget()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), name);
        // The text, the line edit's margin of two pixels on either side, and the frame.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // With a frame of 1 pixel the text must leave 6 pixels of the width free.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(name) + 2 * (2 + frame), edit->width()) << name;
    }
}

TEST_F(Typing, FixedCharactersOfAMaskComeByThemselves)
{
    showBox([this](KivForm& f) -> Control& { return f.text(text).mask("999-9999999-99"); });
    // Typing after Home overwrites and steps over the dash: 99, x ignored, 9, then 9 replaces the
    // 2. A dash does cost a Backspace: "001-2" loses 2, dash and 1.
    expectTyping({{"001234567890", "001-2345678-90"},
                  {"001-2345678-90123", "001-2345678-90"},
                  {"001234567890<Home>99x99", "999-9345678-90"},
                  {"0012<Backspace><Backspace><Backspace>", "00"},
                  {"", ""}});
}

TEST_F(Typing, Dates)
{
    showBox([this](KivForm& f) -> Control& { return f.date(day); });
    // The calendar moves from 15 June to the 16th, then a week on to the 23rd; Esc keeps the
    // earlier date.
    expectTyping({{"150326", "15.03.26"},
                  {"1/3/26", "01.03.26"},
                  {"1<Num+,>3<Num+,>26", "01.03.26"},
                  {"0107", "01.07.26"},
                  {"*", "15.06.26"},
                  {"<F2><Right><Down><Enter>", "23.06.26"},
                  {"<F2><Right><Esc>", "23.06.26"},
                  {"", ""},
                  {"15031926", "15.03.26"}});
    // The box shows only two digits of the year, so 1926 survives only if an unedited text is not
    // read back.
    ui.type("<Up><Enter>");
    EXPECT_EQ(day, QDate(1926, 3, 15)) << "a date that is not retyped keeps its century";
    ui.fill("vak", "310226");
    EXPECT_EQ(ui.focused(), "vak");
    EXPECT_EQ(ui.notice(), "Ongeldige datum !");
}

TEST_F(Typing, TheCalendarOfAnEmptyDateOpensOnToday)
{
    showBox([this](KivForm& f) -> Control& { return f.date(day); });
    // Today is 15 June; a day to the right and a week down.
    expectTyping({{"<F2><Right><Down><Enter>", "23.06.26"}, {"", ""}, {"<F2><Right><Down><Enter>", "23.06.26"}});
}

TEST_F(Typing, Times)
{
    showBox([this](KivForm& f) -> Control& { return f.time(text); });
    // A missing hour is taken from the value already there, and an emptied box becomes midnight,
    // not blank.
    expectTyping(
        {{"0830", "08:30"}, {"7.5", "07:05"}, {"7:45", "07:45"}, {".10", "07:10"}, {"*", "10:30"}, {"", "00:00"}});
    for (const auto& [keys, message] :
         {std::pair{"2400", "Ongeldige uur ingave !"}, {"1260", "Ongeldige minuten ingave"}}) {
        ui.fill("vak", keys);
        EXPECT_EQ(ui.answer(), message);
        EXPECT_EQ(ui.focused(), "vak");
    }
    EXPECT_EQ(text, "00:00");
}

TEST_F(Typing, TimesWithSeconds)
{
    text = "14:23:45";
    showBox([this](KivForm& f) -> Control& { return f.time(text).seconden(); });
    ui.type("<Tab>");
    EXPECT_EQ(text, "14:23:45") << "passing the box keeps the seconds";
    ui.type("<Shift+Tab>");
    expectTyping({{"083015", "08:30:15"}, {"7.5.9", "07:05:09"}, {"*", "10:30:00"}, {"", "00:00:00"}});
    for (const auto& [keys, message] : {std::pair{"240000", "Ongeldige uur ingave !"},
                                        {"126000", "Ongeldige minuten ingave"},
                                        {"125960", "Ongeldige seconden ingave"}}) {
        ui.fill("vak", keys);
        EXPECT_EQ(ui.answer(), message);
        EXPECT_EQ(ui.focused(), "vak");
    }
    EXPECT_EQ(text, "00:00:00");
}

TEST_F(Typing, WeeksBelongToTheYearWithFourOfTheirDays)
{
    // These weeks run from Sunday to Saturday, unlike ISO weeks. Friday 2 January 2026 falls in
    // the week of 28 December, which has four days in 2025, so it is week 53; Sunday the 4th opens
    // week 1.
    EXPECT_EQ(weekText({2024, 12, 30}), "01/2025");
    EXPECT_EQ(weekText({2024, 12, 28}), "52/2024");
    EXPECT_EQ(weekText({2026, 1, 2}), "53/2025");
    EXPECT_EQ(weekText({2026, 1, 4}), "01/2026");
    showBox([this](KivForm& f) -> Control& { return f.make<WeekBox>(text); });
    // 15 June 2026 lies in week 24 by this count, and Down goes one week further.
    expectTyping({{"<F2><Down><Enter>", "25/2026"}});
    showBox([this](KivForm& f) -> Control& { return f.make<PeriodBox>(text, PeriodBox::YearMonth); });
    expectTyping({{"26/3", "2026/03"}, {"/11", "2026/11"}});
}

TEST_F(Typing, AmountKeysAndTheCalculator)
{
    std::optional<Decimal> rate = 21;
    showBox(
        [&](KivForm& f) -> Control& { return f.text(number).mask("99999.9999").btwvariabele([&] { return rate; }); });
    // With a rate of 21 the star takes the tax out: 121 / 1.21 = 100. The calculator respects
    // precedence, 10 * 3.5 - 2.5 = 32.5, and Alt+J takes the result over, while a second Enter
    // leaves the 10.
    expectTyping({{"121*", "100.0000"},
                  {"40.3399<F10>", "1.0000"},
                  {"1<Shift+F10>", "40.3399"},
                  {"10<F9>*(1,5+2)-5/2<Enter><Alt+J>", "32.5000"},
                  {"10<F9>*2<Enter><Enter>", "10.0000"}});
    // The box holds a callback, not the rate, so clearing it now affects the existing box: the
    // star no longer changes the amount.
    rate.reset();
    expectTyping({{"121*", "121.0000"}});
    ui.type("<Up><F9>/0<Enter>");
    EXPECT_EQ(ui.answer(), "Deze berekening kan niet worden uitgevoerd.");
}

TEST_F(Typing, WithoutConfirmAFullBoxMovesOn)
{
    ctx.sysvar.set_confirm = false;
    showBox([this](KivForm& f) -> Control& { return f.text(text).maxLength(3); });
    ui.type("abcd");
    EXPECT_EQ(text + '|' + ui.text("volgende"), "abc|d");
}

TEST_F(Typing, ALookUpEntersItsAnswerAndZoomEditsTheText)
{
    // The typed "4" arrives as parameter 1, and the form answers "400".
    declare("zoek", [](KivForm& f) { return f.okCancel([&f] { f.accept(f.parameters().text(1) + "00"); }); });
    showBox(
        [this](KivForm& f) -> Control& { return f.text(text).lookup({.opzform = "zoek"}).onChange(note("change")); });
    ui.type("4<F2><Enter>");
    EXPECT_EQ(text + takeSteps() + ui.focused(), "400changevolgende");
    ui.doubleClick("vak");
    ui.type("<End>1<Enter><Enter>");
    EXPECT_EQ(text, "4001");
}

TEST_F(Typing, AnAtSignAtTheEndMakesAMailLinkOnce)
{
    showBox([this](KivForm& f) -> Control& { return f.hyperlink(text); });
    // The prefix comes only when the at sign is typed at the end and no prefix exists, whatever
    // its case.
    expectTyping({{"jan@maes.be", "mailto:jan@maes.be"}, {"MAILTO:a@", "MAILTO:a@"}, {"ab<Left>@", "a@b"}});
}

TEST_F(Typing, AMemoTakesLinesButEnterPassesAnUntouchedOne)
{
    showBox([this](KivForm& f) -> Control& { return f.memo(text).maxLength(5).onChange(note("change")); });
    // The line break counts towards the five characters, so "ef" is dropped.
    expectTyping({{"ab<Enter>cdef", "ab\ncd"}});
    ui.type("<Up><Enter>");
    // A single "change" shows that passing the memo unedited reports nothing new.
    EXPECT_EQ(text + takeSteps() + ui.focused(), "ab\ncdchangevolgende");
}

} // namespace
} // namespace orbelin::test
