/*
 * Tests the form itself: which controls can be edited in each status, rights, windows and their
 * sizes, layout, message boxes, user properties and translation. A test sets the switches in ctx
 * and the rows it needs in the database first, because a form looks at most of them while it
 * opens, and then opens the form "proef" with show, or with declare and ui.open when it must be
 * opened more than once. Results are read from the controls, from the database or from the message
 * that ui.answer closes. Whatever can open a box or change windows is run through ui.run, which
 * returns to the test while a box is still waiting.
 */
#include "ui/test_form.h"

#include "core/error_log.h"
#include "core/global_settings.h"
#include "core/translation.h"
#include "core/user_properties.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "schema/vertaalu.h"
#include "ui/dialogs.h"
#include "ui/grid/grid.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>

namespace orbelin::test {
namespace {

using namespace klpx;
using testing::HasSubstr;

// Adds shortcuts for a plain two-box form, a row of rights, closing the form, and a form that only
// records how it was opened.
class Forms : public UiTest {
protected:
    void showName(const FormOptions& options = {})
    {
        show([](KivForm& f) { return Fields{{"Naam", f.text(kl_nam)}, {"Naam 2", f.text(kl_nam2)}}; }, options);
    }

    // Rights are kept in the same table as user properties, with the name of the group where a
    // property has the path of its control. Tests that count or delete rows of that table
    // therefore touch both kinds.
    void grant(const char* group, bool open)
    {
        using namespace proper;
        ctx.db.insert(db::Row(proper::table).set(prop_name, "PROEF").set(prop_code, group).set(prop_open, open));
    }

    void closeForm()
    {
        ui.run([this] { ui.form().nvExit(); });
    }

    /// Registers a form that notes what it is opened with.
    void recordOpening(const QString& name, QStringList& arguments)
    {
        class Recorder : public KivForm {
        public:
            Recorder(Context& user, QStringList& arguments) : KivForm(user, {}), m_arguments(arguments) {}
            // Notes the arguments as soon as the form is given its parameters, so a test can see
            // both that the form was opened and with what.
            bool initvar() override
            {
                for (const Value& argument : parameters().values)
                    m_arguments.append(argument.toString());
                return true;
            }

        private:
            QStringList& m_arguments;
        };
        ui.forms().add(name, [&arguments](Context& user) { return std::make_unique<Recorder>(user, arguments); });
    }
};

// Each box gets a different rule for when it can be edited, and the form is taken through three
// statuses to compare them side by side.
TEST_F(Forms, ControlsFollowTheStatus)
{
    const auto content = [](KivForm& f) {
        return Fields{{"Sleutel", f.text({}).status(FormStatus::KeyEntry)},
                      {"Gewoon", f.text({})},
                      {"Altijd", f.text({}).always()},
                      {"Nooit", f.text({}).readOnly()},
                      {"Nieuw", f.text({}).editOnCreate()}};
    };
    show(content, {.status = FormStatus::Browse});
    // Per control: E editable, S only shown, - hidden.
    for (const auto& [status, expected] :
         {std::pair{FormStatus::Browse, "SSESS"}, {FormStatus::Edit, "SEESS"}, {FormStatus::KeyEntry, "E-E--"}}) {
        setStatus(status);
        QString states;
        for (const char* name : {"sleutel", "gewoon", "altijd", "nooit", "nieuw"})
            states += !ui.isShown(name) ? '-' : ui.isEditable(name) ? 'E' : 'S';
        EXPECT_EQ(states, expected);
    }
    // The last status was key entry, and a box that is hidden takes its label with it.
    EXPECT_FALSE(ui.isShown("lbl_gewoon"));
}

// Two exceptions to the rules for boxes: a button with editOnCreate stays usable on a stored
// record, and a control that only shows something is not hidden by the user's own switch.
TEST_F(Forms, AButtonIgnoresEditOnCreateAndWhatOnlyShowsIgnoresTheUsersSwitch)
{
    // Switches the control off as a user property would, and returns it so that it can be wrapped
    // around a control inside the layout.
    const auto hiddenByUser = [](Control& control) -> Control& {
        control.options().uservisible = false;
        return control;
    };
    const auto content = [&](KivForm& f) {
        Page& page = f.page("Een", Fields{{"Veld", f.text({})}});
        return Column{f.button("Bereken", {}).named("bereken").editOnCreate(),
                      Fields{{"Totaal", hiddenByUser(f.display({}).named("totaal"))},
                             {"Marge", f.display({}).named("marge").showOnlyIf([] { return false; })},
                             {"Verborgen", hiddenByUser(f.text({}).named("verborgen"))}},
                      hiddenByUser(f.pages({page}))};
    };
    show(content, {.status = FormStatus::Browse});
    setStatus(FormStatus::Edit);
    EXPECT_TRUE(ui.isEditable("bereken")) << "while a stored record is edited";
    EXPECT_TRUE(ui.isShown("totaal"));
    EXPECT_FALSE(ui.isShown("marge"));
    // The switch works on a text box, unlike on the display and the pages, while a condition given
    // with showOnlyIf does hide a display.
    EXPECT_FALSE(ui.isShown("verborgen"));
    EXPECT_TRUE(ui.isShown("pages"));
    setStatus(FormStatus::KeyEntry);
    // Key entry hides what belongs to the record, also those controls that ignore the user's
    // switch.
    EXPECT_FALSE(ui.isShown("totaal"));
    EXPECT_FALSE(ui.isShown("pages"));
}

// Opaque means that a control fills its own background. Under the plain look captions do so and
// picture buttons are flat; under the themed look both are the other way round.
TEST_F(Forms, TheThemedLookLetsCaptionsShowThroughAndRaisesTheButtonsWithAPicture)
{
    bool ticked = false;
    int option = 1;
    int dark = 1;
    declare("proef", [&](KivForm& f) {
        return Column{f.label("Kop").named("kop"),
                      f.check("Vink", ticked).named("vink"),
                      f.options(option, {"Een", "Twee"}).named("keuze"),
                      f.options(dark, {"Licht", "Donker"}).named("donker").darkback(),
                      f.display({}).named("totaal"),
                      f.button("Printer", {}).icon("printer").named("printer"),
                      f.button("Sluiten", {}).named("sluiten")};
    });
    const auto opaqueOptions = [this](const QString& path) {
        QList<bool> opaque;
        for (const QRadioButton* option : ui.control(path).widget()->findChildren<QRadioButton*>())
            opaque << option->autoFillBackground();
        return opaque;
    };
    // The form is declared once but opened anew for each look, after the switch is set.
    for (const bool themed : {false, true}) {
        SCOPED_TRACE(themed);
        ctx.appl.xpstyle = themed;
        ui.open("proef");
        for (const char* path : {"kop", "vink", "totaal"})
            EXPECT_EQ(ui.control(path).widget()->autoFillBackground(), !themed) << path;
        // The parentheses make a list of two entries with the same value, one for each option.
        EXPECT_EQ(opaqueOptions("keuze"), QList<bool>(2, !themed));
        EXPECT_EQ(opaqueOptions("donker"), QList<bool>(2, true)) << "dark options stay opaque in either look";
        EXPECT_EQ(ui.control<Button>("printer").pushButton()->isFlat(), !themed);
        EXPECT_FALSE(ui.control<Button>("sluiten").pushButton()->isFlat()) << "a button without a picture";
        closeForm();
    }
}

// Switching the look must not shift a layout, so the sizes that ten kinds of control ask for are
// compared between the two.
TEST(Look, EitherLookGivesTheControlsTheSameRoom)
{
    applyLook();
    // The look holds for the whole application, so without this guard the tests that follow would
    // run in the plain look whenever this one ends.
    const auto restored = qScopeGuard([] { useThemes(true); });
    // The controls are made afresh at each call, so that their size hints come from the look in
    // force. The window owns them and deletes them on return.
    const auto sizes = [] {
        QWidget window;
        const std::vector<QWidget*> controls{new QPushButton("Opslaan", &window),
                                             new QPushButton(themeIcon("printer"), "Printer", &window),
                                             new QLineEdit("Maes", &window),
                                             new QComboBox(&window),
                                             new QSpinBox(&window),
                                             new QDoubleSpinBox(&window),
                                             new QDateEdit(&window),
                                             new QCheckBox("Vink", &window),
                                             new QRadioButton("Een", &window),
                                             new QLabel("Naam", &window)};
        // Position 3 has to remain the combo box; for another kind of control the cast would give
        // null.
        qobject_cast<QComboBox*>(controls[3])->addItems({"Een", "Twee"});
        QList<QSize> hints;
        for (const QWidget* control : controls)
            hints << control->sizeHint();
        return hints;
    };
    useThemes(true);
    const QList<QSize> themed = sizes();
    useThemes(false);
    EXPECT_EQ(sizes(), themed);
}

// Text that was stored by leaving its box survives the change of status, text that is still being
// typed does not.
TEST_F(Forms, LeavingEditForgetsWhatWasOnlyTyped)
{
    showName({.status = FormStatus::Browse});
    // Nothing can be edited while browsing, so this x must leave no trace in the text compared
    // below.
    ui.type("x");
    setStatus(FormStatus::Edit);
    // Enter stores Maes and moves on; "half" is never followed by a departure and is dropped when
    // the status changes.
    ui.type("Maes<Enter>half");
    setStatus(FormStatus::Browse);
    EXPECT_EQ(ui.text("kl_nam") + ui.text("kl_nam2"), "Maes");
    EXPECT_EQ(ui.focused(), "");
}

// The row of the form for this group decides if there is one, otherwise the defaults of the group;
// without either the form does not open.
TEST_F(Forms, RightsComeFromTheFormRowOrElseTheGroup)
{
    ctx.appl.permissions = true;
    ctx.appl.usergrp = "BALIE";
    showName();
    EXPECT_EQ(ui.answer(), "Gebruikersrechten niet of verkeerd ingesteld !");
    EXPECT_EQ(ui.activeName(), "");

    using namespace usergrp;
    // Only opening and adding are granted by default, so editing stays refused.
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "BALIE").set(ug_defopen, true).set(ug_defadd, true));
    ui.open("proef");
    EXPECT_TRUE(ui.form().rights().add);
    EXPECT_FALSE(ui.form().rights().edit);
    closeForm();

    // The group still allows opening by default, but the form's own row says no and takes
    // precedence.
    grant("BALIE", false);
    ui.open("proef");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(ui.activeName(), "");
    // With this switch on the form opens in spite of the same refusing row.
    ctx.appl.kiv = true;
    ui.open("proef");
    EXPECT_EQ(ui.activeName(), "proef");

    QStringList asked;
    recordOpening("permis", asked);
    ui.type("<Ctrl+F11>");
    EXPECT_EQ(asked, QStringList({"PROEF", "0"})) << "Ctrl+F11 opens the rights of this form";
    EXPECT_EQ(ui.activeName(), "permis");
}

// The option that turns the check off is ignored when the dialog is opened by name within a
// session.
TEST_F(Forms, ADialogOpenedByNameInASessionChecksItsRightAsEveryFormDoes)
{
    using namespace usergrp;
    // The group exists but its right to open was never set, which counts as a refusal.
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "KASSA"));
    ctx.appl.permissions = true;
    ctx.appl.usergrp = "KASSA";
    const FormOptions dialog{.caption = "Instellingen", .modal = true, .permissions = false};
    declare(
        "proef",
        [](KivForm& f) {
            return Fields{{"Naam", f.text(kl_nam)}};
        },
        dialog);

    // A menu, a key, a button or a quick-menu entry: each opens it by its name.
    ui.openModal("proef");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(ui.activeName(), "");

    grant("KASSA", true);
    ui.openModal("proef");
    EXPECT_EQ(ui.activeName(), "proef");
    ui.run([this] { ui.form().release(); });
    // Takes the granted right away again, so that the two cases below differ only in whether
    // someone has logged in.
    ctx.db.remove(proper::table, db::Expr());

    // The maintenance that the login chose runs before the session, for the user who logged in.
    ctx.appl.loginok = false;
    ctx.appl.login_loggedin = true;
    ui.openModal("proef");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));

    // Before anyone has logged in, at the dossier screen and the login itself, there is no group to ask yet.
    ctx.appl.login_loggedin = false;
    ui.openModal("proef");
    EXPECT_EQ(ui.activeName(), "proef");
    ui.run([this] { ui.form().release(); });
}

// The handler inserts the same record twice within one transaction. The second insert fails on the
// key, the first is undone with it, and accept is never reached, so the form stays open with its
// input.
TEST_F(Forms, AFailureRollsBackIsShownAndLoggedAndTheInputStays)
{
    show([this](KivForm& f) {
        return Column{f.text(kl_cod), f.okCancel([this, &f] {
                          ctx.db.transaction([&] {
                              ctx.db.insert(f.record(table).duplicate());
                              ctx.db.insert(f.record(table).duplicate());
                          });
                          f.accept();
                      })};
    });
    // The first Enter leaves the box, the second presses OK.
    ui.type("000001<Enter><Enter>");
    const QString message = ui.answer();
    EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
    EXPECT_EQ(ui.text("kl_cod"), "000001");
    // The log keeps an error on one line after the name of the form and a tab, so line breaks and
    // double spaces are taken out of the message before comparing.
    EXPECT_THAT(QString::fromUtf8(readFile(errorLogPath(ctx))).toStdString(),
                HasSubstr("PROEF\t" + message.simplified().toStdString()));
}

// The handler throws each kind of database error in turn, and each must end with its own message,
// no stored row and a form that is still open.
TEST_F(Forms, EveryFailureOfTheDatabaseEndsTheOperationAndIsTold)
{
    const std::pair<db::Error::Kind, const char*> cases[] = {
        {db::Error::InUse, "exclusief in gebruik"},
        {db::Error::CannotOpen, "kan niet worden geopend"},
        {db::Error::Other, "Fout in de database."},
        {db::Error::DeleteRefused, "Record heeft nog referentie's. Het kan niet worden geschrapt !"},
        {db::Error::Conflict, "door een andere gebruiker gewijzigd"}};
    // The handler refers to this variable, so one form can be made to fail in a different way at
    // each click.
    db::Error::Kind failure{};
    show([&](KivForm& f) {
        return Column{f.text(kl_nam), f.okCancel([&] {
                          ctx.db.transaction([&] {
                              ctx.db.insert(db::Row(table).set(kl_cod, "000001"));
                              // This changes the form's record in memory, which the rollback of
                              // the database does not undo. The box therefore shows the new text
                              // afterwards although no row was stored.
                              f.record(table).set(kl_nam, "Half bewaard");
                              throw db::Error(failure, "klpx");
                          });
                          f.accept();
                      })};
    });
    for (const auto& [kind, text] : cases) {
        failure = kind;
        ui.click("ok");
        ui.screenshot("failure");
        EXPECT_THAT(ui.answer().toStdString(), HasSubstr(text));
        EXPECT_EQ(ctx.db.count(db::Query(table)), 0);
        EXPECT_EQ(ui.activeName(), "proef");
        EXPECT_EQ(ui.text("kl_nam"), "Half bewaard") << "the form shows what its sources hold";
    }
}

// An error raised inside a validation hook counts as a refusal: the message appears, the focus
// stays, and a better value can be typed.
TEST_F(Forms, AFailingHookKeepsTheFocusAndTheFormUsable)
{
    show([](KivForm& f) {
        // The empty field counts as zero, so the first attempt divides by zero. With 2 the result
        // is a half, which is above zero and passes.
        const auto divide = [&f] { return 1 / f.record(table)[kl_kkon] > 0; };
        return Column{f.text(kl_kkon).onValidate(divide), f.text(kl_nam)};
    });
    ui.press("Enter");
    EXPECT_TRUE(ui.answer().startsWith("De bewerking werd afgebroken."));
    ui.type("2<Enter>");
    EXPECT_EQ(ui.focused(), "kl_nam");
}

// Walks two and later three forms through opening, coming to the front and closing, and checks the
// registry after each step.
TEST_F(Forms, TheRegistryTracksOpenFormsAndAPcRemembersTheirSize)
{
    declare("ander", [](KivForm& f) -> Item { return f.text({}); }, {.closetoexit = true});
    showName({.sizeable = true});
    ui.open("Ander");
    // Both forms are open, as the list below shows, yet this counter stands at 1, so it is not
    // simply the length of that list.
    EXPECT_EQ(ctx.appl.openscreens, 1);
    ui.run([&] { ui.forms().show("proef"); });
    EXPECT_EQ(ui.forms().openForms().size(), 2U);

    // The size is set on the surrounding window, as a user would drag it, and then compared on the
    // form inside it after reopening.
    ui.run([&] { ui.form().parentWidget()->resize(700, 400); });
    const QSize size = ui.form().size();
    ui.run([&] { ui.form().parentWidget()->close(); });
    EXPECT_EQ(ui.activeName(), "ander");
    EXPECT_FALSE(ui.forms().isOpen("proef"));
    ui.open("proef");
    EXPECT_EQ(ui.form().size(), size);
    declare("derde", [](KivForm& f) -> Item { return f.text({}); });
    ui.open("derde");
    // The name is looked up without regard to letter case, and it is cleared once used. That is
    // why joining it to the active name below gives just "ander".
    ctx.appl.nextform = "Ander";
    ui.run([&] { ui.form().nvExit(); });
    EXPECT_EQ(ui.activeName() + ctx.appl.nextform, "ander") << "the form that the closing one named";
    ui.run([&] { ui.forms().show("proef"); });
    const Qt::WindowFlags frame = ui.form().parentWidget()->windowFlags();
    EXPECT_TRUE(frame.testFlag(Qt::WindowMinimizeButtonHint) && !frame.testFlag(Qt::WindowMaximizeButtonHint));
    ui.run([&] { EXPECT_TRUE(ui.forms().closeAll()); });
    EXPECT_EQ(ctx.appl.openscreens, 0);
}

// Closing a form activates the one that was under it, and a hidden window has to be skipped in
// that search.
TEST_F(Forms, AFormPutOutOfSightStaysThereWhenTheOneAboveItCloses)
{
    for (const char* name : {"onder", "verborgen", "boven"})
        declare(name, [](KivForm& f) -> Item { return f.text({}); });
    ui.open("onder");
    ui.open("verborgen");
    // The window is kept by pointer, since the form stops being the active one as soon as it is
    // hidden.
    QWidget* const outOfSight = ui.form().parentWidget();
    ui.run([&] { outOfSight->hide(); });
    ui.open("boven");
    ui.run([&] { ui.form().nvExit(); });
    EXPECT_TRUE(outOfSight->isHidden()) << "a window that was put aside does not come back by itself";
    EXPECT_EQ(ui.activeName(), "onder");
    ui.run([&] { EXPECT_TRUE(ui.forms().closeAll()); });
}

// The content is one small box, so nothing but the caption can account for the width.
TEST_F(Forms, ASmallFormIsWideEnoughForItsWholeCaption)
{
    const QString caption = "Herberekenen van de speciale klantprijzen van alle klanten";
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "a dialog" : "a form in the main window");
        const QString name = modal ? "dialoog" : "smal";
        declare(name, [](KivForm& f) -> Item { return f.text(kl_kkon); }, {.caption = caption, .modal = modal});
        ui.open(name);
        const QWidget& frame = modal ? *ui.form().window() : *ui.form().parentWidget();
        const int text = QFontMetrics(frame.font()).horizontalAdvance(caption);
        // Two title bar heights are added to the width of the text, as room for what stands beside
        // it in the bar.
        EXPECT_GT(frame.width(), text + 2 * frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame));
        EXPECT_GT(ui.form().width(), ui.form().sizeHint().width()) << "the form widens with its window";
        ui.run([this] { ui.form().nvExit(); });
    }
}

// With closeBox off, the title bar has none of the three buttons, whether or not the dialog stays
// on top.
TEST_F(Forms, ADialogHasOnlyTheButtonsItAsksForAndStaysOnTopWhenItAsks)
{
    for (const bool onTop : {false, true}) {
        SCOPED_TRACE(onTop ? "on top" : "plain");
        declare("kiezer",
                [onTop](KivForm& f) -> Item {
                    // The flag is set on the form while its content is being built, and must be
                    // found on the window once that is open.
                    f.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
                    return f.text(kl_kkon);
                },
                {.modal = true, .closeBox = false});
        ui.open("kiezer");
        const Qt::WindowFlags frame = ui.form().window()->windowFlags();
        EXPECT_EQ(frame.testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_FALSE(frame.testFlag(Qt::WindowCloseButtonHint) || frame.testFlag(Qt::WindowMinimizeButtonHint) ||
                     frame.testFlag(Qt::WindowMaximizeButtonHint));
        ui.run([this] { ui.form().nvExit(); });
    }
}

// A dialog that is not sizeable has equal minimum and maximum sizes, so the user cannot drag it.
TEST_F(Forms, OnlyADialogMeantToGrowCanBeResizedOrMaximised)
{
    for (const bool sizeable : {false, true}) {
        SCOPED_TRACE(sizeable ? "meant to grow" : "laid out for its size");
        const QString name = sizeable ? "groeit" : "vast";
        Label* note = nullptr;
        declare(name,
                [&note](KivForm& f) -> Item {
                    // The label is kept by pointer so that its caption can be changed later; it is
                    // valid only while this form is open.
                    note = &f.label("Kort");
                    return Column{f.text(kl_nam), *note};
                },
                {.modal = true, .sizeable = sizeable});
        ui.open(name);
        const QWidget& frame = *ui.form().window();
        EXPECT_EQ(frame.windowFlags().testFlag(Qt::WindowMaximizeButtonHint), sizeable);
        EXPECT_EQ(frame.minimumSize() == frame.maximumSize(), !sizeable);
        if (!sizeable) {
            const int width = frame.width();
            // The fixed size must follow the content: a caption of 120 letters no longer fits, so
            // the window widens and is then fixed again at the new size.
            ui.run([&note] { note->setCaption(QString(120, u'x')); });
            EXPECT_GT(frame.width(), width) << "the window grows with what it shows";
            EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
        }
        ui.run([this] { ui.form().nvExit(); });
    }
}

// Three separate blocks of fields, one of them inside a group with its own border, must share one
// left edge. The long caption Betalingsvoorwaarden in the last block sets the width of the label
// column for all.
TEST_F(Forms, FieldsInAGroupStartWhereThoseBesideItDo)
{
    show([](KivForm& f) -> Item {
        return Column{Fields{{"Ref", f.text(kl_nam)}},
                      Group("Klantgegevens", Fields{{"Naam", f.text(kl_nam2)}, {"Gemeente", f.text(kl_wpl)}}),
                      Fields{{"Betalingsvoorwaarden", f.text(kl_str)}}};
    });
    // The position is converted to the form's coordinates, since a widget's own x is relative to
    // its parent and a box in a group would not compare.
    const auto left = [this](const QString& path) {
        QWidget* box = ui.control(path).widget();
        return box->mapTo(&ui.form(), QPoint()).x();
    };
    EXPECT_EQ(left("kl_nam2"), left("kl_nam"));
    EXPECT_EQ(left("kl_wpl"), left("kl_nam"));
    EXPECT_EQ(left("kl_str"), left("kl_nam"));
}

// A caption given as a function is worked out again at a refresh, and the width of the label
// column has to follow it.
TEST_F(Forms, ALabelWhoseCaptionChangesLinesUpWithTheOtherFields)
{
    QString kind = "factuur";
    show([&kind](KivForm& f) -> Item {
        return Fields{{"Soort", f.text(kl_nam)},
                      {[&kind] { return "Van " + kind; }, f.text(kl_nam2)},
                      {[&kind] { return "Tot " + kind; }, f.text(kl_wpl)}};
    });
    const auto left = [this](const char* name) { return ui.control(name).widget()->mapTo(&ui.form(), QPoint()).x(); };
    EXPECT_EQ(left("kl_nam2"), left("kl_nam"));
    EXPECT_EQ(left("kl_wpl"), left("kl_nam"));
    EXPECT_EQ(ui.text("lbl_van_factuur"), "Van factuur");

    kind = "kredietnota";
    ui.run([this] { ui.form().refreshform(); });
    // The label's name comes from the caption it had at first and does not change with it, so it
    // is still found under "factuur" when it reads "kredietnota".
    EXPECT_EQ(ui.text("lbl_van_factuur"), "Van kredietnota");
    EXPECT_EQ(ui.text("lbl_tot_factuur"), "Tot kredietnota");
    EXPECT_EQ(left("kl_wpl"), left("kl_nam2"));
}

// The frame must be exactly as high as its tallest page, with nothing kept free for the hidden
// tabs.
TEST_F(Forms, PagesWithoutTabsTakeNoMoreRoomThanTheirLargestPage)
{
    show([](KivForm& f) -> Item {
        return Column{f.pages({f.page("Kort", Fields{{"Naam", f.text(kl_nam)}}),
                               f.page("Lang", Fields{{"Straat", f.text(kl_str)}, {"Gemeente", f.text(kl_wpl)}})})
                          .hideTabs()
                          .named("frame"),
                      f.text(kl_nam2)};
    });
    const QWidget& frame = *ui.control("frame").widget();
    const QWidget& longest = *ui.control<PageFrame>("frame").pages().back()->widget();
    EXPECT_EQ(frame.height(), longest.sizeHint().height());
    const QWidget& below = *ui.control("kl_nam2").widget();
    // The next control starts no more than one gap between blocks below the frame, so the space is
    // not lost outside it either.
    EXPECT_LE(below.mapTo(&ui.form(), QPoint()).y() - frame.mapTo(&ui.form(), QPoint()).y(),
              frame.height() + spacing::betweenBlocks);
}

// Only the first page is laid out when the form opens, so the width of the others has to be taken
// into account separately.
TEST_F(Forms, AFormIsWideEnoughForABoxOfSetWidthOnAPageNotYetShown)
{
    // Boxes that no field sizes, on the second page only: the form opens wide enough for them.
    QString first;
    QString second;
    show([&](KivForm& f) -> Item {
        return Column{f.pages({f.page("Kort", Fields{{"Naam", f.text(kl_nam)}}),
                               f.page("Breed", Row{f.text(first).width(60).named("eerste"),
                                                   f.text(second).upper().width(40).named("tweede")})})
                          .named("frame")};
    });
    const QWidget& wide = *ui.control<PageFrame>("frame").pages().back()->widget();
    EXPECT_GE(ui.form().width(), wide.minimumSizeHint().width());
    ui.press("Ctrl+Tab");
    const QWidget& last = *ui.control("tweede").widget();
    // The last box on the page is the first to suffer from a lack of room: it must have its full
    // width and end within the form.
    EXPECT_GE(last.width(), last.sizeHint().width());
    EXPECT_LE(last.mapTo(&ui.form(), QPoint(last.width(), 0)).x(), ui.form().width());
}

// The first row of cells holds headings. A tick is much narrower than its column, so it must be
// centred to look as if it belongs to its heading.
TEST_F(Forms, ATickWithoutCaptionStandsUnderItsHeading)
{
    show([](KivForm& f) -> Item {
        return Cells({{"Gebruikersgroep", "Geblokkeerd"}, {f.text(kl_nam), f.check("", kl_geblok)}});
    });
    const auto middle = [this](const QString& path) {
        const QWidget& widget = *ui.control(path).widget();
        return widget.mapTo(&ui.form(), widget.rect().center()).x();
    };
    // Two pixels of play allow for the rounding of a centre.
    EXPECT_NEAR(middle("lbl_geblokkeerd"), middle("kl_geblok"), 2);
}

TEST_F(Forms, AHeadingToTheRightStandsAboveTheRightEdgeOfItsNumbers)
{
    show([](KivForm& f) -> Item {
        return Cells({{f.label("Korting").alignRight().named("heading")}, {f.text(kl_kort).width(12)}});
    });
    const auto rightEdge = [this](const QString& path) {
        const QWidget& widget = *ui.control(path).widget();
        return widget.mapTo(&ui.form(), widget.rect().topRight()).x();
    };
    EXPECT_NEAR(rightEdge("heading"), rightEdge("kl_kort"), 2);
}

TEST_F(Forms, LoadingTheDataReadsTheSettingsOfTheDossierAgain)
{
    show([this](KivForm& f) { return Fields{{"Munt", f.text(ctx.ms.ms_munt)}}; });
    // USD is saved to the folder of the dossier and XYZ is then set in memory only, so finding USD
    // again proves that loaddata read the file.
    ctx.ms.ms_munt = "USD";
    ctx.ms.save(ctx.appl.progdir);
    ctx.ms.ms_munt = "XYZ";
    ui.run([this] { ui.form().loaddata(); });
    EXPECT_EQ(ctx.ms.ms_munt, "USD");
    EXPECT_EQ(ui.text("munt"), "USD");
}

TEST_F(Forms, CtrlBackspaceClosesAWindowButNotADialog)
{
    showName({.modal = true});
    // In a dialog Ctrl+Backspace goes to the box as an editing key; in an ordinary window the same
    // keys close the form.
    ui.type("Maes<Ctrl+Backspace>");
    EXPECT_EQ(ui.activeName(), "proef") << "a dialog keeps the key for its boxes";
    closeForm();
    showName();
    ui.type("Maes<Ctrl+Backspace>");
    EXPECT_EQ(ui.activeName(), "");
}

// Each kind of box is answered by a key: Enter takes the default button, Esc the refusing or
// cancelling one, and J stands for Ja.
TEST_F(Forms, BoxesAnswerByKeyboard)
{
    using enum MessageKind;
    const std::tuple<MessageKind, const char*, Answer> cases[] = {
        {Information, "Enter", Answer::Ok},        {YesNoDefaultNo, "Enter", Answer::No},
        {YesNoDefaultYes, "Enter", Answer::Yes},   {YesNoDefaultYes, "Esc", Answer::No},
        {YesNoDefaultNo, "J", Answer::Yes},        {YesNoCancel, "Esc", Answer::Cancel},
        {AbortRetryIgnore, "Enter", Answer::Abort}};
    Answer answer{};
    for (const auto& [kind, key, expected] : cases) {
        // The box is still open when ui.run returns, so answer has its value only after the key
        // has been pressed.
        ui.run([&, kind = kind] { answer = Dsp_Message(ui.context(), "<b>Tekst", kind); });
        ui.screenshot(QString("box_%1").arg(static_cast<int>(kind)));
        ui.press(key);
        EXPECT_EQ(answer, expected) << key;
    }

    ctx.appl.newmessagebox = true;
    ctx.appl.taal = "F";
    ui.run([&] { answer = Dsp_Message(ui.context(), QString(300, u'x'), YesNoDefaultNo); });
    ui.screenshot("box_long");
    // The text of 300 letters is cut to 255 in this kind of box. With the language set to F the
    // button that means yes is called Oui.
    EXPECT_EQ(ui.answer("Oui").size(), 255);
    EXPECT_EQ(answer, Answer::Yes);
}

TEST_F(Forms, InputBoxes)
{
    QString answer;
    // The proposed text has a space on either side, which is trimmed from the answer. Esc gives an
    // empty text and not the proposal.
    for (const auto& [key, expected] : {std::pair{"Enter", "abc"}, {"Esc", ""}}) {
        ui.run([&] { answer = kivInputBox(ui.context(), "Titel", "Vraag", " abc "); });
        ui.screenshot("input_box");
        ui.press(key);
        EXPECT_EQ(answer, expected);
    }
    ui.openModal("kivfilename");
    // The first Enter leaves the box and the second confirms. The space in the name makes the
    // dialog refuse and stay open, and the name typed next replaces the refused one.
    ui.type("mijn bestand<Enter><Enter>");
    EXPECT_EQ(ui.answer(), "Bestandsnaam niet leeg zijn en  geen spaties bevatten !");
    ui.type("mijnbestand<Enter><Enter>");
    EXPECT_EQ(ui.result().text(), "mijnbestand");
}

// The list shows the documents of one customer; choosing a row opens the form for it and closes
// the list. The apostrophe in the customer number must not break the query.
TEST_F(Forms, ADocumentListOpensTheChosenDocumentAndCloses)
{
    using namespace f_hfpx;
    for (const auto& [kind, number, customer] :
         {std::tuple{"F", "26000007", "A'1"}, {"K", "26000002", "A'1"}, {"F", "26000008", "B"}, {"F", "", "A'1"}})
        ctx.db.insert(db::Row(f_hfpx::table).set(hf_doc, kind).set(hf_nr, number).set(hf_klt, customer));
    QStringList opened;
    recordOpening("factuur", opened);

    ui.open("docfact", {"A'1"});
    ui.screenshot("document_list");
    // The document of customer B is left out, and the row without a number is listed like the
    // others. The order is not part of what is tested.
    EXPECT_THAT(ui.control<KivBrowse>("doc").texts(1), testing::UnorderedElementsAre("26000007", "26000002", ""));
    const auto moveTo = [this](const char* number) {
        // The limit on the number of steps ends the search when the row is not in the list, so
        // that a mistake fails the test and does not hang it.
        for (int row = 0; row < 4 && ui.control<KivBrowse>("doc").row()[hf_nr] != number; ++row)
            ui.type("<Down>");
    };
    moveTo("26000002");
    ui.type("<Enter>");
    EXPECT_EQ(opened, QStringList({"K", "26000002"}));
    EXPECT_EQ(ui.activeName(), "factuur") << "the list has closed";

    ui.open("docfact", {"A'1"});
    moveTo("");
    ui.click("ok");
    // An opening adds two arguments, so a size that is still 2 means that the form was not opened
    // a second time.
    EXPECT_EQ(opened.size(), 2) << "a row without a number opens nothing";
    EXPECT_EQ(ui.activeName(), "factuur");
}

// The property set through the menu must come back when the form is opened again, and must not
// spill over to kl_nam2, whose name starts with the same letters.
TEST_F(Forms, AUserPropertyIsStoredForExactlyItsControl)
{
    ctx.appl.loadproperties = ctx.appl.allowpropchange = true;
    showName();
    ui.rightClick("kl_nam");
    ui.choose("NIET_WIJZIGBAAR");
    EXPECT_FALSE(ui.isEditable("kl_nam"));
    closeForm();

    // Counted to make sure that the properties of all controls are fetched with one statement and
    // not one by one.
    const qint64 statements = ctx.db.statementCount();
    ui.open("proef");
    EXPECT_EQ(ctx.db.statementCount() - statements, 1);
    EXPECT_FALSE(ui.isEditable("kl_nam"));
    EXPECT_TRUE(ui.isEditable("kl_nam2"));
}

// A property is written only if its final value differs from the one in force when OK is clicked.
TEST_F(Forms, ThePropertyWindowStoresOnlyWhatDiffersFromWhatIsInForce)
{
    using namespace proper;
    ctx.appl.loadproperties = ctx.appl.allowpropchange = ctx.appl.allproperties = true;
    showName();
    // Opens the property window of the box and walks down the list of names, a few steps at most,
    // until BACKCOLOR is current.
    const auto chooseBackColor = [this] {
        ui.rightClick("kl_nam");
        ui.click("names");
        for (int row = 0; row < 4 && ui.value("names") != Value("BACKCOLOR"); ++row)
            ui.type("<Down>");
    };
    chooseBackColor();
    EXPECT_EQ(ui.value("names"), Value("BACKCOLOR"));
    // The value goes to 255 and back to 16777215, the white that is already in force, so that
    // there is nothing left to store.
    ui.fill("numval", "255");
    ui.fill("numval", "16777215");
    ui.click("ok");
    EXPECT_EQ(ctx.db.count(db::Query(proper::table)), 0) << "a value changed back is not stored";

    chooseBackColor();
    ui.fill("numval", "255");
    ui.click("ok");
    const auto stored = ctx.db.rows(db::Query(proper::table));
    ASSERT_EQ(stored.size(), 1U);
    // The form's name and the path of the control and property are kept in two fields, joined here
    // to check both at once.
    EXPECT_EQ(stored[0][prop_name] + "." + stored[0][prop_code], "PROEF.KL_NAM.BACKCOLOR");
    EXPECT_EQ(stored[0][prop_numval], 255);
    const QWidget& input = *ui.control("kl_nam").widget()->findChild<QLineEdit*>();
    // Red is the lowest byte of the stored number, so 255 is pure red, whereas in Qt's own order
    // of the colours it would be blue.
    EXPECT_EQ(input.palette().color(QPalette::Base), QColor(Qt::red)) << "and it is in force at once";
}

// Rights and properties share a table, so a reset must delete the form's properties and leave the
// rows of its groups.
TEST_F(Forms, ResettingAFormKeepsItsRights)
{
    ctx.appl.loadproperties = ctx.appl.allowpropchange = ctx.appl.allproperties = true;
    grant("BALIE", false);
    userproperty_write(ctx, "Width", "500", "PROEF");
    showName();
    // An empty name stands for the form itself, whose properties are then shown.
    ui.rightClick("");
    EXPECT_EQ(ui.form().caption(), "Properties <PROEF>");
    ui.fill("chrval", "Eigen titel");
    ui.click("ok");
    EXPECT_EQ(ui.form().caption(), "Eigen titel");

    ui.rightClick("");
    ui.click("reset");
    // Before the reset there were the right, the width and the new caption; only the right may
    // remain.
    const auto left = ctx.db.rows(db::Query(proper::table));
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0][proper::prop_code], "BALIE");
}

// A translation is found by the path of the control, as for Naam, or by a key of its own when the
// caption starts with a dollar sign, as for $klant.
TEST_F(Forms, CaptionsAreTranslatedByPathOrKey)
{
    using namespace vertaalu;
    for (const auto& [key, text] :
         {std::pair{"PROEF.CAPTION", "Essai"}, {"PROEF.LBL_NAAM", "Nom"}, {"KLANT", "Client"}})
        ctx.db.insert(db::Row(vertaalu::table).set(vt_taal, "F").set(vt_code, key).set(vt_oms, text));
    ctx.appl.taal = "F";
    ctx.appl.taaldb = ctx.sysvar.vertaal = true;
    const auto content = [](KivForm& f) {
        return Column{Fields{{"Naam", f.text({})}, {"$klant", f.text({})}, {"Straat", f.text({})}}, f.okCancel()};
    };
    show(content);
    EXPECT_EQ(ui.form().caption(), "Essai");
    // Straat has no translation and keeps its own text. Annuler comes without a row in this table,
    // so the texts of standard buttons have another source.
    EXPECT_EQ(ui.text("lbl_naam") + ui.text("lbl_klant") + ui.text("lbl_straat") + ui.text("cancel"),
              "NomClientStraatAnnuler");
}

// A caption equal to the control's name is taken as a label that was never given a text. Spaces
// around it and letter case do not count, so " lbl_Naam " is equal to lbl_naam.
TEST_F(Forms, ALabelWhoseCaptionIsItsOwnNameAfterTranslationShowsNothing)
{
    ctx.db.insert(db::Row(vertaalu::table)
                      .set(vertaalu::vt_taal, "F")
                      .set(vertaalu::vt_code, "PROEF.LBL_NAAM")
                      .set(vertaalu::vt_oms, " lbl_Naam "));
    ctx.appl.taal = "F";
    ctx.appl.taaldb = ctx.sysvar.vertaal = true;
    show([](KivForm& f) {
        return Column{Fields{{"Naam", f.text({})}, {"Straat", f.text({})}}, f.label("Label1").named("label1"),
                      f.label("Kop").named("kopje"), f.okCancel()};
    });
    // The label Kop is shown because its name, kopje, differs from its caption, while Label1 is
    // blank even without a translation.
    for (const auto& [path, shown] :
         {std::pair{"lbl_naam", ""}, {"lbl_straat", "Straat"}, {"label1", ""}, {"kopje", "Kop"}})
        EXPECT_EQ(ui.text(path), shown) << path;
}

// A form as full as a real one, with groups side by side, pages and a memo, used to check the
// layout as a whole.
TEST_F(Forms, LabelsLineUpAcrossGroupsAndAFullFormFitsASmallScreen)
{
    const auto content = [](KivForm& f) {
        const Choices languages{{"Nederlands", "N"}, {"Frans", "F"}};
        const Item address = Column{
            Group{"Adres", Fields{{"Naam", f.text(kl_nam)}, {"Plaats", f.text(kl_pnr), f.text(kl_wpl)}}},
            Group{"Contact", Fields{{"Telefoon of gsm", f.text(kl_tel)}, {"E-mail", f.hyperlink(kl_email).width(28)}}}};
        const Item terms = Fields{{"Taal", f.combo(kl_t, languages).selectFirst()},
                                  {"Korting", f.text(kl_kkon), "%"},
                                  {"Exemplaren", f.spinner(kl_cop)},
                                  {"Klant sinds", f.date(kl_datc).withWeekday()},
                                  {"Open", f.display(kl_totop)},
                                  {"", f.check("Portkosten aanrekenen", kl_port)},
                                  {"Soort", f.options(kl_srt, {"Gewoon", "Export"}).values({"", "E"}).horizontal()}};
        return Column{Fields{{"Klant", f.text(kl_cod).digits(), f.make<DescriptionBox>(kl_nam)}},
                      f.pages({f.page("Gegevens", Column{Row{address, terms}, Fields{{"Nota", f.memo(kl_nota)}}}),
                               f.page("Bank", Fields{{"IBAN", f.text(kl_iban)}})}),
                      f.okCancel()};
    };
    show(content, {.caption = "Beheer klanten", .status = FormStatus::Browse});
    setStatus(FormStatus::Edit);
    // The boxes are filled by typing on from one to the next, which also checks the tab order: the
    // description beside the number is passed over, and after the town the focus crosses from the
    // first group into the second.
    ui.click("kl_cod");
    ui.type("000042<Enter>Elektro Maes<Enter>9000<Enter>Gent<Enter>");
    EXPECT_EQ(ui.text("kl_wpl") + ui.focused(), "Gentkl_tel");
    ui.fill("kl_datc", "*");
    ui.screenshot("form_edit");
    const auto left = [this](const char* name) { return ui.control(name).widget()->mapTo(&ui.form(), QPoint()).x(); };
    EXPECT_EQ(left("kl_pnr"), left("kl_tel"));
    const QWidget& memo = *ui.control("kl_nota").widget();
    // The memo is at the bottom of the page and would be the first thing cut off if the page were
    // too small.
    EXPECT_EQ(memo.visibleRegion().boundingRect(), memo.rect()) << "a page is as large as what it holds";
    EXPECT_LT(ui.form().width(), 900);
    setStatus(FormStatus::Browse);
    ui.screenshot("form_browse");
}

} // namespace
} // namespace orbelin::test
