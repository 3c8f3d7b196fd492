/*
 * Drives data forms as a user does, with keys, clicks and answers to questions, and checks the
 * status, the focus and the stored record along the way. A record goes from browsing through key
 * entry to editing and back; the toolbar, the menu and the keys are other ways into the same
 * commands, limited by the status and the rights. Colleagues are played by a second context or a
 * child process that holds an edit. A message has to be answered before the next keys are typed,
 * so the answers are part of the order.
 */
#include "core/appl.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/forms/navigation_bar.h"
#include "dataentry/identity_card.h"
#include "sample_forms.h"
#include "schema/usergrp.h"
#include "support/data/child_process.h"
#include "ui/button.h"
#include "ui/look.h"

#include <QThread>

namespace orbelin {
namespace {

using test::DataFormTest;

/// The toolbar's buttons that are on, by their tool tips.
QStringList enabled(KivNavBar& bar)
{
    // The toolbar is refreshed here, so a test may change the status and ask right away. The mail
    // picture is left out below because it stands for no record command.
    bar.Refresh();
    QStringList on;
    for (QAction* action : bar.actions()) {
        if (action->isEnabled() && !action->isSeparator() && action != bar.picEmail())
            on.append(action->text());
    }
    return on;
}

TEST_F(DataFormTest, TheToolbarFollowsANewRecordAndAnUndoneNumberIsProposedAgain)
{
    KivNavBar bar(ui.context());
    EXPECT_THAT(enabled(bar), testing::IsEmpty());
    ui.open("transp");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Nieuw Record", "Sluit dit scherm af"));

    ui.type("<F5>");
    // F5 proposes the next number but stores nothing: until Enter accepts the key, undoing is all
    // the toolbar offers.
    EXPECT_EQ(status(), RecordStatus::KeyEntry);
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Wijzigingen ongedaan maken"));
    ui.type("<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.focused(), "tr_naam");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Wijzigingen bewaren", "Wijzigingen ongedaan maken"));
    ui.type("DHL Express");
    ui.screenshot("transporter-new");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(nameOf("000001"), "DHL Express");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Nieuw Record", "Wijzig Record", "Opzoeken", "Record schrappen",
                                                   "Sluit dit scherm af"));

    ui.type("<F5>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    ui.run([&] { bar.run(RecordCommand::Undo); });
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(status(), RecordStatus::Browse);
    // Undoing goes back to the record shown before, and number 2 is not used up, so the next F5
    // proposes it again instead of 3.
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    ui.type("<F5>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
}

TEST_F(DataFormTest, FindingByExampleByTypingAndThroughTheDataButton)
{
    add("000001", "DHL Express");
    add("000002", "Bpost");
    add("000003", "DPD");
    ui.open("transprec");
    EXPECT_EQ(ui.text("tr_cod"), "000003");

    // By example: the lookup lists the matches only, and the one chosen is shown.
    ui.run([&] { form().nvSearch(); });
    EXPECT_TRUE(ui.isEditable("tr_naam"));
    // One small letter is enough: it matches the names that begin with it in either case, here
    // those of 000001 and 000003.
    ui.fill("tr_naam", "d");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.activeName(), "sertransp");
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "transprec");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_THAT(ui.text("tr_naam"), testing::AnyOf("DHL Express", "DPD"));

    // Typing a number while browsing seeks it, padded.
    ui.type("2");
    // The digits typed collect in the caption and are sought only on Enter, as 000002. A miss puts
    // its message there and leaves the record shown.
    EXPECT_EQ(form().caption(), "Transporteurs(2)");
    ui.type("<Backspace>");
    EXPECT_EQ(form().caption(), "Transporteurs");
    ui.type("2");
    ui.type("<Enter>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    EXPECT_EQ(form().caption(), "Transporteurs");
    ui.type("9<Enter>");
    EXPECT_EQ(form().caption(), "Transporteurs(record niet gevonden)");
    EXPECT_EQ(ui.text("tr_cod"), "000002");

    // The data button creates the missing transporter and hands its code back.
    ResetNummer(ctx, "TRA");
    // The counter is set to 3 by hand to match the records added above, so the form proposes 3 + 1
    // = 000004.
    RegisterKey(ctx, "TRA", 3);
    ui.open("zending");
    ui.click(*ui.control<KeyInput>("tr_cod").dataButton());
    EXPECT_EQ(ui.activeName(), "transp");
    EXPECT_EQ(ui.text("tr_cod"), "000004");
    ui.screenshot("transporter-for-a-shipment");
    // Enter accepts the number, the name follows and PgDown saves; the form then closes and its
    // key lands in the shipment.
    ui.type("<Enter>Gls<PgDown>");
    EXPECT_EQ(ui.activeName(), "zending");
    EXPECT_EQ(nameOf("000004"), "Gls");
    EXPECT_EQ(ui.form<test::Shipment>().m_transporter, "000004");
}

TEST_F(DataFormTest, AnEditIsRefusedWhileAnotherProgramEditsAndAllowedOnceThatOneIsGone)
{
    add("000001", "DHL Express");
    // The colleague is a process of its own, since the lock has to vanish with a killed program,
    // without any chance to release it in order.
    test::ChildProcess colleague([&](test::ChildProcess& self) {
        test::TestUser bob(firm, "BOB");
        RecordEditor editor(bob.ctx, test::Transporters::fieldMode());
        editor.showLast();
        if (editor.nvEdit()) {
            // Ready is signalled only once the edit is held, so the form below cannot be ahead of
            // it. The sleep just keeps the process alive until it is killed.
            self.ready();
            QThread::sleep(60);
        }
    });
    ASSERT_TRUE(colleague.waitUntilReady());

    ui.open("transp");
    ui.type("<F6>");
    EXPECT_EQ(ui.answer(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_EQ(status(), RecordStatus::Browse);

    colleague.kill();
    // A server needs a moment to see that its client has gone.
    for (int tries = 0; tries < 500 && status() != RecordStatus::Edit; ++tries) {
        // A refused F6 leaves a message that must be answered before the next try; on the first
        // pass there is none, as it was answered above. With 10 ms between up to 500 tries the
        // server gets about five seconds.
        if (tries > 0) {
            EXPECT_EQ(ui.answer(), "Record wordt gewijzigd door een andere gebruiker !");
            QThread::msleep(10);
        }
        ui.type("<F6>");
    }
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.type("DHL<PgDown>");
    EXPECT_EQ(nameOf("000001"), "DHL");
}

TEST_F(DataFormTest, ANameThatAnotherUserStoredMeanwhileIsSettledInTheConflictDialog)
{
    add("000001", "DHL Express");
    ui.open("transp");
    ui.type("<F6>DHL Belgium");
    // Another user's program renames the transporter without going through this form.
    ctx.db.update(transp::table, transp::tr_cod == QString("000001"), {db::assign(transp::tr_naam, "DHL Nederland")});

    // An ASSERT in this lambda leaves only the lambda, so after a failure the test goes on.
    const auto showsTheConflict = [&] {
        ui.type("<PgDown>");
        ASSERT_EQ(ui.activeName(), "kivupdatecheck");
        EXPECT_EQ(ui.form().windowTitle(), "Update Conflict");
        EXPECT_EQ(ui.form().font().pixelSize(), smallFont().pixelSize());
        EXPECT_TRUE(ui.control<Button>("update").isDefault());
        const KivBrowse& grid = ui.control<KivBrowse>("conflicts");
        // The columns are the field, the value read when the edit began, the value stored since
        // and the value typed.
        EXPECT_THAT(grid.texts(0), testing::ElementsAre("TR_NAAM"));
        EXPECT_THAT(grid.texts(1), testing::ElementsAre("DHL Express"));
        EXPECT_THAT(grid.texts(2), testing::ElementsAre("DHL Nederland"));
        EXPECT_THAT(grid.texts(3), testing::ElementsAre("DHL Belgium"));
    };
    showsTheConflict();
    ui.screenshot("update-conflict");
    ui.click("cancel");
    EXPECT_EQ(ui.activeName(), "transp");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.text("tr_naam"), "DHL Belgium");
    EXPECT_EQ(nameOf("000001"), "DHL Nederland");

    // Cancelling does not take over the stored name as the new starting point, so the same save
    // meets the same conflict again, with the same three values.
    showsTheConflict();
    ui.click("update");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(nameOf("000001"), "DHL Belgium");
    EXPECT_EQ(ui.text("tr_naam"), "DHL Belgium");
}

TEST_F(DataFormTest, ASaveStopsAtAFieldThatRefusesItsValue)
{
    add("000001", "DHL Express");
    ui.open("transp");
    ui.type("<F6>");
    ui.fill("tr_naam", "DHL");
    ui.control("tr_pnr").setFocus();
    ui.type("12a<PgDown>");
    EXPECT_EQ(ui.answer(), "Een postcode heeft vier cijfers");
    // The save is all or nothing: the name was valid, but it is not stored while the postcode is
    // refused. The focus stays on the refused field, so the next typing replaces 12a.
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.focused(), "tr_pnr");
    EXPECT_EQ(nameOf("000001"), "DHL Express");
    ui.type("9000<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(nameOf("000001"), "DHL");
}

TEST_F(DataFormTest, AnExistingKeyThatCannotBeEditedKeepsTheKeyEntry)
{
    add("000001", "DHL Express");
    test::TestUser bob(firm, "BOB");
    RecordEditor colleague(bob.ctx, test::Transporters::fieldMode());
    colleague.showLast();
    ASSERT_TRUE(colleague.nvEdit());
    // The counter stands at 1, so F5 proposes 2 and typing 1 asks for the existing record, which
    // is being edited elsewhere.
    RegisterKey(ctx, "TRA", 1);

    ui.open("transp");
    ui.type("<F5>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    ui.type("1<Enter>");
    EXPECT_EQ(ui.answer(), "Record wordt gewijzigd door een andere gebruiker !");
    EXPECT_EQ(status(), RecordStatus::KeyEntry);
    EXPECT_EQ(ui.focused(), "tr_cod");
}

TEST_F(DataFormTest, AModalCreationAnswersWithItsKeyOrWithNothingWhenUndone)
{
    ui.openModal("transprec");
    // Opened modally, the form starts a new record by itself, without F5.
    EXPECT_EQ(status(), RecordStatus::KeyEntry);
    ui.type("<Enter>Bpost<PgDown>");
    EXPECT_EQ(ui.result().text(), "000001");

    ui.openModal("transprec");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    ui.type("<Esc>");
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(ui.result().text(), "");
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(DataFormTest, AReferenceKeyPadsChecksAndDescribesItsCode)
{
    add("000012", "DHL Express");
    ui.open("zending");
    // 7 is padded to 000007, which does not exist; 12 becomes 000012, which does.
    ui.type("7<Enter>");
    EXPECT_EQ(ui.answer(), "Ongeldige invoer !");
    EXPECT_EQ(ui.focused(), "tr_cod");
    ui.type("12<Enter>");
    EXPECT_EQ(ui.form<test::Shipment>().m_transporter, "000012");
    EXPECT_EQ(ui.text("tr_naam"), "DHL EXPRESS");
    EXPECT_EQ(ui.focused(), "opmerking");
    ui.screenshot("shipment-with-transporter");
    ui.control("tr_cod").setFocus();
    // A reference may be left out: an emptied code passes the check and clears its description.
    ui.type("<Del><Enter>");
    EXPECT_EQ(ui.form<test::Shipment>().m_transporter, "");
    EXPECT_EQ(ui.text("tr_naam"), "");
}

TEST_F(DataFormTest, RightsComeBeforeTheLookupAndLimitWhatTheUserMayDo)
{
    using namespace usergrp;
    add("000001", "DHL Express");
    ctx.appl.permissions = true;
    ctx.appl.kiv = false;
    ctx.appl.usergrp = "BALIE";
    // With the automatic lookup on, a rights check that came later would already have shown
    // records. The first opening must therefore end in the message and no lookup.
    ctx.sysvar.dataform_autosearch = true;
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "BALIE"));
    ui.open("transp");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(ui.activeName(), "");

    ctx.db.remove(usergrp::table, ug_code == "BALIE");
    ctx.db.insert(db::Row(usergrp::table).set(ug_code, "BALIE").set(ug_defopen, true));
    ui.open("transp");
    EXPECT_EQ(ui.activeName(), "sertransp");
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "transp");
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    // The commands are called directly, not through menu or toolbar, so the refusal has to come
    // from the commands themselves.
    for (const auto operation : {&KivDataForm::nvNew, &KivDataForm::nvEdit, &KivDataForm::nvDelete}) {
        ui.run([&] { (form().*operation)(); });
        EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
        EXPECT_EQ(status(), RecordStatus::Browse);
    }
    EXPECT_EQ(nameOf("000001"), "DHL Express");
}

TEST_F(DataFormTest, TheActiesMenuOffersWhatTheStatusAllows)
{
    add("000001", "DHL Express");
    ui.open("transprec");
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::ElementsAre("Wijzigen", "Toevoegen", "Schrappen", "Opzoeken", "Afsluiten"));
    ui.choose("Wijzigen");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::ElementsAre("Bewaren"));
    ui.choose("Bewaren");
    EXPECT_EQ(status(), RecordStatus::Browse);

    ui.run([&] { form().nvSearch(); });
    ui.click("acties");
    EXPECT_THAT(ui.menu(), testing::ElementsAre("Bewaren", "Opzoeken"));
    // The open menu takes the first Esc; the second one leaves the search, and no filter may stay
    // behind.
    ui.press("Esc");
    ui.type("<Esc>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_FALSE(form().setfilter());

    // In field mode Esc leaves an edit alone, and End closes the form while browsing.
    ui.open("transp");
    ui.type("<F6><Esc>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.type("<PgDown><End>");
    EXPECT_EQ(ui.activeName(), "transprec");
}

TEST_F(DataFormTest, ACreationIsPrintedAsTheOptionsSay)
{
    // Collects the arguments of every print form opened, so an empty list means that nothing was
    // to be printed.
    std::vector<QList<Value>> printed;
    ui.forms().addWithArguments("prttransp", [&](Context& user, const FormArguments& arguments) {
        printed.push_back(arguments.values);
        return std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
    });
    const DataFormPrint offered{.afdform = "prttransp", .printdoc = true, .autoprint = true};
    DataFormPrint asking = offered;
    asking.showprintformautoprint = false;
    DataFormPrint proposingYes = offered;
    // Without this option Enter at the question means no; with it the proposed answer is yes.
    proposingYes.eersteknop = ProposedAnswer::Yes;
    DataFormPrint atOnce = offered;
    atOnce.afdcrea = true;
    // What the user does at the question: Enter takes the answer proposed.
    const auto cases = {std::tuple{offered, "", QList<Value>{"000001"}},
                        {asking, "<Enter>", QList<Value>()},
                        {asking, "Ja", QList<Value>{"000003", true}},
                        {proposingYes, "<Enter>", QList<Value>{"000004", true}},
                        {atOnce, "", QList<Value>{"000005", true}}};
    // Each pass stores one transporter, printed or not, so the keys run from 000001 to 000005 and
    // the second pass uses up 000002 unseen. The order of the cases is part of the expectations.
    for (const auto& [print, answer, expected] : cases) {
        SCOPED_TRACE(answer);
        DataFormOptions options = test::Transporters::fieldMode();
        options.print = print;
        ui.forms().add<test::Transporters>("transpprint", options);
        ui.open("transpprint");
        printed.clear();
        ui.type("<F5><Enter>DHL<PgDown>");
        // A case in angle brackets is a key to type, other text the caption of the button to
        // press, and an empty one means that no question comes.
        if (QString(answer).startsWith('<'))
            ui.type(answer);
        else if (!QString(answer).isEmpty())
            ui.answer(answer);
        EXPECT_EQ(ui.box(), "");
        EXPECT_EQ(printed, expected.isEmpty() ? std::vector<QList<Value>>() : std::vector{expected});
        if (ui.activeName() == "prttransp")
            ui.run([this] { ui.form().release(); });
        ui.run([this] { ui.form().release(); });
    }
}

/// A counter where the customer may also come from an identity card.
class Counter : public KivForm {
public:
    explicit Counter(Context& ctx) : KivForm(ctx, {.caption = "Toonbank"})
    {
        // The input is not named here: the test finds it as kl_cod, after the field it is modelled
        // on. With eid it accepts the data of an identity card.
        KeyInput& customer = keyInput(*this, Binding(m_customer).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .dataform = "klanten",
                                       .bestandscode = "KLT",
                                       .nulllead = true,
                                       .eid = true});
        setContent(Fields{{"Klant", customer}, {"Opmerking", text(m_remark)}});
    }

    QString m_customer;
    QString m_remark;
};

TEST_F(DataFormTest, AnIdentityCardMakesACustomerOnlyForWhoMayAddOne)
{
    ui.forms().add<Counter>("toonbank");
    const CardHolder holder{"85073003328", "Maes", "Jan", "Kerkstraat 1", "9000", "Gent"};
    const qint64 customers = ctx.db.count(db::Query(klpx::table));
    ui.open("toonbank");
    const auto readCard = [&] { ui.run([&] { ui.control<KeyInput>("kl_cod").VerwerkID(holder); }); };

    // This setting alone forbids making customers, before permissions are switched on.
    ctx.sysvar.facturatie_net = true;
    readCard();
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    ctx.sysvar.facturatie_net = false;

    ctx.appl.permissions = true;
    ctx.appl.kiv = false;
    ctx.appl.usergrp = "BALIE";
    // The group may open forms but not add records, so the unknown card is refused for another
    // reason than before.
    ctx.db.insert(db::Row(usergrp::table).set(usergrp::ug_code, "BALIE").set(usergrp::ug_defopen, true));
    readCard();
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(ctx.db.count(db::Query(klpx::table)), customers);

    // A card that is known already only enters its customer.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000007").set(klpx::kl_rvc8, "85073003328"));
    readCard();
    EXPECT_EQ(ui.form<Counter>().m_customer, "000007");
    EXPECT_EQ(ctx.db.count(db::Query(klpx::table)), customers + 1);

    // A card without a national number finds nobody, not even a customer stored without one, and makes nobody.
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000008"));
    // The blank national number must not match 000008, whose number is empty too, and the customer
    // entered before stays.
    ui.run([&] { ui.control<KeyInput>("kl_cod").VerwerkID({" ", "Peeters", "An", "Markt 2", "2000", "Antwerpen"}); });
    EXPECT_EQ(ui.answer(), "Probeer opnieuw");
    EXPECT_EQ(ui.form<Counter>().m_customer, "000007");
    EXPECT_EQ(ctx.db.count(db::Query(klpx::table)), customers + 2);
}

TEST_F(DataFormTest, TheToolbarMovesThroughTheRecordsAndDeletesTheOneShown)
{
    add("000001", "DHL Express");
    add("000002", "Bpost");
    add("000003", "DPD");
    KivNavBar bar(ui.context());
    ui.open("transp");
    EXPECT_EQ(ui.text("tr_cod"), "000003");
    // The form opens on the last record, so there is nothing to go on to; the first record has no
    // previous one either.
    EXPECT_FALSE(bar.allows(RecordCommand::Next));
    ui.type("<Ctrl+Home>");
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    EXPECT_FALSE(bar.allows(RecordCommand::Previous));
    ui.run([&] { bar.run(RecordCommand::Next); });
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    EXPECT_TRUE(bar.allows(RecordCommand::First) && bar.allows(RecordCommand::Last));

    ui.run([&] { bar.run(RecordCommand::Delete); });
    EXPECT_EQ(ui.answer("Nee"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(nameOf("000002"), "Bpost");
    ui.run([&] { bar.run(RecordCommand::Delete); });
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    EXPECT_EQ(nameOf("000002"), "");
    EXPECT_EQ(ui.text("tr_cod"), "000003");
    ui.run([&] { bar.run(RecordCommand::Exit); });
    EXPECT_EQ(ui.activeName(), "");
}

TEST_F(DataFormTest, AFormWithALettersFormCollectsEventsAndOpensItOnItsKey)
{
    add("000001", "DHL Express");
    DataFormOptions options = test::Transporters::fieldMode();
    options.print.wordautoform = "brieven";
    ui.forms().add<test::Transporters>("transpbrief", options);
    QString opened;
    ui.forms().addWithArguments("brieven", [&](Context& user, const FormArguments& arguments) {
        opened = arguments.text(1);
        return std::make_unique<KivForm>(user, FormOptions{.caption = "Brieven"});
    });
    ui.open("transp");
    // Events exists only on a form with a letters form; the other one has a null pointer there, so
    // it is checked before use.
    EXPECT_EQ(form().Events, nullptr);
    ui.open("transpbrief");
    ASSERT_NE(form().Events, nullptr);
    EXPECT_EQ(form().Events->size(), 0);
    ui.run([&] { form().goTo("000001"); });
    ui.click("acties");
    ui.choose("Word Automatisatie");
    EXPECT_EQ(ui.activeName(), "brieven");
    EXPECT_EQ(opened, "000001");
}

TEST_F(DataFormTest, TheMailPictureTellsNewMailApartUntilItIsRead)
{
    Context& context = ui.context();
    context.appl.messageserver = true;
    context.sysvar._messagetype = 1;
    KivNavBar bar(context);
    // Icons do not compare by their looks, so they are drawn at 22 pixels and compared as images.
    const auto picture = [&bar] { return bar.picEmail()->icon().pixmap(22).toImage(); };
    // Has to be taken before newmail is set, as the picture to return to.
    const QImage read = picture();
    context.appl.newmail = true;
    bar.Refresh();
    EXPECT_NE(picture(), read) << "new mail must show";
    context.appl.newmail = false;
    bar.Refresh();
    EXPECT_EQ(picture(), read);
}

TEST_F(DataFormTest, TheSecondToolbarTellsNewMailWithoutTheMessageServer)
{
    Context& context = ui.context();
    context.appl.messageserver = false;
    KivToolbar2 second(context);
    EXPECT_EQ(second.windowTitle(), "Toolbar1");
    EXPECT_EQ(second.actions().size(), 1) << "it holds the mail picture only";
    const auto picture = [&second] { return second.picEmail()->icon().pixmap(22).toImage(); };
    const QImage read = picture();
    context.appl.newmail = true;
    second.Refresh();
    EXPECT_NE(picture(), read);
    KivNavBar bar(context);
    EXPECT_FALSE(bar.picEmail()->isVisible()) << "the navigation toolbar asks for the message server";
}

TEST_F(DataFormTest, TheKeysOfTheMainMenuWorkTheRecordsWhereTheirBarsWould)
{
    add("000001", "DHL Express");
    add("000002", "Bpost");
    add("000003", "DPD");
    ui.open("transp");
    // The list is walked in order, each key starting where the last one left off. The repeated
    // Ctrl+Left at the first record and Ctrl+Right at the last stay where they are.
    for (const auto& [key, shown] : {std::pair{"Ctrl+Left", "000002"},
                                     {"Ctrl+Left", "000001"},
                                     {"Ctrl+Left", "000001"},
                                     {"Ctrl+End", "000003"},
                                     {"Ctrl+Right", "000003"}}) {
        ui.press(key);
        EXPECT_EQ(ui.text("tr_cod"), shown) << key;
    }
    ui.type("<F6><Home><Ctrl+Right>");
    EXPECT_EQ(ui.text("tr_cod"), "000003") << "in an edit the arrows stay the box's";
    // PgDown ends the edit, F5 starts a new record and F8 undoes it, which asks first as the
    // toolbar does.
    ui.type("<PgDown><F5><F8>");
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(status(), RecordStatus::Browse);

    ui.press("F7");
    EXPECT_EQ(ui.answer("Ja"), "Wilt u zeker dit record schrappen");
    // The record shown again after the undo was 000003, so that is the one F7 deletes.
    EXPECT_EQ(nameOf("000003"), "");
    ui.press("Ctrl+Backspace");
    EXPECT_EQ(ui.activeName(), "");
}

} // namespace
} // namespace orbelin
