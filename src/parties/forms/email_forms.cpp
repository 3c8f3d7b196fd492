#include "parties/forms/email_forms.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "parties/email_addresses.h"
#include "parties/form_names.h"
#include "parties/forms/interest_forms.h"
#include "parties/forms/party_controls.h"
#include "platform/db/row_set.h"
#include "platform/files/file_error.h"
#include "schema/ktpx.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

#include <QDir>
#include <QFileDialog>

namespace orbelin {

namespace {

/// "Aanmaken van emailadressen bestand": the search name, address and telephone number of the chosen customers, one
/// line each, in a text file. It stays open for another file.
class KivExpEmail : public KivForm {
public:
    explicit KivExpEmail(Context& ctx) : KivForm(ctx, {.caption = "Aanmaken van emailadressen bestand", .modal = true})
    {
        Item interests = Row{
            interestsButton(
                *this, [this] { return m_selection.interesses; },
                [this](const QString& flags) { m_selection.interesses = flags; })
                .named("KLANT_INTERESSE"),
            createOnlyIf(ctx.sysvar.interesses, options(m_selection.intresses_selectie, {"OF", "EN", "NIET", "EXACTE"})
                                                    .horizontal()
                                                    .named("INTRESSES_SELECTIE")),
            Stretch()};
        setContent(Column{
            Fields{
                {"Klanttype", combo(m_selection.type, Choices::of(ktpx::kt_oms, ktpx::kt_cod).inCapitals())
                                  .allowEmpty()
                                  .named("TYPE")
                                  .width(24)},
                {"Taal",
                 combo(m_selection.taal, choicesOf(lists::talen(ctx))).allowEmpty().named("SEL_TAAL").width(14)},
                {"Soort",
                 combo(m_selection.soort, choicesOf(lists::tklstatus(ctx))).allowEmpty().named("SEL_SOORT").width(24)},
                {"Agent", combo(m_selection.agent, agentChoices()).allowEmpty().named("SEL_AGENT").width(24)},
                {"", check("Enkel de promotie klanten", m_selection.promotie).named("SEL_PROMOTIE")},
                {"Interesses", interests},
                {"Naam van bestand", text(m_bestand).named("BESTAND").width(30)},
                {"Path", text(m_path).named("PATH").width(40),
                 button("...", [this] { chooseFolder(); }).named("KIES_PATH").always()}},
            okCancel([this] { ok(); })});
    }

private:
    void chooseFolder()
    {
        const QString chosen = QFileDialog::getExistingDirectory(this, "Selecteer een directory", m_path);
        if (!chosen.isEmpty())
            m_path = QDir::toNativeSeparators(chosen);
    }

    void ok()
    {
        if (m_bestand.trimmed().isEmpty())
            return;
        try {
            const qsizetype count = writeEmailAddressFile(ctx, m_selection, m_path, m_bestand);
            ctx.prompt.tell(QString("Bestand is aangemaakt, klanten: %1").arg(count));
        } catch (const FileError& error) {
            ctx.prompt.tell("Kan bestand niet openen\n" + error.message());
        }
    }

    EmailSelection m_selection;
    QString m_bestand = "email.txt";
    QString m_path = QDir::toNativeSeparators(QDir::currentPath());
};

/// The rows of one customer with a tick each; OK answers with the ticked texts of one column joined by ";".
class CustomerPicker : public KivForm {
public:
    using Reader = std::optional<CustomerPick> (*)(Context&, const QString&);

    CustomerPicker(Context& ctx, const QString& title, Reader read, bool withAddresses)
        : KivForm(ctx, {.caption = title, .modal = true, .permissions = false, .closeBox = false}), m_title(title),
          m_read(read), m_withAddresses(withAddresses),
          m_table(withAddresses ? "cursorEmailAdressen" : "cursorKontacten")
    {
        GridColumns columns{{"Geselecteerd", m_sel}, GridColumn("Naam", m_naam).width(30)};
        if (withAddresses)
            columns.push_back(GridColumn("Email", m_email).width(40));
        auto& list = make<KivBrowseList>(m_rows, std::move(columns));
        list.selectfield(m_sel).named(withAddresses ? "BROWSEKLANTEMAIL" : "BROWSEKONTACTEN").height(12);
        setContent(Column{list, okCancel([this] { ok(); })});
    }

protected:
    bool initvar() override
    {
        sel_klant = parameters().text(1);
        const std::optional<CustomerPick> pick = m_read(ctx, sel_klant);
        if (!pick) {
            ctx.prompt.tell("Ongeldige klant");
            return false;
        }
        setCaption(m_title + pick->name);
        for (const PickedRow& picked : pick->rows) {
            db::Row& row = m_rows.append();
            row.setValue(m_naam, picked.naam).setValue(m_email, picked.email).setValue(m_sel, false);
        }
        return true;
    }

private:
    void ok()
    {
        QStringList ticked;
        for (const db::Row& row : m_rows) {
            if (row.value(m_sel).logical())
                ticked.append(row.value(m_withAddresses ? m_email : m_naam).text());
        }
        // sel_email_adressen, or sel_kontacten.
        accept(joinedPicks(ticked));
    }

    /// The customer that the picker was opened with.
    QString sel_klant;
    QString m_title;
    Reader m_read;
    bool m_withAddresses;
    db::WorkTable m_table;
    const db::AnyField& m_sel = m_table.add("sel", ValueType::Logical, 1);
    const db::AnyField& m_naam = m_table.add("naam", ValueType::Text, 30);
    const db::AnyField& m_email = m_table.add("email", ValueType::Text, 100);
    db::RowSet m_rows{m_table.table()};
};

} // namespace

void registerEmailForms(FormRegistry& forms)
{
    forms.add<KivExpEmail>(formNames::expemail);
    forms.add(formNames::kivklant_email_select, [](Context& ctx) {
        return std::make_unique<CustomerPicker>(ctx, "Email adressen ", &customerEmailAddresses, true);
    });
    forms.add(formNames::kivklant_kontact_select, [](Context& ctx) {
        return std::make_unique<CustomerPicker>(ctx, "Kontact personen ", &customerContacts, false);
    });
}

} // namespace orbelin
