/*
 * Shows the letters of one dossier per data source and prints, edits or mails the chosen one.
 * Opening it leads through initvar, which either does an unattended job and ends the form before
 * it appears, or fills the lists and lets the user go on. The widgets share three pieces of state:
 * the chosen source, the list of choices, and the chosen code, which is kept in the letters object
 * itself. Methods that change the letters finish with loaddocs, which rebuilds the choices and
 * drops a chosen code that is no longer among them. The end registers the office forms under their
 * names.
 */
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
#include "office/letter_definitions.h"
#include "office/template_refresh.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "schema/autodocs.h"
#include "ui/controls.h"
#include "ui/desktop_services.h"
#include "ui/dialogs.h"
#include "ui/form_registry.h"
#include "ui/key.h"
#include "ui/list_box.h"
#include "ui/lookup/lookup_form.h"

#include <QApplication>
#include <QCursor>

namespace orbelin::office {
namespace {

using namespace autodocs;

/// The hourglass while letters are made, put aside while the user answers a dialog.
class WaitCursor {
public:
    // With false the cursor stays as it is until the first resume, for work that begins with a
    // dialog.
    explicit WaitCursor(bool on)
    {
        if (on)
            resume();
    }
    // A copy would restore the cursor a second time for one override.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { pause(); }

    // Qt stacks override cursors, so each one set must be restored exactly once. The exchange on
    // m_on sees to that: a second pause in a row does nothing, and the destructor can call pause
    // whether or not the hourglass is on.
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
        // Only WrdDossierAuto has this callback, hence the cast. Capturing the form is sound
        // because the form owns the letters object. Inside the lambda the member needs this->ctx,
        // as the plain name would mean the constructor's parameter, which is not captured.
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
        // Both folders must be set, since the refresh works between the two; with either one empty
        // the step is skipped.
        if (!ctx.appl.template_path_korvel.isEmpty() && !ctx.appl.template_path_word.isEmpty()) {
            ctx.prompt.notice("Checking template files ...");
            refreshTemplates(ctx.appl.template_path_korvel, ctx.appl.template_path_word);
            ctx.prompt.notice({});
        }
        // The parameters go by position: 1 the dossier, 3 the flag for the reminders, 4 a letter
        // code, 5 the letters of the actions to do with it. Events come as a typed parameter
        // instead.
        w.dossier = parameters().text(1);
        w.word_toon_bestandsnaam_scherm = ctx.sysvar._word_toon_bestandsnaam_scherm;
        w.word_toon_lograppel_scherm = ctx.sysvar._word_toon_lograppel_scherm;
        // The sources come first, because the lists made by build and the letters loaded later
        // both start from the chosen source.
        loadedh();
        build();
        const QString code = parameters().text(4).trimmed();
        if (!code.isEmpty()) {
            // A code takes precedence over events and reminders, which are then not looked at.
            // When the code is unknown, or no action letter goes with it, the form does open; a
            // letter that was found stays chosen if loaddocs lists it.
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
            // The refresh makes the showOnlyIf conditions be asked again; they read
            // screen_advanced at that moment.
            refreshform();
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    // The lists get their choices from functions, not from a copy, so a later requerylist picks up
    // whatever curAutoDocs and curGegevens hold by then. The list of letters writes the chosen
    // code straight into the letters object.
    void build()
    {
        auto advanced = [this] { return screen_advanced; };
        // Explains in advanced mode why the data buttons cannot open an editor; the text
        // disappears when the editor is registered.
        const auto editorMissing = [this] { return screen_advanced && !forms().isRegistered(formNames::expdefvld); };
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
                       *(m_sources = &make<KivList>(m_source, Choices([this](Context&) {
                                                        std::vector<Choice> sources;
                                                        for (const QString& source : curGegevens)
                                                            sources.push_back({source, source});
                                                        return sources;
                                                    }))
                                          .named("bronnen")
                                          .size(24, 14)
                                          .onInput([this] { loaddocs(); })
                                          .onDoubleClick([this] {
                                              // Without sources there is none to edit, so the
                                              // double-click is taken but does nothing.
                                              if (!curGegevens.isEmpty())
                                                  expdefvld(m_source);
                                              return true;
                                          }))},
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
            Row{button("Nieuwe &bron", [this] { newSource(); })
                    .named("nieuwe_bron")
                    .toolTip("Gegevenslijst toevoegen")
                    .showOnlyIf(advanced),
                button("Wijzig &data", [this] { expdefvld({}); })
                    .named("wijzig_data")
                    .toolTip("Instellen gegevens die kunnen naar Word geëxporteerd worden")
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
            label(exportFieldEditorMissing).named("zonder_expdefvld").showOnlyIf(editorMissing),
        });
        // Runs after setContent, as the two checks are looked up by name in the finished content.
        // A control that is not found, or has no widget, just goes without its tip.
        for (const auto& [name, tip] :
             {std::pair{"toggleb", "Bestandsnaam laten wijzigen bij het maken van een dossierbrief"},
              std::pair{"togglel", "Toon het scherm met loggegevens en rappelbrief"}})
            if (Control* toggle = findControl(name); toggle && toggle->widget())
                toggle->widget()->setToolTip(tip);
    }

    // Keeps the chosen source as long as it still exists. With sources A and B and B chosen, B
    // stays; if only A is left, A is chosen. With no sources at all the old name is left standing.
    void loadedh()
    {
        curGegevens = m_letters->dataSources();
        if (!curGegevens.isEmpty() && !curGegevens.contains(m_source))
            m_source = curGegevens.front();
    }

    /// "Nieuwe bron": a data source of a name that fits, whose fields the export-field editor then sets.
    void newSource()
    {
        const QString name = kivInputBox(ctx, "Definitie gegevens Word automatisatie", "Naam gegevensbron");
        if (const auto refusal = refusedSourceName(name)) {
            ctx.prompt.tell(*refusal);
            return;
        }
        expdefvld(name);
        // Read again whatever the editor did, and before requerylist, because the list of sources
        // takes its choices from curGegevens.
        loadedh();
        m_sources->requerylist();
        refreshform();
    }

    /// The export-field editor on the form's data source, or on all of the form's fields for none. It is not part of
    /// the program: where it has not been added, the window says so.
    void expdefvld(const QString& source)
    {
        if (!forms().isRegistered(formNames::expdefvld)) {
            ctx.prompt.tell(exportFieldEditorMissing);
            return;
        }
        forms().run(formNames::expdefvld, {m_letters->formname, source});
    }

    static constexpr char exportFieldEditorMissing[] =
        "De velden van de gegevensbronnen worden ingesteld in de editor expdefvld, die geen deel is van het programma.";

    /// Opened with events, makes their letters after the user confirmed them.
    bool doevents()
    {
        const LetterEvents* given = parameters().get<LetterEvents>();
        if (!given || !given->events)
            return false;
        WaitCursor waiting(true);
        // The qualified name is needed: a plain doevents would find this method and not the free
        // function. The callback puts the hourglass aside for as long as the user is confirming.
        office::doevents(*m_letters, *given->events, given->exchange, [&](EventLetters& proposed) {
            waiting.pause();
            confirmEventLetters(ctx, proposed);
            waiting.resume();
        });
        // True means that the form was opened for an event run, not that a letter was made. If the
        // user unticks everything, the form still ends unseen.
        return true;
    }

    /// Opened for the reminders, makes the reminder letters that the user chose.
    bool printherinnering()
    {
        if (!parameters().flag(3))
            return false;
        // Starts without the hourglass, which comes on only once the user has chosen and then
        // stays until this method returns.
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
        // A name of only spaces is trimmed to nothing and so also counts as stopping.
        return kivInputBox(ctx, "Bestandsnaam", "Bestandsnaam", proposal).trimmed();
    }

    /// Positions on the letter whose code was entered, and clears the key.
    void searchLetter()
    {
        // The code is taken out before the key is cleared, and upper-cased, so "ab1" looks for
        // AB1.
        const QString code = sel_zoekbrief.trimmed().toUpper();
        sel_zoekbrief.clear();
        if (!code.isEmpty()) {
            // Without action letters the search only chooses the letter and never prints or mails
            // it.
            document_search(code, {});
            // A letter can exist and yet be missing from the list, for instance one in another
            // language than the dossier's. document_search has then chosen it all the same, and
            // the choice is dropped here so that the buttons do not act on a letter the user
            // cannot see.
            forgetUnlistedChoice();
        }
        refreshform();
    }

    // Rebuilds the letters of the chosen source, the filter of the look-up and the visible list.
    // Call it after each change of source, of the "all documents" check or of a definition.
    void loaddocs()
    {
        // Length and position are noted before the list is emptied, to put the user back on the
        // same line afterwards.
        const int before = static_cast<int>(curAutoDocs.size());
        const int position = m_list ? m_list->ListIndex() : 0;
        // An empty language means no restriction, and ticking "all documents" has the same effect
        // on the look-up.
        const QString language = m_all ? QString() : dossierLanguage(ctx, m_letters->dossier);
        // The look-up of the search key admits the letters in that language or without one.
        m_searchFilter = language.isEmpty() ? db::Expr() : (ad_taal == language || ad_taal == QString());
        curAutoDocs.clear();
        // The second value of a choice is the code, which is what the list stores in selectedCode
        // and what forgetUnlistedChoice compares.
        for (const ListedLetter& letter : listedLetters(*m_letters, m_source, language, m_all))
            curAutoDocs.push_back({letter.file, letter.code, letter.event});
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
        // Both sides are trimmed, so trailing spaces in a stored code do not make a listed letter
        // look unlisted.
        const QString chosen = m_letters->selectedCode.trimmed();
        if (std::ranges::none_of(curAutoDocs, [&](const Choice& c) { return c.value.text().trimmed() == chosen; }))
            m_letters->selectedCode.clear();
    }

    // Chooses the letter with this code and carries out the first action asked for. The result
    // tells whether an action was run, not whether the letter was found: false also comes back for
    // a letter that was found and merely chosen.
    bool document_search(const QString& code, const QString& actions)
    {
        const std::optional<db::Row> row = letterDefinition(ctx, code);
        if (!row)
            return false;
        // The order matters. The source must change before loaddocs, so that the letter's own list
        // is loaded, and the code must be set after it, because loaddocs clears a choice that it
        // does not list.
        m_source = (*row)[ad_listnaam];
        loaddocs();
        m_letters->selectedCode = (*row)[ad_code];
        refreshform();
        // The letters are tried in the order P, D, C, E, in either case, and the first hit wins.
        // With "cp" the P is found first, so the letter is printed without a copy and the C is
        // ignored.
        for (const auto& [letter, action, copy] : {std::tuple{'P', Print, false}, std::tuple{'D', Edit, true},
                                                   std::tuple{'C', Print, true}, std::tuple{'E', Mail, true}})
            if (actions.toUpper().contains(QChar(letter))) {
                run(action, copy);
                return true;
            }
        return false;
    }

    // Merges the chosen letter. With dossierLetter set a copy under its own name goes into the
    // dossier, and that name is settled before anything is made.
    void run(int action, bool dossierLetter)
    {
        QString name;
        // Without a chosen letter there is no name to propose, so that step is skipped and opendoc
        // gets an empty name.
        if (dossierLetter && !m_letters->selectedCode.trimmed().isEmpty()) {
            name = dossierLetterName(ctx, m_letters->selectedCode, ctx.clock.now());
            if (m_letters->word_toon_bestandsnaam_scherm)
                name = word_filename(name);
            // An empty name, as when the user gives up the input, stops here with nothing merged.
            if (name.isEmpty())
                return;
        }
        // Comes after the question for the name, so the hourglass does not cover the input box.
        const WaitCursor waiting(true);
        m_letters->opendoc(action, {}, name);
    }

    // Asks for the definition of a new letter, adds it and chooses it in the list.
    void newLetter()
    {
        const QString folder = m_letters->sourceFolder(m_source);
        const FormResult result = formsOf(ctx).run(
            formNames::kivaskfile, FormArguments::with(DefinitionRequest{m_letters->word_path_templates,
                                                                         {},
                                                                         m_letters.get(),
                                                                         newLetterDefinition(*m_letters, m_source),
                                                                         folder}));
        // There is no answer when the dialog was cancelled. The made code then stays empty, which
        // no listed letter may match below.
        const DefinitionAnswer* answer = result.get<DefinitionAnswer>();
        const QString made = answer ? addLetter(*m_letters, answer->definition, answer->templatePath) : QString();
        loaddocs();
        if (!m_list || curAutoDocs.empty())
            return;
        // The new letter is chosen, so that the next button acts on it; else the last of the list.
        const auto listed = std::ranges::find_if(
            curAutoDocs, [&](const Choice& c) { return !made.isEmpty() && c.value.text().trimmed() == made; });
        // List positions count from 1. A new letter found as second choice has offset 1 and gets
        // position 2; when it is not found in a list of 12, position 12 is taken. The list was
        // checked not to be empty, so the position is at least 1.
        m_list->setListIndex(listed == curAutoDocs.end() ? static_cast<int>(curAutoDocs.size())
                                                         : static_cast<int>(listed - curAutoDocs.begin()) + 1);
    }

    // Opens the same dialog as for a new letter, but on the stored row. The row is read again
    // here, so that the user edits what the database holds and not what the list was filled with.
    void editDefinition()
    {
        const std::optional<db::Row> row = letterDefinition(ctx, m_letters->selectedCode);
        if (!row)
            return;
        const QString folder = m_letters->sourceFolder(m_source);
        const FormResult result = formsOf(ctx).run(
            formNames::kivaskfile, FormArguments::with(DefinitionRequest{{}, {}, m_letters.get(), *row, folder}));
        if (const DefinitionAnswer* answer = result.get<DefinitionAnswer>()) {
            // Gets both the row as it was read and the edited definition, and the list is reloaded
            // only after this, since a cancelled dialog changes nothing.
            saveLetterDefinition(*m_letters, *row, answer->definition);
            loaddocs();
        }
    }

    /// A typed code for a new letter, upper case; empty when there is none to use.
    QString askNewCode(const QString& title)
    {
        const QString code = kivInputBox(ctx, title, "Document code").trimmed().toUpper();
        // No input and a refused code both come back as empty, so the callers have one test for
        // stopping; the reason of a refusal has been told by then.
        if (code.isEmpty())
            return {};
        if (const auto refusal = refusedNewCode(ctx, code)) {
            ctx.prompt.tell(*refusal);
            return {};
        }
        return code;
    }

    void importLetter()
    {
        const QString chosen =
            xGetFile(ctx, {.filters = "Word document;*.odt", .caption = "Word document", .acceptLabel = "Importeren"});
        if (chosen.isEmpty())
            return;
        const QString code = askNewCode("Importeer document");
        if (code.isEmpty())
            return;
        // Qualified, since the plain name would find this method, which takes no arguments.
        office::importLetter(*m_letters, m_source, chosen, code);
        loaddocs();
    }

    void copyLetter()
    {
        if (m_letters->selectedCode.trimmed().isEmpty())
            return;
        const QString code = askNewCode("Kopieer document");
        if (code.isEmpty())
            return;
        // The row is looked up after the new code was given, so a letter that has gone in the
        // meantime is reported and not copied.
        const std::optional<db::Row> row = letterDefinition(ctx, m_letters->selectedCode);
        if (!row) {
            ctx.prompt.tell("Brief niet gevonden");
            return;
        }
        // A letter whose file is "Aanvraag" is proposed as "Aanvraag Kopie". The list is reloaded
        // only if a copy was made.
        if (office::copyLetter(*m_letters, m_source, *row, code, word_filename((*row)[ad_file] + " Kopie")))
            loaddocs();
    }

    void changeCode()
    {
        if (m_letters->selectedCode.trimmed().isEmpty())
            return;
        // Asked before the user types anything, so the effort is not lost when exclusive mode
        // cannot be had.
        if (!requireExclusiveMode(ctx))
            return;
        const QString old = m_letters->selectedCode.trimmed().toUpper();
        const QString typed = kivInputBox(ctx, "Wijzig briefcode", "Nieuwe code", old).trimmed().toUpper();
        // Typing the same code in lower case is also no change, because both sides were
        // upper-cased.
        if (typed.isEmpty() || typed == old)
            return;
        ctx.prompt.notice("even geduld, codes worden aangepast ...");
        const auto refusal = changeLetterCode(ctx, old, typed);
        // The notice is taken away before the refusal or the closing message appears, so the
        // request for patience does not remain after a failure.
        ctx.prompt.notice({});
        if (refusal) {
            ctx.prompt.tell(*refusal);
            return;
        }
        // Must come before loaddocs. With the old code still chosen, which no letter has any more,
        // loaddocs would drop the choice; now the renamed letter stays chosen.
        m_letters->selectedCode = typed;
        loaddocs();
        ctx.prompt.tell("Aanpassingen voltooid");
    }

    void removeLetter()
    {
        // The question is only asked when a letter is chosen, as the test on the code comes first.
        if (m_letters->selectedCode.trimmed().isEmpty() || !ctx.prompt.ask("Wenst u zeker deze brief te verwijderen"))
            return;
        office::removeLetter(*m_letters, m_letters->selectedCode);
        // Also forgets the removed code, which is no longer among the choices, so a second press
        // on the button does nothing.
        loaddocs();
    }

    // Owned by the form, as the controls are bound to its fields and its callback refers back to
    // the form.
    std::unique_ptr<KivBrievenWord> m_letters;
    QString sel_zoekbrief;
    db::Expr m_searchFilter;
    QStringList curGegevens;
    QString m_source;
    // What the list of letters shows; filled by loaddocs alone and read by the list through a
    // function.
    std::vector<Choice> curAutoDocs;
    // The three control pointers are null until build has run, and point to controls of the form
    // itself.
    KivList* m_list = nullptr;
    KivList* m_sources = nullptr;
    KeyInput* m_search = nullptr;
    bool screen_advanced = false;
    bool m_all = false;
};

} // namespace
} // namespace orbelin::office

namespace orbelin {

// Registers the forms under the names by which the code above opens them, such as the look-up of
// the search key and the definition dialog.
void registerOfficeForms(FormRegistry& forms)
{
    registerOfficeAutomationForms(forms);
    // The look-up gives back the code, the same field that the search key is bound to, so a picked
    // row can be searched like a typed code.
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
    // The factory makes the letters object together with the form and passes it on, so the two
    // share one lifetime.
    forms.add(formNames::wrdDossierAuto, [](Context& ctx) {
        return std::make_unique<office::LettersForm>(ctx, std::make_unique<office::WrdDossierAuto>(ctx));
    });
}

} // namespace orbelin
