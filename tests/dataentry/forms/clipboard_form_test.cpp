/*
 * Tries the copying, pasting and bulk updating of selected lines through a form that shows a
 * customer with delivery addresses. The buttons call the grid's engine, which puts selected lines
 * under a name in the clipboard of ctx.appl, reads them back under another customer, or opens a
 * second form that hands new values to the selection. The lines are kept offline, so a test types
 * <PgDown> to save before it compares the stored rows.
 */
#include "core/appl.h"
#include "sample_forms.h"
#include "ui/clipboard_paste.h"
#include "ui/grid/grid.h"

namespace orbelin {
namespace {

using namespace f_kapx;

/// The customers with delivery addresses that can be selected, copied into the clipboard and pasted.
class CopiedAddresses : public KivDataForm {
public:
    explicit CopiedAddresses(Context& ctx)
        : KivDataForm(ctx, {.caption = "Klanten"},
                      {.table = klpx::table, .formfield = EditMode::Record, .keys = {.nulllead = true}})
    {
        // The grid is linked to its master by a function, not a value, so that after goTo it reads
        // the code of the customer then shown.
        m_addresses =
            &make<KivDataDetail>(LineSettings{.basefile = table,
                                              .hoofd = {ka_ref},
                                              .masterfield = [this] { return db::Key{record()[klpx::kl_cod]}; },
                                              .detail = &ka_cod,
                                              .storage = LineStorage::Offline},
                                 GridColumns{{"Code", ka_cod}, {"Naam", ka_nam}});
        m_addresses->multiSelect().besideButtons(
            Row{button("Kopieer", [this] { addresses().copyclipboard("ADRES"); }).named("kopieer"),
                button("Plak", [this] { addresses().pasteclipboard("ADRES"); }).named("plak"),
                button("Wijzig", [this] { addresses().updateline(); }).named("wijzig")});
        // updateline opens the form registered under this name, so the fixture has to add NewTown
        // as adresgemeente.
        addresses().settings.updatescreen = "adresgemeente";
        setContent(Column{Fields{{"Klant", masterKey()}}, Row{*m_addresses, Fields{{"Naam", text(ka_nam)}}}});
    }

    KivPageControl& addresses() const { return m_addresses->engine(); }

private:
    KivDataDetail* m_addresses;
};

/// The bulk update of the addresses: they all move to one town.
class NewTown : public KivForm {
public:
    explicit NewTown(Context& ctx) : KivForm(ctx, {.caption = "Gemeente", .modal = true})
    {
        // Ok hands back a list of fields with their values instead of a key; m_town is read when
        // the button is pressed, so it holds what was typed.
        setContent(Column{Fields{{"Gemeente", text(m_town).named("gemeente")}}, okCancel([this] {
                              accept({}, LineUpdate{{{&ka_gem, Value(m_town)}}});
                          })});
    }

private:
    QString m_town;
};

class ClipboardForm : public test::FormTest {
protected:
    ClipboardForm()
    {
        for (const char* code : {"000001", "000002"})
            ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_nam, "Klant"));
        for (const auto& [customer, code, name] : {std::tuple{"000001", "000020", "Magazijn"},
                                                   {"000001", "000040", "Winkel"},
                                                   {"000001", "000060", "Depot"},
                                                   {"000002", "000060", "Werf"}})
            ctx.db.insert(db::Row(table).set(ka_ref, customer).set(ka_cod, code).set(ka_nam, name));
        ui.forms().add<CopiedAddresses>("adressen");
        ui.forms().add<NewTown>("adresgemeente");
        ui.open("adressen");
    }

    KivPageControl& lines() { return ui.form<CopiedAddresses>().addresses(); }
    void show(const QString& customer)
    {
        ui.run([&] { ui.form<KivDataForm>().goTo(customer); });
    }
    // Gives the stored lines as code=name in the order of the codes, with /town only where one is
    // filled in, for example 000020=Magazijn/Gent.
    QString stored(const QString& customer)
    {
        QStringList texts;
        for (const db::Row& row : ctx.db.rows(db::Query(tag::klant, {customer}).orderBy({ka_cod})))
            texts.append(row[ka_cod] + "=" + row[ka_nam] + (row[ka_gem].isEmpty() ? "" : "/" + row[ka_gem]));
        return texts.join(' ');
    }
};

TEST_F(ClipboardForm, SelectedLinesGoUnderANameAndArePastedIntoAnotherMaster)
{
    show("000001");
    ui.type("<F6>");
    // The paste of a type that the clipboard lacks says so and opens no picker.
    ui.click("plak");
    EXPECT_EQ(ui.answer(), "Geen overeenkomstige items gevonden in het clipboard");

    // A double click on a line marks it, and another takes the mark away.
    ui.doubleClick("BrowseList", {20, 30});
    EXPECT_EQ(lines().selectedCount(), 1);
    ui.doubleClick("BrowseList", {20, 30});
    EXPECT_EQ(lines().selectedCount(), 0);
    for (int index = 0; index < 3; ++index)
        lines().select(index);
    ui.run([&] { ui.control<KivBrowseList>("BrowseList").refreshgrid(); });
    ui.screenshot("marked_lines");

    ui.click("kopieer");
    EXPECT_EQ(ui.text("lblInput"), "Naam voor het clipboard item");
    ui.type("<Esc>");
    EXPECT_EQ(ctx.appl.clipboard.count(), 0);
    // Leaving the question for a name stores nothing and keeps the selection, so the next click
    // copies the same three lines.
    EXPECT_EQ(lines().selectedCount(), 3);

    ui.click("kopieer");
    // The name is cut to 50 characters, as the picker shows below.
    ui.type(QString(60, 'a') + "<Enter>");
    ui.click("kopieer");
    ui.type("leeg<Enter>");
    ASSERT_EQ(ctx.appl.clipboard.count(), 2);
    EXPECT_EQ(ctx.appl.clipboard.item(1).members().size(), 3u);

    show("000002");
    ui.type("<F6>");
    ui.click("plak");
    EXPECT_EQ(ui.activeName(), "kivclipboardpaste");
    EXPECT_EQ(ui.form().windowTitle(), "Clipboard");
    EXPECT_EQ(ui.control<KivBrowseList>("data").texts(0), QStringList({QString(50, 'a'), "leeg"}));
    ui.screenshot("clipboard_picker");
    ui.type("<Esc>");
    EXPECT_EQ(lines().count(), 1);

    ui.click("plak");
    ui.click("ok");
    ui.type("<PgDown>");
    // The copied codes are not kept: after the last code, 000060, new ones follow in steps of 20,
    // giving 80, 100 and 120.
    EXPECT_EQ(stored("000002"), "000060=Werf 000080=Magazijn 000100=Winkel 000120=Depot");
    EXPECT_EQ(stored("000001"), "000020=Magazijn 000040=Winkel 000060=Depot");
}

TEST_F(ClipboardForm, TheUpdateFormGivesTheSelectedLinesTheirNewValues)
{
    show("000001");
    ui.type("<F6>");
    lines().select(0);
    lines().select(2);
    ui.click("wijzig");
    EXPECT_EQ(ui.activeName(), "adresgemeente");
    // Esc must leave the selection as it was, since the second click works on the same lines
    // without selecting again.
    ui.type("<Esc>");
    ui.click("wijzig");
    ui.fill("gemeente", "Gent");
    ui.click("ok");
    // The update clears the selection, but the new town is stored only by the save that follows.
    EXPECT_EQ(lines().selectedCount(), 0);
    ui.type("<PgDown>");
    EXPECT_EQ(stored("000001"), "000020=Magazijn/Gent 000040=Winkel 000060=Depot/Gent");
}

} // namespace
} // namespace orbelin
