#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/management_toolbar.h"
#include "app/menu_forms.h"
#include "app/program_forms.h"
#include "core/appl.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/master_key.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "pricing/article_cleanup.h"
#include "schema/bobijn.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofhpx.h"
#include "schema/klpx.h"
#include "setup/credentials.h"
#include "setup/demo_firm.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"
#include "ui/access_keys.h"
#include "ui/captions.h"
#include "ui/form_status.h"
#include "ui/label.h"
#include "ui/modal.h"
#include "ui/update_check.h"

#include <QAction>
#include <QApplication>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// The smallest screen that the firm's PCs have.
constexpr QSize screen(1366, 768);

/// Forms that only a caller can open, and why they are left out here.
const QHash<QString, QString> openedByCallers = {
    {"SENDMAIL", "composes the mail that a print hands it"},
    {"KIVUPDATEMETA", "brings the database to the version that the update gives it, as it opens"},
    {"INTRASTAT", "splits the invoice that the booking hands it"},
    {"FTPCONNECT", "runs the FTP jobs that its caller hands it"},
    {"COMMAND", "opens only in support mode or for a user given the right explicitly"},
    {"KIVOFFICEAUTOMATION", "a base: only a form derived from it names its data sources"},
    {"KIVDIGITAALARCHIEFKEYCHANGE", "changes the index value of the stored document that the archive search hands it"},
    {"KIVIMPORTEXPORTDETAILS", "edits the export field that the definition editor hands it"},
    {"KIVIMPORTDETAILS", "edits the import field that the definition editor hands it"},
    {"KIVCODEEDITOR", "edits the script file that the definition editor names"},
    {"KIVSIGNPAD", "takes the signature for the document that its caller names, on the dossier's pad layout"},
    {"SETDOSSIER", "opens the other dossier that its caller names"},
};

/// The till is a program of its own, and the fixed-asset card names depreciation forms, a print and a look-up, and the
/// invoice history a project's data form, that are no part of the program: their entries stay dimmed.
const QStringList namedButAbsent = {"kassa",    "afadd",   "afaddg", "afbuit", "afdel",  "afaddall",
                                    "afdelall", "afdoorb", "prtafs", "seract", "project"};

/// Forms that the menus, toolbars and forms name already and that the program does not have yet: their entries stay
/// dimmed. A name that is neither registered nor here is misspelt.
const QStringList namedAndToCome = {"serbtwa"};

/// What the caller of a form hands it, taken from the demo firm; the rows outlive the forms that point to them.
class CallerData {
public:
    explicit CallerData(Context& ctx) : m_ctx(ctx) {}

    FormArguments argumentsFor(const QString& form)
    {
        if (QStringList{"DOCFACT", "DOCLVB", "DOCORD"}.contains(form)) // the documents of one customer
            return {first(db::Query(f_hfpx::table))[f_hfpx::hf_klt]};
        if (QStringList{"KIVKLANT_EMAIL_SELECT", "KIVKLANT_KONTACT_SELECT"}.contains(form)) // one customer's
            return {first(db::Query(klpx::table))[klpx::kl_cod]};
        if (form == "KIVIMPORTEXPORT") // the definitions of the customers' data form
            return {"klpx", "kl_cod", "code", "", "STANDAARD"};
        if (form == "CHECKUNIQUE") // the rows of a table whose key repeats
            return {"f_arpx", "ar_grc + ar_omn"};
        if (form == "ORDER_COPY") // the order on screen
            return {first(db::Query(f_hopx::table))[f_hopx::ho_nr]};
        if (form == "OFFERTE_COPY")
            return {first(db::Query(f_ofhpx::table))[f_ofhpx::oh_nr]};
        if (form == "FAKTVZN") // an invoice being made for the customer who has the most delivery notes to invoice
            return documentBeingMade(busiest(m_ctx.db.rows(db::Query(f_hlpx::table)), f_hlpx::hl_klt), "F");
        if (form == "FAKTRET") // a credit note for a customer who has return slips
            return documentBeingMade(first(db::Query(f_hrpx::table)), "K");
        if (QStringList{"BOBORD", "BOBMAG", "BOBLEEG"}.contains(form)) // a line of cable that has reels
            return reelLine();
        if (form == "KIVCLIPBOARDPASTE") // order lines copied under a name
            return orderLinesInTheClipboard();
        if (form == "PERMIS") // Ctrl+F11 on the customers
            return {"klanten", static_cast<int>(FormStatus::Browse)};
        if (form == "KIVUPDATECHECK") // a save that meets another user's change of the same customer
            return conflictOnCustomer();
        if (form == "LINK2ART") // a composition and the description that the new article takes
            return {"000001", "KAST"};
        if (form == "PRTARTZUI") // the articles that a clean-up kept
            return FormArguments::with(
                std::vector<KeptArticle>{{"KAB" + QString("VOB3G25").leftJustified(25), "Bestellingen", "00000042"}});
        if (form == "INFORMEX_RESULTAAT") // the result file that the garage import received
            return {receivedFile()};
        return {};
    }

private:
    QString receivedFile()
    {
        const QString path = m_received.filePath("result.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("\x12\x13            000004\r\n..09S@HL@\r\nCALCULATIE 0000812\r\n..09R@HL@\r\nx010000812E\r\n");
        return path;
    }

    db::Row first(const db::Query& query) { return m_ctx.db.rows(query).front(); }

    FormArguments orderLinesInTheClipboard()
    {
        KivCollection& clipboard = m_ctx.appl.clipboard;
        const int entry = clipboard.createitem("ORDER", "Kabels voor de werf");
        for (const db::Row& line : m_ctx.db.rows(db::Query(f_dopx::table).limit(3)))
            clipboard.additem(entry, RecordObject::of(line));
        return {"ORDER"};
    }

    /// A row of the customer whom most rows name.
    static db::Row busiest(const std::vector<db::Row>& rows, const db::TextField& customer)
    {
        QHash<QString, int> counts;
        for (const db::Row& row : rows)
            ++counts[row[customer]];
        return *std::ranges::max_element(rows, {}, [&](const db::Row& row) { return counts.value(row[customer]); });
    }

    FormArguments documentBeingMade(const db::Row& source, const QString& kind)
    {
        const bool fromNote = &source.table() == &f_hlpx::table;
        using namespace f_hfpx;
        m_document = db::Row(table);
        m_document->set(hf_doc, kind)
            .setValue(hf_klt, source.value(fromNote ? f_hlpx::hl_klt : f_hrpx::hr_klt))
            .setValue(hf_mnt, source.value(fromNote ? f_hlpx::hl_mnt : f_hrpx::hr_mnt))
            .setValue(hf_fiskbtw, source.value(fromNote ? f_hlpx::hl_fiskbtw : f_hrpx::hr_fiskbtw))
            .setValue(hf_agent, source.value(fromNote ? f_hlpx::hl_agent : f_hrpx::hr_agent));
        const db::Row& head = *m_document;
        return FormArguments::with(&head, {head[hf_klt], head[hf_mnt], head[hf_fiskbtw], head[hf_agent]});
    }

    FormArguments reelLine()
    {
        using namespace f_dopx;
        const db::Row reel = first(db::Query(bobijn::table).where(bobijn::bob_lengte > 0));
        m_line = db::Row(table);
        m_line->set(do_grc, reel[bobijn::bob_grc]).set(do_art, reel[bobijn::bob_art]).set(do_bobijn, true);
        m_line->set(do_aant, Decimal(50)).set(do_wijze, "C");
        return FormArguments::with(&*m_line, {(*m_line)[do_aant]});
    }

    FormArguments conflictOnCustomer()
    {
        using namespace klpx;
        const db::Row customer = first(db::Query(table));
        m_conflicts = {{"kl_tel", customer[kl_tel], "09 000 99 99", "09 000 11 11"},
                       {"kl_str", customer[kl_str], customer[kl_str] + " bus 2", customer[kl_str] + " bus 3"}};
        return FormArguments::with(m_conflicts);
    }

    Context& m_ctx;
    std::optional<db::Row> m_document;
    std::optional<db::Row> m_line;
    std::vector<FieldConflict> m_conflicts;
    QTemporaryDir m_received;
};

/// Every form of the program, opened on the demo firm as a clerk would from the menu, and closed again.
class EveryForm : public FirmTest {
protected:
    EveryForm()
    {
        ctx.appl.user = "ANN";
        fillDemoFirm(ctx);
        // As the demo dossier has it: its user in the group of administrators.
        addFirstUser(ctx.db, {.name = "DEMO", .initials = "DEM"});
        registerProgramForms(ui.forms());
        // The firm's document archive, with its tables and no document.
        QFile archive(archiveFolder.filePath("archief.sqlite"));
        archive.open(QIODevice::WriteOnly);
        archive.close();
        ctx.appl.sql_connectionstring = "sqlite:" + archive.fileName();
        db::OutsideDatabase tables(ctx.appl.sql_connectionstring);
        tables.execute(R"(CREATE TABLE "file" (id INTEGER PRIMARY KEY, name TEXT, text TEXT, data BYTEA,)"
                       " extension TEXT, utccreated TEXT)",
                       {});
        tables.execute("CREATE TABLE fileindex (id INTEGER PRIMARY KEY, fileid INTEGER, name TEXT, data TEXT,"
                       " sequence INTEGER, utctimestamp TEXT)",
                       {});
    }

    /// Answers the boxes that are waiting, and notes their texts.
    void answerBoxes(const QString& form, const QString& when)
    {
        for (int round = 0; round < 5; ++round) {
            auto* box = qobject_cast<QMessageBox*>(topModal());
            if (!box)
                return;
            findings << QString("%1 (%2): box \"%3\"").arg(form, when, box->text());
            ui.type("<Esc>");
            if (topModal() == box)
                ui.answer(box->buttons().value(0) ? box->buttons().value(0)->text().remove('&') : "OK");
        }
    }

    void checkSize(const QString& name)
    {
        KivForm* form = ui.forms().activeForm();
        if (!form)
            return;
        auto* subWindow = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        const QWidget* frame = subWindow ? static_cast<QWidget*>(subWindow) : form->window();
        const QSize size = frame->frameGeometry().size();
        if (size.width() > screen.width() || size.height() > screen.height())
            findings << QString("%1: %2 x %3").arg(name).arg(size.width()).arg(size.height());
    }

    /// The texts of the form on screen that their widget shows only in part.
    void checkTextsWhole(const QString& name)
    {
        KivForm* form = ui.forms().activeForm();
        if (!form)
            return;
        const auto plain = [](QString text) { return text.remove('&').section('\t', 0, 0); };
        const auto cut = [&](const QWidget* widget, const QString& text) {
            findings << QString("%1: \"%2\" is cut off in its %3").arg(name, text, widget->metaObject()->className());
        };
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            const QString text = plain(label->text());
            if (label->isVisible() && !label->wordWrap() && !Qt::mightBeRichText(label->text()) && !text.isEmpty() &&
                label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width())
                cut(label, text);
        }
        for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            // A check box or an option needs its mark beside the text; a push button only room for the text.
            const bool marked = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
            const int needed = marked ? button->sizeHint().width()
                                      : button->fontMetrics().horizontalAdvance(plain(button->text())) + 6 +
                                            (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            if (button->width() < needed)
                cut(button, plain(button->text()));
        }
        for (const QListView* list : form->findChildren<QListView*>()) {
            if (!list->isVisible() || list->parentWidget()->inherits("QComboBoxPrivateContainer"))
                continue;
            const QAbstractItemModel* rows = list->model();
            for (int row = 0; rows && row < rows->rowCount(); ++row) {
                const QString text = rows->index(row, 0).data().toString();
                if (list->fontMetrics().horizontalAdvance(text) > list->viewport()->width() - 2 * list->spacing() - 6)
                    cut(list, text);
            }
        }
        for (const QComboBox* combo : form->findChildren<QComboBox*>()) {
            const QString text = combo->currentText();
            // Beside the text stand the frame and the arrow.
            if (combo->isVisible() && !combo->isEditable() &&
                combo->fontMetrics().horizontalAdvance(text) + 24 > combo->width())
                cut(combo, text);
        }
        for (const QTabBar* tabs : form->findChildren<QTabBar*>()) {
            for (int tab = 0; tabs->isVisible() && tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab) &&
                    tabs->tabRect(tab).width() < tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(tab))) + 8)
                    cut(tabs, plain(tabs->tabText(tab)));
        }
    }

    void closeEverything(const QString& name)
    {
        for (int round = 0; round < 5 && !ui.forms().openForms().empty(); ++round) {
            KivForm* last = ui.forms().openForms().back();
            ui.run([last] { last->nvExit(); });
            answerBoxes(name, "closing");
            if (!ui.forms().openForms().empty() && ui.forms().openForms().back() == last)
                ui.run([last] { last->release(); });
        }
        while (QWidget* other = topModal()) {
            findings << QString("%1: a window \"%2\" stayed").arg(name, other->windowTitle());
            ui.run([other] { other->hide(); });
        }
    }

    QTemporaryDir archiveFolder;
    QStringList findings;
    CallerData callers{ctx};
    FormDriver ui{ctx, [this](FormRegistry& forms) {
                      ctx.forms = &forms;
                      return std::make_unique<MainWindow>(ctx, forms);
                  }};
};

TEST_F(EveryForm, OpensWithoutErrorAndFitsTheScreenWithItsTextsWhole)
{
    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        // Rights on a form are set by those who may; the caller passes the form and its status.
        ctx.appl.advancedaccess = name == "PERMIS";
        ui.open(name, callers.argumentsFor(name));
        answerBoxes(name, "opening");
        checkSize(name);
        checkTextsWhole(name);
        ui.screenshot(name.toLower());
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, EveryUnderlinedLetterReachesItsChoice)
{
    // Whatever shows a letter underlined must be among the choices that Alt with that letter goes through.
    const auto reaches = [](const KivForm& form, QChar letter, auto&& isIt) {
        return std::ranges::any_of(accessChoices(form, letter), isIt);
    };
    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        ctx.appl.advancedaccess = name == "PERMIS";
        ui.open(name, callers.argumentsFor(name));
        answerBoxes(name, "opening");
        if (KivForm* form = ui.forms().activeForm()) {
            const auto missing = [&](const QString& text) {
                findings << QString("%1: \"%2\" reaches nothing").arg(name, text);
            };
            for (const auto& control : form->controls()) {
                const auto* caption = dynamic_cast<const Label*>(control.get());
                if (caption && caption->underlinesAccessKey() && caption->isShown() && caption->isInFront() &&
                    caption->qlabel()->isVisible() &&
                    !reaches(*form, caption->accessKey(), [&](const AccessChoice& c) { return c.caption == caption; }))
                    missing(caption->qlabel()->text());
            }
            for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
                const QChar letter = accessKeyOf(button->text());
                if (!letter.isNull() && button->isVisible() && button->isEnabled() &&
                    !reaches(*form, letter, [&](const AccessChoice& c) { return c.button == button; }))
                    missing(button->text());
            }
            for (QTabBar* tabs : form->findChildren<QTabBar*>()) {
                for (int tab = 0; tab < tabs->count(); ++tab) {
                    const QChar letter = accessKeyOf(tabs->tabText(tab));
                    if (!letter.isNull() && tabs->isVisible() && tabs->isTabVisible(tab) && tabs->isTabEnabled(tab) &&
                        !reaches(*form, letter, [&](const AccessChoice& c) { return c.tabs == tabs && c.tab == tab; }))
                        missing(tabs->tabText(tab));
                }
            }
        }
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, AnAltLetterThatNoChoiceHasChangesNoBox)
{
    // Alt with a letter that the window does not carry, in the field where the window starts, does nothing.
    const auto typed = [](const KivForm& form) {
        QStringList texts;
        for (const QLineEdit* box : form.findChildren<QLineEdit*>())
            texts << box->text();
        return texts;
    };
    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        ctx.appl.advancedaccess = name == "PERMIS";
        ui.open(name, callers.argumentsFor(name));
        answerBoxes(name, "opening");
        KivForm* form = ui.forms().activeForm();
        for (char letter = 'A'; form && letter <= 'Z'; ++letter) {
            if (!accessChoices(*form, QChar(letter)).empty())
                continue;
            const QStringList before = typed(*form);
            QWidget* const modal = topModal();
            ui.press(QString("Alt+%1").arg(letter));
            if (topModal() != modal || QApplication::activePopupWidget()) {
                findings << QString("%1 Alt+%2: a window opened").arg(name, QChar(letter));
                break;
            }
            if (ui.forms().activeForm() != form)
                break;
            if (typed(*form) != before)
                findings << QString("%1 Alt+%2: a box took the letter").arg(name, QChar(letter));
        }
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, EveryCustomerNumberIsPaddedWithZeros)
{
    // "21" is customer 000021 in whatever window it is typed.
    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        ctx.appl.advancedaccess = name == "PERMIS";
        ui.open(name, callers.argumentsFor(name));
        answerBoxes(name, "opening");
        for (const KivForm* open : ui.forms().openForms())
            for (const auto& control : open->controls())
                // A customer window's own number is padded by its record, as its options say.
                if (auto* key = dynamic_cast<KeyInput*>(control.get());
                    key && !dynamic_cast<MasterKey*>(key) && &key->keyOptions().mainindex == &klpx::tag::code &&
                    !key->keyOptions().nulllead)
                    findings << QString("%1: %2").arg(open->name(), control->path());
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, ARunThatChangesTheCustomersShowsInTheOpenCustomerWindowAtOnce)
{
    using namespace klpx;
    const db::Row customer = ctx.db.first(db::Query(klpx::table).orderBy({db::Expr(kl_cod)})).value();
    ctx.db.update(klpx::table, kl_cod == customer[kl_cod], {db::assign(kl_totop, Decimal(12345))});
    ui.open("klanten", {customer[kl_cod]});
    ASSERT_EQ(ui.value("kl_totop"), Decimal(12345));
    ui.open("updsal");
    ui.type("<Alt+O>");
    ASSERT_EQ(ui.activeName(), "klanten");
    EXPECT_NE(ui.value("kl_totop"), Decimal(12345)) << "the window shows the stored totals without moving";
    EXPECT_EQ(ui.value("kl_totop"), ctx.db.lookup(tag::code, {customer[kl_cod]}, kl_totop));
}

TEST_F(EveryForm, EveryFormThatIsNamedIsRegistered)
{
    // A misspelt name would only dim its entry or leave its key without effect, so every name that a look-up, a
    // record's form, a print form, a button's menu, the main menu or the toolbar gives must open a form.
    QMultiHash<QString, QString> namedBy;
    for (const QString& form : formsOfMainMenu())
        namedBy.insert(form.toLower(), "the main menu");
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showManagementToolbar(); });
    for (const QString& form : window.management()->forms())
        namedBy.insert(form.toLower(), "the management toolbar");

    QStringList names = ui.forms().names();
    names.sort();
    for (const QString& name : names) {
        if (openedByCallers.contains(name))
            continue;
        ctx.appl.advancedaccess = name == "PERMIS";
        ui.open(name, callers.argumentsFor(name));
        answerBoxes(name, "opening");
        for (const KivForm* open : ui.forms().openForms())
            for (const QString& named : open->namedForms())
                namedBy.insert(named.toLower(), open->name());
        closeEverything(name);
    }

    QStringList unknown;
    for (const QString& named : namedBy.uniqueKeys())
        if (!ui.forms().isRegistered(named) && !namedButAbsent.contains(named) && !namedAndToCome.contains(named)) {
            QStringList by = namedBy.values(named);
            by.removeDuplicates();
            unknown << QString("%1, named by %2").arg(named, by.join(", "));
        }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join('\n').toStdString();
    for (const QString& toCome : namedAndToCome) {
        EXPECT_FALSE(ui.forms().isRegistered(toCome)) << toCome.toStdString() << " is there now";
        EXPECT_TRUE(namedBy.contains(toCome)) << toCome.toStdString() << " is named nowhere any more";
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, TheHotKeysOfTheMenuOpenTheirForms)
{
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showMainMenu(); });
    for (const MenuPad& pad : mainMenu())
        for (const MenuBar& bar : pad.popup.bars) {
            const auto* open = std::get_if<OpenForm>(&bar.action);
            if (!open || bar.shortcut.isEmpty() || !ui.forms().isRegistered(open->form))
                continue;
            SCOPED_TRACE(open->form.toStdString());
            for (const QString& before : {QString(), QString("impu")}) {
                if (!before.isEmpty())
                    ui.open(before);
                ui.press(bar.shortcut.toString());
                EXPECT_EQ(ui.activeName(), open->form)
                    << "from " << (before.isEmpty() ? "the menu" : before).toStdString();
                closeEverything(open->form);
            }
        }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

TEST_F(EveryForm, TheRecordBarsWorkTheActiveDataForm)
{
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showMainMenu(); });
    const auto choose = [&](const QString& path) {
        window.reviewMenu();
        QAction* entry = window.menuEntry(path);
        if (!entry->isEnabled())
            return false;
        ui.run([entry] { entry->trigger(); });
        return true;
    };
    ui.open("impu");
    const Value last = ui.value("rk_cod");
    EXPECT_FALSE(choose("Bestand/Bewaar Record")) << "nothing to save while browsing";
    EXPECT_FALSE(choose("Bestand/Volgende Record")) << "the form opens on the last account";
    EXPECT_TRUE(choose("Bestand/Eerste Record"));
    const Value first = ui.value("rk_cod");
    EXPECT_NE(first, last);
    EXPECT_TRUE(choose("Bestand/Volgende Record"));
    EXPECT_NE(ui.value("rk_cod"), first);

    EXPECT_TRUE(choose("Bestand/Wijzig Record"));
    EXPECT_EQ(ui.form().status(), FormStatus::Edit);
    EXPECT_FALSE(choose("Bestand/Volgende Record")) << "not while editing";
    EXPECT_TRUE(choose("Bestand/Ongedaan maken"));
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(ui.form().status(), FormStatus::Browse);

    EXPECT_TRUE(choose("Bestand/Exit"));
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_FALSE(choose("Bestand/Eerste Record"));
}

TEST_F(EveryForm, AltWithAnyLetterLeavesTheWindowsStanding)
{
    auto& window = dynamic_cast<MainWindow&>(ui.host());
    ui.run([&window] { window.showMainMenu(); });
    // Whatever a letter opens, a pad, a look-up or a box, Escape closes it again. A box comes only from a choice of the
    // window that has the letter, such as a button that asks first.
    const auto dismiss = [&](const QString& where, QChar letter, bool windowHasIt) {
        for (int round = 0; round < 6 && (QApplication::activePopupWidget() || topModal()); ++round) {
            if (auto* box = qobject_cast<QMessageBox*>(topModal()); box && !windowHasIt)
                findings << QString("%1 Alt+%2: box \"%3\"").arg(where, letter, box->text());
            ui.press("Esc");
        }
    };
    // What the boxes of a window hold.
    const auto typed = [](const KivForm* form) {
        QStringList texts;
        if (form)
            for (const QLineEdit* box : form->findChildren<QLineEdit*>())
                texts << box->text();
        return texts;
    };
    // The main window alone, and the windows of the sales road with their pages, grids and menus.
    for (const QString& name : QStringList{"", "offerte", "order", "magbon", "levbon", "factuur", "retour"}) {
        SCOPED_TRACE(name.toStdString());
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (!name.isEmpty() && ui.activeName() != name) {
                closeEverything(name);
                ui.open(name);
                answerBoxes(name, "opening");
            }
            KivForm* form = ui.forms().activeForm();
            const bool windowHasIt = form && !accessChoices(*form, QChar(letter)).empty();
            const QStringList before = typed(form);
            ui.press(QString("Alt+%1").arg(letter));
            const bool opened = QApplication::activePopupWidget() || topModal();
            dismiss(name.isEmpty() ? "main window" : name, QChar(letter), windowHasIt);
            if (!windowHasIt && !opened && ui.forms().activeForm() == form && typed(form) != before)
                findings << QString("%1 Alt+%2: a box took the letter").arg(name, QChar(letter));
        }
        closeEverything(name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
}

} // namespace
} // namespace orbelin::test
