#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/menu_forms.h"
#include "core/appl.h"
#include "platform/db/database.h"
#include "schema/permis.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"
#include "ui/controls.h"
#include "ui/key_names.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace orbelin::test {
namespace {

class MainMenuTest : public FirmTest {
protected:
    MainMenuTest()
    {
        ctx.appl.user = "ANN";
        for (const char* name : {"klanten", "factuur", "command", "conprz", "usrgrp"})
            ui.forms().add(name, [](Context& user) {
                auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
                form->setContent(Fields{{"Naam", form->label("")}});
                return form;
            });
        ui.run([this] { window().showMainMenu(); });
    }

    MainWindow& window() { return dynamic_cast<MainWindow&>(ui.host()); }
    bool available(const QString& path)
    {
        window().reviewMenu();
        QAction* entry = window().menuEntry(path);
        if (!entry)
            throw std::runtime_error(("no entry " + path).toStdString());
        return entry->isEnabled();
    }
    void close(const QString& form)
    {
        ui.run([this, form] { ui.forms().find(form)->nvExit(); });
    }

    FormDriver ui{ctx, [this](FormRegistry& forms) {
                      ctx.forms = &forms;
                      return std::make_unique<MainWindow>(ctx, forms);
                  }};
};

TEST_F(MainMenuTest, TheTenPadsInTheirOrder)
{
    QStringList pads;
    for (QAction* pad : window().menuBar()->actions())
        pads << pad->text();
    EXPECT_EQ(pads, QStringList({"&Systeem", "&Beheer", "&KlantenAdmin", "&LeveranciersAdmin", "&Bobijn", "&Voorraad",
                                 "B&estand", "De&tail", "&Statistiek", "&Projecten"}));
    EXPECT_TRUE(formsOfMainMenu().contains("prtvervbvw"));
    EXPECT_EQ(window().menuEntry("Beheer/Klanten")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
    EXPECT_EQ(window().menuEntry("Beheer/Gebruikers")->statusTip(), "Beheer van de gebruikers");
}

TEST_F(MainMenuTest, EveryKeyIsNamedInDutch)
{
    for (const auto& [keys, name] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), "Ctrl+Pagina omhoog"},
                                     {QKeySequence(Qt::CTRL | Qt::Key_Delete), "Ctrl+Verwijderen"},
                                     {QKeySequence(Qt::CTRL | Qt::Key_Left), "Ctrl+Pijl links"},
                                     {QKeySequence(Qt::CTRL | Qt::Key_End), "Ctrl+Einde"},
                                     {QKeySequence(Qt::ALT | Qt::Key_F4), "Alt+F4"},
                                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), "Ctrl+Shift+Tab"},
                                     {QKeySequence(Qt::Key_F12), "F12"}})
        EXPECT_EQ(dutchKeyName(keys), name);
    // The menu shows those names, also for the keys that the toolkit itself would name in English.
    QStringList shown;
    for (const QMenu* popup : window().findChildren<QMenu*>())
        for (const QAction* entry : popup->actions())
            if (entry->text().contains('\t'))
                shown << entry->text().section('\t', 1);
    EXPECT_TRUE(shown.contains("Ctrl+Pagina omhoog")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("Ctrl+F6"));
    for (const QString& name : shown)
        for (const char* english : {"PgUp", "PgDown", "Del", "Left", "Right", "Home", "End", "Ins"})
            EXPECT_FALSE(name.split('+').contains(english)) << name.toStdString();
}

TEST_F(MainMenuTest, EveryBarHasAnAccessLetterAndThoseGivenStay)
{
    const auto letterOf = [](const QString& caption) {
        const qsizetype at = caption.indexOf('&');
        return at < 0 ? QChar() : caption.at(at + 1).toUpper();
    };
    for (const MenuPad& pad : mainMenu()) {
        const QStringList captions = withAccessLetters(pad.popup);
        ASSERT_EQ(captions.size(), qsizetype(pad.popup.bars.size()));
        QList<QChar> added;
        QList<QChar> given;
        QStringList unlettered;
        for (qsizetype index = 0; index < captions.size(); ++index) {
            const QString& own = pad.popup.bars[index].caption;
            if (own.isEmpty())
                continue;
            EXPECT_EQ(QString(captions[index]).remove('&'), QString(own).remove('&'));
            if (own.contains('&')) {
                EXPECT_EQ(captions[index], own) << "the letter given stays";
                given << letterOf(own);
            } else if (!letterOf(captions[index]).isNull()) {
                added << letterOf(captions[index]);
            } else {
                unlettered << own;
            }
        }
        // A bar stays without a letter only when each of its letters is another bar's.
        for (const QString& own : unlettered) {
            for (const QChar letter : own.toUpper())
                EXPECT_TRUE(!letter.isLetterOrNumber() || added.contains(letter) || given.contains(letter))
                    << own.toStdString();
        }
        for (const QChar letter : added) {
            EXPECT_EQ(added.count(letter), 1) << pad.popup.name.toStdString() << " " << QString(letter).toStdString();
            EXPECT_FALSE(given.contains(letter)) << pad.popup.name.toStdString();
        }
    }
    EXPECT_EQ(window().menuEntry("KlantenAdmin/Creditnotas")->text(), "Cr&editnotas");
}

TEST_F(MainMenuTest, ALetterThatOneAvailableBarHasChoosesIt)
{
    // "Leverbare backorders" shares its L with "Leveringsbon", but its list is not in this program.
    ui.forms().add("levbon", [](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        form->setContent(Fields{{"Naam", form->label("")}});
        return form;
    });
    auto* popup = window().findChild<QMenu*>("klantenadm");
    ASSERT_NE(popup, nullptr);
    ui.run([popup] {
        popup->popup(QPoint(10, 10));
        QTest::keyClick(popup, Qt::Key_L);
    });
    EXPECT_EQ(ui.activeName(), "levbon");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MainMenuTest, TheAccessKeysOfTheActiveWindowWinOverThoseOfTheMenuBar)
{
    // Each letter but the caption's is also one of a pad of the menu bar.
    QStringList pressed;
    bool ticked = false;
    QString name;
    ui.forms().add("prijsupd", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        KivForm& f = *form;
        f.setContent(Column{
            Fields{{"&Naam", f.text(name)}}, f.check("&Voorraad", ticked),
            f.pages({f.page("Algemeen", f.label("-")), f.page("&Projecten", f.label("-"))}),
            Row{f.button("&Bestelling", [&] { pressed << "bestelling"; }),
                f.button("&Leveranciers", [&] { pressed << "leveranciers"; }).editOnlyIf([] { return false; })}});
        return form;
    });
    ui.open("prijsupd");
    const auto popupShown = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };

    ui.press("Alt+B");
    EXPECT_EQ(pressed, QStringList{"bestelling"}) << "not the pad \"Beheer\"";
    EXPECT_EQ(popupShown(), nullptr);
    ui.press("Alt+B");
    ASSERT_NE(popupShown(), nullptr) << "a second press in a row goes on to the menu bar";
    EXPECT_EQ(popupShown()->title().remove('&'), "Beheer");
    ui.press("Esc");
    ui.press("Esc");
    ui.press("Alt+B");
    EXPECT_EQ(pressed, QStringList({"bestelling", "bestelling"})) << "and the next starts in the window again";
    EXPECT_EQ(popupShown(), nullptr);

    ui.press("Alt+V");
    EXPECT_TRUE(ticked) << "a check box keeps its letter from the pad \"Voorraad\"";
    ui.press("Alt+P");
    EXPECT_EQ(ui.text("pages"), "&Projecten") << "and a page tab from \"Projecten\"";
    EXPECT_EQ(popupShown(), nullptr);
    ui.press("Alt+N");
    EXPECT_EQ(ui.focused(), "naam");

    // A letter that the window does not use, or only on a dimmed button, still opens its pad.
    for (const auto& [key, pad] :
         {std::pair{"Alt+K", "KlantenAdmin"}, {"Alt+L", "LeveranciersAdmin"}, {"Alt+T", "Detail"}}) {
        ui.press(key);
        QMenu* popup = popupShown();
        ASSERT_NE(popup, nullptr) << key;
        EXPECT_EQ(popup->title().remove('&'), pad);
        ui.press("Esc");
        ui.press("Esc");
    }
    EXPECT_EQ(pressed.size(), 2);
    EXPECT_EQ(ui.activeName(), "prijsupd");
}

TEST_F(MainMenuTest, ASessionKeyGoesBeforeThePadsAndTheFormsOwnUseOfIt)
{
    int started = 0;
    QString tab;
    ui.forms().add("prijsupd", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        KivForm& f = *form;
        f.setContent(f.pages({f.page("Algemeen", f.label("-")), f.page("&Projecten", f.label("-"))}));
        return form;
    });
    const auto popupShown = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    ui.run([&] { window().bindSessionKey(Qt::ALT | Qt::Key_P, [&] { ++started; }); });

    ui.press("Alt+P");
    EXPECT_EQ(started, 1) << "not the pad \"Projecten\"";
    EXPECT_EQ(popupShown(), nullptr);
    ui.open("prijsupd");
    ui.press("Alt+P");
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ui.text("pages"), "Algemeen") << "nor the form's page";
    ui.press("Alt+K");
    ASSERT_NE(popupShown(), nullptr) << "another key stays the menu's";
    ui.press("Esc");
    ui.press("Esc");
    EXPECT_EQ(started, 2);

    // A modal form has a window of its own, and the key is the session's there too.
    ui.forms().add("keuze", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Keuze", .modal = true});
        KivForm& f = *form;
        f.setContent(f.pages({f.page("Algemeen", f.label("-")), f.page("&Projecten", f.label("-"))}));
        return form;
    });
    ui.openModal("keuze");
    ASSERT_EQ(ui.activeName(), "keuze");
    ASSERT_NE(ui.form().window(), &window());
    ui.press("Alt+P");
    EXPECT_EQ(started, 3);
    EXPECT_EQ(ui.text("pages"), "Algemeen");
    ui.form().release();
}

TEST_F(MainMenuTest, ALetterThatChoicesOfTheWindowShareGoesFromOneToTheNextAndThenToTheMenuBar)
{
    QStringList pressed;
    QString code;
    QString name;
    ui.forms().add("prijsupd", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        KivForm& f = *form;
        f.setContent(Column{Fields{{"&Artikelcode", f.text(code)}, {"&Naam", f.text(name)}},
                            f.pages({f.page("&Klant", f.label("-")), f.page("Kontakt", f.label("-"))}),
                            Row{f.button("&Afboeken", [&] { pressed << "afboeken"; }).named("afboeken"),
                                f.button("&Klaar", [&] { pressed << "klaar"; }).named("klaar")}});
        return form;
    });
    ui.open("prijsupd");
    ui.press("Alt+N");
    const auto popupShown = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    for (const char* reached : {"artikelcode", "afboeken", "artikelcode"}) {
        ui.press("Alt+A");
        EXPECT_EQ(ui.focused(), reached);
    }
    EXPECT_TRUE(pressed.isEmpty()) << "a shared letter only takes the focus; Enter presses";
    ui.type("<Alt+A><Enter>");
    EXPECT_EQ(pressed, QStringList{"afboeken"});

    // The page tab and the button share the K with the pad "KlantenAdmin", which comes after them. A keyboard sends
    // Alt by itself before each letter.
    const auto altWith = [this](const char* letter) {
        ui.run([] { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier); });
        ui.press(QString("Alt+") + letter);
    };
    ui.press("Alt+N");
    altWith("K");
    EXPECT_EQ(ui.text("pages"), "&Klant");
    altWith("K");
    EXPECT_EQ(ui.focused(), "klaar");
    altWith("K");
    ASSERT_NE(popupShown(), nullptr);
    EXPECT_EQ(popupShown()->title().remove('&'), "KlantenAdmin");
    ui.press("Esc");
    ui.press("Esc");
    EXPECT_EQ(ui.activeName(), "prijsupd");
}

TEST_F(MainMenuTest, AnAltKeyThatNothingHasChangesNoData)
{
    QString name = "ELEKTRO";
    ui.forms().add("prijsupd", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        form->setContent(Fields{{"&Naam", form->text(name).named("naam")}});
        return form;
    });
    ui.open("prijsupd");
    ui.press("Alt+N");
    ui.type("<End>");
    // No choice of the window and no pad of the menu has these.
    for (const char* key : {"Alt+Q", "Alt+J", "Alt+X", "Alt+Shift+R", "Alt+5", "Alt+Space"}) {
        ui.press(key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key;
        EXPECT_EQ(ui.text("naam"), "ELEKTRO") << key;
    }
    ui.type("S<Tab>");
    EXPECT_EQ(name, "ELEKTROS") << "the box takes a plain letter still";
}

TEST_F(MainMenuTest, EscapeOnAPadGivesTheKeysBackToTheFieldThatHadThem)
{
    QString supplier;
    QString name;
    ui.forms().add("prijsupd", [&](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Proef"});
        KivForm& f = *form;
        f.setContent(
            Fields{{"&Leverancier", f.text(supplier).named("leverancier")}, {"&Naam", f.text(name).named("naam")}});
        return form;
    });
    ui.open("prijsupd");
    ui.press("Alt+N");
    ui.press("Alt+V");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    ui.press("Esc");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window().menuBar()->activeAction(), nullptr) << "no pad stays lit";
    EXPECT_FALSE(window().menuBar()->hasFocus());
    EXPECT_EQ(ui.focused(), "naam");
    ui.type("DE SMET<Tab>");
    EXPECT_EQ(name, "DE SMET");
    ui.press("Alt+L");
    EXPECT_EQ(ui.focused(), "leverancier") << "not the pad \"LeveranciersAdmin\"";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MainMenuTest, PadsThatShareALetterStartAgainAtTheFirstOnceTheMenuWasLeft)
{
    ui.forms().add("systeem", [](Context& user) {
        auto form = std::make_unique<KivForm>(user, FormOptions{.caption = "Instellingen"});
        form->setContent(Fields{{"Naam", form->label("")}});
        return form;
    });
    const auto padShown = [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return popup ? popup->title().remove('&') : QString();
    };
    for (int round = 0; round < 3; ++round) {
        ui.press("Alt+S");
        EXPECT_EQ(padShown(), "Systeem") << round;
        ui.press("I");
        EXPECT_EQ(ui.activeName(), "systeem") << round;
        close("systeem");
    }
    // While the menu is open, the letter goes on to the next pad, and back; also as a keyboard sends it, with Alt by
    // itself first, on which the open popup closes.
    for (const bool altFirst : {false, true}) {
        SCOPED_TRACE(altFirst);
        const auto altWith = [&](const char* letter) {
            if (altFirst)
                ui.run([] {
                    QWidget* target = QApplication::activePopupWidget();
                    QTest::keyPress(target ? target : QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
                });
            ui.press(QString("Alt+") + letter);
        };
        altWith("S");
        altWith("S");
        EXPECT_EQ(padShown(), "Statistiek");
        altWith("S");
        EXPECT_EQ(padShown(), "Systeem");
        ui.press("Esc");
        altWith("B");
        altWith("B");
        EXPECT_EQ(padShown(), "Bobijn");
        ui.press("Esc");
        altWith("B");
        EXPECT_EQ(padShown(), "Beheer");
        ui.press("Esc");
    }
}

TEST_F(MainMenuTest, TheLastKeyIsALetterOnlyWithoutCtrlOrAlt)
{
    // The quick menu opens its editor for all users after the letter A, so Ctrl+A in a box must not count as one.
    ui.open("klanten");
    for (const auto& [key, expected] : {std::pair{"a", int(Qt::Key_A)},
                                        {"Shift+A", int(Qt::Key_A)},
                                        {"Ctrl+A", 0},
                                        {"Alt+A", 0},
                                        {"Space", int(Qt::Key_Space)}}) {
        ui.press(key);
        EXPECT_EQ(window().lastKey(), expected) << key;
    }
}

TEST_F(MainMenuTest, AFormThatIsOpenOrMissingIsDimmed)
{
    EXPECT_FALSE(available("Beheer/Leveranciers")) << "its form is not in this program";
    EXPECT_TRUE(available("Beheer/Klanten"));
    ui.open("klanten");
    EXPECT_FALSE(available("Beheer/Klanten"));
    close("klanten");
    EXPECT_TRUE(available("Beheer/Klanten"));

    EXPECT_TRUE(available("KlantenAdmin/Creditnotas"));
    ui.run([this] { window().menuEntry("KlantenAdmin/Factuur")->trigger(); });
    EXPECT_EQ(ui.activeName(), "factuur");
    EXPECT_FALSE(available("KlantenAdmin/Creditnotas")) << "both open the invoice form";
    EXPECT_FALSE(available("KlantenAdmin/Factuur"));
}

TEST_F(MainMenuTest, ModuleRightsDimTheirBars)
{
    ui.open("conprz");
    EXPECT_TRUE(available("KlantenAdmin/Consultatie prijzen")) << "brought forward, never dimmed for being open";
    EXPECT_TRUE(available("Systeem/Commando")) << "no row grants the module";

    using namespace permis;
    ctx.db.insert(db::Row(table).set(per_code, "COMMAND").set(per_user, "ANN").set(per_actief, false));
    EXPECT_FALSE(available("Systeem/Commando"));
    ctx.appl.kiv = true;
    EXPECT_TRUE(available("Systeem/Commando")) << "support mode has every module";
}

TEST_F(MainMenuTest, RecordAndLineBarsFollowTheActiveForm)
{
    EXPECT_FALSE(available("Bestand/Zoek Record"));
    EXPECT_FALSE(available("Bestand/Filter + Zoek"));
    EXPECT_FALSE(available("Bestand/Nieuw Record"));
    EXPECT_FALSE(available("Detail/Nieuwe detaillijn"));
    EXPECT_TRUE(available("Detail/Opnieuw ingeven"));
    EXPECT_TRUE(window().menuEntry("Bestand/Eerste Record")->text().endsWith("\tCtrl+Begin"));
    EXPECT_TRUE(window().menuEntry("Bestand/Eerste Record")->shortcut().isEmpty()) << "the data form takes the key";
}

} // namespace
} // namespace orbelin::test
