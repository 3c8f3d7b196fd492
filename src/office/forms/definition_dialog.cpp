/*
 * Runs on a private copy of the requested definition, from opening to answer. initvar() copies the
 * request, prepares the row and picks a starting template, and only then calls build(), whose
 * controls are bound to that row and to m_template. ok() normalises the code and has the row
 * checked against the untouched request. A refusal leaves the dialog open with the entries kept;
 * otherwise the caller gets a duplicate of the row and the template path.
 */
#include "office/forms/definition_dialog.h"

#include "core/code_lists.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "office/document_definition.h"
#include "office/form_names.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "ui/controls.h"

namespace orbelin::office {

using namespace autodocs;

KivAskFile::KivAskFile(Context& ctx)
    : KivForm(ctx, {.caption = "Documentgegevens", .modal = true, .permissions = false, .closeBox = false})
{
}

// Returns false when the form was opened without a DefinitionRequest, before any state is set or
// control built.
bool KivAskFile::initvar()
{
    const DefinitionRequest* given = parameters().get<DefinitionRequest>();
    if (!given)
        return false;
    m_request = *given;
    // The edits go into a duplicate, so m_request.definition keeps the values the dialog was
    // opened with; ok() needs its file name as the old one.
    m_row.emplace(m_request.definition.duplicate());
    // Must come before build(), so that the controls start from the prepared values.
    prepareDefinition(*m_row);
    // One non-empty template folder is enough to mean a new letter. With both empty an existing
    // one is edited, and the code and template controls are locked.
    m_creating = !m_request.firstTemplates.isEmpty() || !m_request.secondTemplates.isEmpty();
    m_templates = templateList(m_request.firstTemplates, m_request.secondTemplates, m_request.sourceFolder);
    // A negative index means no proposal: m_template then stays empty, which matches the blank
    // entry of the list.
    if (m_templates.proposed >= 0)
        m_template = m_templates.choices[static_cast<std::size_t>(m_templates.proposed)].path;
    build();
    return true;
}

void KivAskFile::build()
{
    db::Row& row = *m_row;
    // This list and the five after it start with a blank entry, so that an empty value can be
    // shown and chosen again.
    std::vector<Choice> templates{{"", ""}};
    for (const TemplateChoice& choice : m_templates.choices)
        templates.push_back({choice.name, choice.path});
    std::vector<Choice> languages{{"", ""}};
    for (const CodeEntry& entry : lists::talen(ctx))
        languages.push_back({entry.caption, entry.code});
    // Without a letters form these three lists keep only their blank entry.
    std::vector<Choice> kinds{{"", ""}};
    std::vector<Choice> sourceKinds{{"", ""}};
    std::vector<Choice> events{{"", ""}};
    // A print form's list has no letters form, and so no kinds or events of one.
    if (const KivBrievenWord* letters = m_request.letters) {
        for (const CodeEntry& entry : letters->tTypeDocument)
            kinds.push_back({entry.caption, entry.code});
        for (const auto& kind : letters->tTypeLijsten)
            sourceKinds.push_back({kind.description, kind.code});
        for (const LetterEvent& event : letters->prtEvents)
            events.push_back({event.description, event.code});
    }
    std::vector<Choice> profiles{{"", ""}};
    for (const CodeEntry& profile : emailProfiles(ctx))
        profiles.push_back({profile.caption, profile.code});
    // A letter named here must exist: a typed code that does not opens the look-up of the letters.
    auto follow = [this](const db::TextField& field) {
        // One helper makes all four letter inputs, so each control takes its name from its field.
        KeyInput& input = keyInput(*this, Binding(*m_row, field),
                                   {.mainindex = tag::code,
                                    .opzform = formNames::wrddossierauto_brieven_search,
                                    .nulllead_searchform = formNames::wrddossierauto_brieven_search});
        input.upper().maxLength(20).width(20).named(QString::fromLatin1(field.name));
        return input.described(ad_file);
    };
    setContent(Column{
        Fields{
            {"Bestandscode",
             Row{text(Binding(row, ad_code)).upper().named("ad_code").editOnlyIf([this] { return m_creating; }),
                 label("Sneltoets"), text(Binding(row, ad_sneltoets)).mask("A").width(2)}},
            {"Bestandsnaam", text(Binding(row, ad_file)).width(50).named("ad_file")},
            {"Sjabloon", combo(m_template, Choices(templates)).width(40).named("sjabloon").editOnlyIf([this] {
                 return m_creating;
             })},
            {"Omschrijving", Row{memo(Binding(row, ad_oms)).named("oms"), button("Veld", [] {}).userEnabled(false)}},
            {"Taal", combo(Binding(row, ad_taal), Choices(languages)).width(20)},
            {"Type document", combo(Binding(row, ad_typedoc), Choices(kinds)).width(30).onChange([this] {
                 // The source list belongs to type L only. Changing from L to another type empties
                 // ad_typelijst, which would otherwise stay in the row behind a locked control.
                 if ((*m_row)[ad_typedoc].trimmed() != "L")
                     m_row->set(ad_typelijst, "");
                 return true;
             })},
            {"Lijstgegevens", combo(Binding(row, ad_typelijst), Choices(sourceKinds)).width(30).editOnlyIf([this] {
                 return (*m_row)[ad_typedoc].trimmed() == "L";
             })},
            {"Koppel aan gebeurtenis", combo(Binding(row, ad_event), Choices(events)).width(40)},
        },
        check("Automatisch uitvoeren als deze gebeurtenis zich voordoet", Binding(row, ad_eventauto)),
        check("Gebeurtenissen event wegschrijven in logging dossier", Binding(row, ad_log)),
        Fields{
            {"Herinneringsbrief", follow(ad_herinnerdoc)},
            {"Herinneringstermijn", Row{spinner(Binding(row, ad_herinnertermijn)).range(0, 999), label("dagen")}},
            {"Vervolgbrief 1", follow(ad_volgdoc1)},
            {"Vervolgbrief 2", follow(ad_volgdoc2)},
            {"Vervolgbrief 3", follow(ad_volgdoc3)},
        },
        options(Binding(row, ad_volgtype),
                {"Vervolgbrieven apart afdrukken", "Vervolgbrieven bij deze brief kopieren"}),
        Fields{
            {"Aantal copies", spinner(Binding(row, ad_copies)).range(1, 99)},
            {"Email profiel", combo(Binding(row, ad_emailprofiel), Choices(profiles)).width(40)},
        },
        okCancel([this] { ok(); }),
    });
}

void KivAskFile::ok()
{
    // Done before the check, so that the checked code is also the one handed back: " ab1 " becomes
    // "AB1".
    m_row->set(ad_code, (*m_row)[ad_code].trimmed().toUpper());
    const auto refusal = checkDefinition(
        ctx, *m_row,
        {.creating = m_creating, .sourceFolder = m_request.sourceFolder, .oldFile = m_request.definition[ad_file]});
    if (refusal) {
        // Shows the normalised code in the form before the message appears.
        refreshform();
        ctx.prompt.tell(*refusal);
        return;
    }
    accept(true, DefinitionAnswer{m_row->duplicate(), m_template.trimmed()});
}

} // namespace orbelin::office
