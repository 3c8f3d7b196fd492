#include "office/forms/archive_forms.h"
#include "office/forms/register_forms.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/key_input.h"
#include "office/dossier_letters.h"
#include "office/form_names.h"
#include "office/forms/autoexp_forms.h"
#include "office/forms/definition_dialog.h"
#include "office/forms/event_dialogs.h"
#include "office/forms/office_automation.h"
#include "office/forms/old_tresk.h"
#include "office/letter_catalogue.h"
#include "office/template_refresh.h"
#include "platform/db/database.h"
#include "platform/files/plain_files.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/autodocs.h"
#include "schema/dossiers2.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"
#include "ui/key.h"
#include "ui/list_box.h"
#include "ui/lookup/lookup_form.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbelin::office {
namespace {

using namespace autodocs;

/// The hourglass while letters are made, put aside while the user answers a dialog.
class WaitCursor {
public:
    explicit WaitCursor(bool on)
    {
        if (on)
            resume();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { pause(); }

    void pause()
    {
        if (std::exchange(m_on, false))
            QApplication::restoreOverrideCursor();
    }
    void resume()
    {
        if (!std::exchange(m_on, true))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    bool m_on = false;
};

/// "Word automatisatie": the letters of one dossier, per data source, and their output.
class LettersForm : public KivForm {
public:
    LettersForm(Context& ctx, std::unique_ptr<KivBrievenWord> letters)
        : KivForm(ctx, {.caption = "Word automatisatie", .modal = true, .sizeable = true}),
          m_letters(std::move(letters))
    {
        if (auto* dossierLetters = dynamic_cast<WrdDossierAuto*>(m_letters.get()))
            dossierLetters->showLogging = [this](const QString& reminder, QDate due) {
                this->ctx.prompt.tell(QString("De brief werd in de logging van het dossier opgenomen.\n"
                                              "Herinneringsbrief : %1\nHerinneringsdatum : %2")
                                          .arg(reminder, dateText(due, {.century = false})));
            };
    }

protected:
    bool initvar() override
    {
        KivBrievenWord& w = *m_letters;
        if (!ctx.appl.template_path_korvel.isEmpty() && !ctx.appl.template_path_word.isEmpty()) {
            ctx.prompt.notice("Checking template files ...");
            refreshTemplates(ctx.appl.template_path_korvel, ctx.appl.template_path_word);
            ctx.prompt.notice({});
        }
        w.dossier = parameters().text(1);
        w.word_toon_bestandsnaam_scherm = ctx.sysvar._word_toon_bestandsnaam_scherm;
        w.word_toon_lograppel_scherm = ctx.sysvar._word_toon_lograppel_scherm;
        loadedh();
        build();
        const QString code = parameters().text(4).trimmed();
        if (!code.isEmpty()) {
            if (document_search(code, parameters().text(5)))
                return false;
        } else if (doevents() || printherinnering()) {
            // An unattended run ends the form before it is shown.
            return false;
        }
        loaddocs();
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        if (key.is(Qt::Key_F9)) {
            screen_advanced = !screen_advanced;
            refreshform();
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    void build()
    {
        std::vector<Choice> sources;
        for (const QString& source : curGegevens)
            sources.push_back({source, source});
        auto advanced = [this] { return screen_advanced; };
        auto& letters = make<KivList>(m_letters->selectedCode, Choices([this](Context&) { return curAutoDocs; }))
                            .named("documenten")
                            .size(70, 14)
                            .twoColumns(40)
                            .onDoubleClick([this] {
                                editDefinition();
                                return true;
                            });
        m_list = &letters;
        // A code that no letter has opens the look-up among the letters in the dossier's language.
        m_search = &keyInput(*this, Binding(sel_zoekbrief).like(ad_code),
                             {.mainindex = tag::code,
                              .opzform = formNames::wrddossierauto_brieven_search,
                              .nulllead_searchform = formNames::wrddossierauto_brieven_search,
                              .nulllead_searchform_filter = [this] { return m_searchFilter; }});
        m_search->upper().maxLength(20).width(20).named("zoek").onChange([this] { searchLetter(); });
        setContent(Column{
            Row{
                Column{label("Gegevensbronnen"),
                       make<KivList>(m_source, Choices(sources)).named("bronnen").size(24, 14).onInput([this] {
                           loaddocs();
                       })},
                Column{label("Documenten gebaseerd op gegevensbronnen (enkel documenten in de taal van het dossier "
                             "of zonder taal !!)"),
                       letters},
            },
            Fields{{"Zoek", *m_search}},
            Row{button("Print brief", [this] { run(Print, false); })
                    .toolTip("Document  samenvoegen en direct afdrukken (er wordt geen copy gemaakt)"),
                button("Dossierbrief", [this] { run(Edit, true); })
                    .toolTip("Document samenvoegen, kopieren naar het dossier en wijzigen"),
                button("Print brief + C", [this] { run(Print, true); })
                    .toolTip("Document samenvoegen, kopieren naar het dossier en afdrukken"),
                button("Email + C", [this] { run(Mail, true); })
                    .toolTip("Document samenvoegen, kopieren naar het dossier en versturen via wijzigen. De "
                             "betreffende e-mail gegevens worden automatisch ingevuld."),
                check("B", m_letters->word_toon_bestandsnaam_scherm).named("toggleb"),
                check("L", m_letters->word_toon_lograppel_scherm).named("togglel"), Stretch(),
                button("Afsluiten", [this] { release(); }).toolTip("Scherm afsluiten").asCancel()},
            Row{button("Nieuwe bron", [] {}).toolTip("Gegevenslijst toevoegen").userEnabled(false).showOnlyIf(advanced),
                button("Wijzig data", [] {})
                    .toolTip("Instellen gegevens die kunnen naar Word geëxporteerd worden")
                    .userEnabled(false)
                    .showOnlyIf(advanced),
                check("Alle documenten ook tonen : Nederlands, Frans && basisdocument", m_all)
                    .named("alles")
                    .showOnlyIf(advanced)
                    .onChange([this] { loaddocs(); })},
            Row{button("Nieuwe brief", [this] { newLetter(); }).toolTip("Document toevoegen").showOnlyIf(advanced),
                button("Importeer brief", [this] { importLetter(); })
                    .toolTip("Document importeren")
                    .showOnlyIf(advanced),
                button("Kopieer brief", [this] { copyLetter(); })
                    .toolTip("Bestaand document kopieren")
                    .showOnlyIf(advanced),
                button("Wijzig brief", [this] { run(Edit, false); })
                    .toolTip("Document wijzigen en/of samenvoegen")
                    .showOnlyIf(advanced),
                button("Verwijder brief", [this] { removeLetter(); })
                    .toolTip("Document verwijderen")
                    .showOnlyIf(advanced),
                button("Wijzig code", [this] { changeCode(); }).showOnlyIf(advanced), Stretch()},
        });
        for (const auto& [name, tip] :
             {std::pair{"toggleb", "Bestandsnaam laten wijzigen bij het maken van een dossierbrief"},
              std::pair{"togglel", "Toon het scherm met loggegevens en rappelbrief"}})
            if (Control* toggle = findControl(name); toggle && toggle->widget())
                toggle->widget()->setToolTip(tip);
    }

    void loadedh()
    {
        curGegevens = m_letters->dataSources();
        if (!curGegevens.isEmpty())
            m_source = curGegevens.front();
    }

    /// Opened with events, makes their letters after the user confirmed them.
    bool doevents()
    {
        const LetterEvents* given = parameters().get<LetterEvents>();
        if (!given || !given->events)
            return false;
        WaitCursor waiting(true);
        office::doevents(*m_letters, *given->events, given->exchange, [&](EventLetters& proposed) {
            waiting.pause();
            confirmEventLetters(ctx, proposed);
            waiting.resume();
        });
        return true;
    }

    /// Opened for the reminders, makes the reminder letters that the user chose.
    bool printherinnering()
    {
        if (!parameters().flag(3))
            return false;
        WaitCursor waiting(false);
        office::printherinnering(*m_letters, [&](DueReminders& due) {
            chooseReminders(ctx, due);
            waiting.resume();
        });
        return true;
    }

    /// The name of a new dossier letter, as the user corrects the proposal; empty to stop.
    QString word_filename(const QString& proposal)
    {
        return kivInputBox(ctx, "Bestandsnaam", "Bestandsnaam", proposal).trimmed();
    }

    /// Positions on the letter whose code was entered, and clears the key.
    void searchLetter()
    {
        const QString code = sel_zoekbrief.trimmed().toUpper();
        sel_zoekbrief.clear();
        if (!code.isEmpty()) {
            document_search(code, {});
            forgetUnlistedChoice();
        }
        refreshform();
    }

    QString filterLanguage()
    {
        if (m_all || m_letters->dossier.trimmed().isEmpty())
            return {};
        return ctx.db.findOrBlank(dossiers2::tag::code, {m_letters->dossier.trimmed()})[dossiers2::ds_utaal].trimmed();
    }

    void loaddocs()
    {
        const int before = static_cast<int>(curAutoDocs.size());
        const int position = m_list ? m_list->ListIndex() : 0;
        const QString language = filterLanguage();
        // The look-up of the search key admits the letters in that language or without one.
        m_searchFilter = language.isEmpty() ? db::Expr() : (ad_taal == language || ad_taal == QString());
        curAutoDocs.clear();
        std::vector<db::Row> found = ctx.db.rows(db::Query(autodocs::table)
                                                     .where(ad_form == m_letters->formname.trimmed())
                                                     .where(ad_listnaam == m_source.trimmed()));
        std::ranges::sort(found, [](const db::Row& a, const db::Row& b) { return a[ad_file] < b[ad_file]; });
        for (const db::Row& row : found) {
            const QString taal = row[ad_taal].trimmed();
            if (!language.isEmpty() && !taal.isEmpty() && taal != language)
                continue;
            if (row[ad_file].startsWith('_') && !m_all)
                continue;
            if (!QFileInfo::exists(m_letters->autodoc2file(row)))
                continue;
            QString event;
            for (const LetterEvent& e : m_letters->prtEvents)
                if (e.code == row[ad_event].trimmed())
                    event = e.description;
            curAutoDocs.push_back({row[ad_file], row[ad_code], event});
        }
        QDir(ctx.appl.progdir).mkpath("Word/" + m_letters->name() + "/#" + validFileName(m_source.trimmed()));
        forgetUnlistedChoice();
        if (m_list) {
            m_list->requerylist();
            if (static_cast<int>(curAutoDocs.size()) == before && position > 0)
                m_list->setListIndex(position);
        }
        refreshform();
    }

    /// The buttons act on the chosen letter, which must be one that the list shows.
    void forgetUnlistedChoice()
    {
        const QString chosen = m_letters->selectedCode.trimmed();
        if (std::ranges::none_of(curAutoDocs, [&](const Choice& c) { return c.value.text().trimmed() == chosen; }))
            m_letters->selectedCode.clear();
    }

    bool document_search(const QString& code, const QString& actions)
    {
        const std::optional<db::Row> row = ctx.db.find(tag::code, {code.trimmed().toUpper()});
        if (!row)
            return false;
        m_source = (*row)[ad_listnaam];
        loaddocs();
        m_letters->selectedCode = (*row)[ad_code];
        refreshform();
        for (const auto& [letter, action, copy] : {std::tuple{'P', Print, false}, std::tuple{'D', Edit, true},
                                                   std::tuple{'C', Print, true}, std::tuple{'E', Mail, true}})
            if (actions.toUpper().contains(QChar(letter))) {
                run(action, copy);
                return true;
            }
        return false;
    }

    void run(int action, bool dossierLetter)
    {
        QString name;
        if (dossierLetter && !m_letters->selectedCode.trimmed().isEmpty()) {
            const QString file = ctx.db.findOrBlank(tag::code, {m_letters->selectedCode})[ad_file];
            const QDateTime now = ctx.clock.now();
            name = file + "_" + now.toString("yyyyMMdd") + "_" + now.toString("HHmmss");
            if (m_letters->word_toon_bestandsnaam_scherm)
                name = word_filename(name);
            if (name.isEmpty())
                return;
        }
        const WaitCursor waiting(true);
        m_letters->opendoc(action, {}, name);
    }

    void newLetter()
    {
        db::Row row(autodocs::table);
        QString code;
        do
            code = "_" + QString::number(ctx.clock.now().toMSecsSinceEpoch() + m_generated++, 36)
                             .rightJustified(9, '0')
                             .right(9)
                             .toUpper();
        while (ctx.db.exists(tag::code, {code}));
        row.set(ad_code, code).set(ad_form, m_letters->formname).set(ad_listnaam, m_source).set(ad_volgtype, 1);
        const QString folder = m_letters->sourceFolder(m_source);
        const FormResult result = formsOf(ctx).run(
            formNames::kivaskfile,
            FormArguments::with(DefinitionRequest{m_letters->word_path_templates, {}, m_letters.get(), row, folder}));
        const DefinitionAnswer* answer = result.get<DefinitionAnswer>();
        QString made;
        if (answer) {
            db::Row stored = answer->definition.duplicate();
            ctx.db.insert(stored);
            made = stored[ad_code].trimmed();
            const QString path = m_letters->autodoc2file(stored);
            if (!QFileInfo::exists(path) ||
                ctx.prompt.ask("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven"))
                makeDocument(answer->templatePath, path);
        }
        loaddocs();
        if (!m_list || curAutoDocs.empty())
            return;
        // The new letter is chosen, so that the next button acts on it; else the last of the list.
        const auto listed = std::ranges::find_if(
            curAutoDocs, [&](const Choice& c) { return !made.isEmpty() && c.value.text().trimmed() == made; });
        m_list->setListIndex(listed == curAutoDocs.end() ? static_cast<int>(curAutoDocs.size())
                                                         : static_cast<int>(listed - curAutoDocs.begin()) + 1);
    }

    void makeDocument(const QString& from, const QString& path)
    {
        try {
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (from.isEmpty()) {
                OdfText::blank().save(path);
            } else if (!QFileInfo::exists(from)) {
                ctx.prompt.tell("Bestand bestaat niet : " + from);
            } else if (from.endsWith(templateExtension, Qt::CaseInsensitive)) {
                // A template gives a text document of its own.
                OdfPackage package = OdfPackage::load(from);
                package.setEntry("mimetype", "application/vnd.oasis.opendocument.text");
                OdfText(package).save(path);
            } else {
                QFile::remove(path);
                if (!copyPlainFile(from, path))
                    ctx.prompt.tell("Bestand kan niet gekopieerd worden : " + from);
            }
        } catch (const FileError& error) {
            ctx.prompt.tell(error.message());
        }
    }

    void editDefinition()
    {
        const std::optional<db::Row> row = ctx.db.find(tag::code, {m_letters->selectedCode});
        if (!row)
            return;
        const QString folder = m_letters->sourceFolder(m_source);
        const FormResult result = formsOf(ctx).run(
            formNames::kivaskfile, FormArguments::with(DefinitionRequest{{}, {}, m_letters.get(), *row, folder}));
        const DefinitionAnswer* answer = result.get<DefinitionAnswer>();
        if (!answer)
            return;
        db::Row stored = *row;
        stored.assignFrom(answer->definition);
        ctx.db.save(stored);
        if (stored[ad_file].toLower() != (*row)[ad_file].toLower()) {
            const QString from = m_letters->autodoc2file(*row);
            const QString to = m_letters->autodoc2file(stored);
            if (QFileInfo::exists(from) && !QFile::rename(from, to))
                ctx.prompt.tell("Bestand kan niet hernoemd worden : " + QDir::toNativeSeparators(from));
        }
        loaddocs();
    }

    /// A typed code for a new letter, upper case; empty when there is none to use.
    QString askNewCode(const QString& title)
    {
        const QString code = kivInputBox(ctx, title, "Document code").trimmed().toUpper();
        if (code.isEmpty())
            return {};
        if (const auto refusal = refusedNewCode(ctx, code)) {
            ctx.prompt.tell(*refusal);
            return {};
        }
        return code;
    }

    void addDefinition(const db::Row& from, const QString& code, const QString& file)
    {
        db::Row row = from.duplicate();
        row.set(ad_code, code).set(ad_form, m_letters->formname).set(ad_listnaam, m_source).set(ad_file, file);
        ctx.db.insert(row);
    }

    void importLetter()
    {
        const QString chosen =
            xGetFile(ctx, {.filters = "Word document;*.odt", .caption = "Word document", .acceptLabel = "Importeren"});
        if (chosen.isEmpty())
            return;
        const QString code = askNewCode("Importeer document");
        if (code.isEmpty() || !QFileInfo::exists(chosen))
            return;
        const QString folder = m_letters->sourceFolder(m_source);
        const QString name = validFileName(QFileInfo(chosen).fileName());
        const QString target = QDir(folder).filePath(name);
        db::Row blank(autodocs::table);
        blank.set(ad_volgtype, 1).set(ad_copies, 1);
        if (QFileInfo(chosen).absoluteFilePath().compare(QFileInfo(target).absoluteFilePath(), Qt::CaseInsensitive) ==
            0) {
            if (!ctx.db.exists(db::Query(autodocs::table).where(db::upper(ad_file) == name.chopped(4).toUpper())))
                addDefinition(blank, code, name.chopped(4));
        } else if (!QFileInfo::exists(target) ||
                   ctx.prompt.ask("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven ?")) {
            QDir().mkpath(folder);
            QFile::remove(target);
            if (!QFile::copy(chosen, target))
                ctx.prompt.tell("Bestand kan niet gekopieerd worden : " + QDir::toNativeSeparators(chosen));
            else
                addDefinition(blank, code, name.chopped(4));
        }
        loaddocs();
    }

    void copyLetter()
    {
        if (m_letters->selectedCode.trimmed().isEmpty())
            return;
        const QString code = askNewCode("Kopieer document");
        if (code.isEmpty())
            return;
        const std::optional<db::Row> row = ctx.db.find(tag::code, {m_letters->selectedCode});
        if (!row) {
            ctx.prompt.tell("Brief niet gevonden");
            return;
        }
        const QString typed = word_filename((*row)[ad_file] + " Kopie");
        const QString name = appendExtension(validFileName(typed).trimmed(), documentExtension);
        if (validFileName(typed).trimmed().isEmpty())
            return;
        const QString target = QDir(m_letters->sourceFolder(m_source)).filePath(name);
        const QString original = m_letters->autodoc2file(*row);
        // Overwriting the letter's own document would first remove it.
        if (QFileInfo(target).absoluteFilePath().compare(QFileInfo(original).absoluteFilePath(), Qt::CaseInsensitive) ==
            0) {
            ctx.prompt.tell("De kopie moet een andere bestandsnaam hebben dan de brief");
            return;
        }
        if (QFileInfo::exists(target) && !ctx.prompt.ask("Bestand bestaat reeds, overschrijven"))
            return;
        QFile::remove(target);
        if (!copyPlainFile(original, target)) {
            ctx.prompt.tell("Bestand kan niet gekopieerd worden : " + QDir::toNativeSeparators(target));
            return;
        }
        addDefinition(*row, code, name.chopped(4));
        loaddocs();
    }

    void changeCode()
    {
        if (m_letters->selectedCode.trimmed().isEmpty())
            return;
        if (!ctx.appl.login_exclusive) {
            ctx.prompt.tell("Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
            return;
        }
        const QString old = m_letters->selectedCode.trimmed().toUpper();
        const QString typed = kivInputBox(ctx, "Wijzig briefcode", "Nieuwe code", old).trimmed().toUpper();
        if (typed.isEmpty() || typed == old)
            return;
        ctx.prompt.notice("even geduld, codes worden aangepast ...");
        const auto refusal = changeLetterCode(ctx, old, typed);
        ctx.prompt.notice({});
        if (refusal) {
            ctx.prompt.tell(*refusal);
            return;
        }
        m_letters->selectedCode = typed;
        loaddocs();
        ctx.prompt.tell("Aanpassingen voltooid");
    }

    void removeLetter()
    {
        if (m_letters->selectedCode.trimmed().isEmpty() || !ctx.prompt.ask("Wenst u zeker deze brief te verwijderen"))
            return;
        const std::optional<db::Row> row = ctx.db.find(tag::code, {m_letters->selectedCode});
        if (!row) {
            ctx.prompt.tell("Document niet gevonden");
            return;
        }
        const db::EditLock lock = ctx.db.tryLock(*row);
        if (!lock) {
            ctx.prompt.tell("Document in gebruik");
            return;
        }
        const QString path = m_letters->autodoc2file(*row);
        ctx.db.remove(*row);
        if (QFileInfo::exists(path) && ctx.prompt.ask("Wenst u ook het Word document te definitief verwijderen ?"))
            QFile::remove(path);
        loaddocs();
    }

    std::unique_ptr<KivBrievenWord> m_letters;
    QString sel_zoekbrief;
    db::Expr m_searchFilter;
    QStringList curGegevens;
    QString m_source;
    std::vector<Choice> curAutoDocs;
    KivList* m_list = nullptr;
    KeyInput* m_search = nullptr;
    bool screen_advanced = false;
    bool m_all = false;
    qint64 m_generated = 0;
};

} // namespace
} // namespace orbelin::office

namespace orbelin {

void registerOfficeForms(FormRegistry& forms)
{
    registerOfficeAutomationForms(forms);
    forms.add<KivBrowseSearch>(formNames::wrddossierauto_brieven_search,
                               LookupOptions{.caption = "Opzoeken brieven",
                                             .table = autodocs::table,
                                             .returnkey = autodocs::ad_code,
                                             .columns = {{"Code", autodocs::ad_code, autodocs::tag::code},
                                                         {"Bestandsnaam", autodocs::ad_file},
                                                         {"Taal", autodocs::ad_taal},
                                                         {"Gegevensbron", autodocs::ad_listnaam}}});
    forms.add(formNames::kivaskfile, [](Context& ctx) { return std::make_unique<office::KivAskFile>(ctx); });
    office::registerEventDialogs(forms);
    office::registerAutomationForms(forms);
    office::registerArchiveForms(forms);
    office::registerOldTresk(forms);
    forms.add(formNames::wrdDossierAuto, [](Context& ctx) {
        return std::make_unique<office::LettersForm>(ctx, std::make_unique<office::WrdDossierAuto>(ctx));
    });
}

} // namespace orbelin
