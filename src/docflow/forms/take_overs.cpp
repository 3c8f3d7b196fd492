/*
 * Adds open delivery notes to an invoice, or return slips to a credit note, by letting the user
 * tick them in a list. One window class serves both; the flag given at registration selects the
 * texts, the header table and the functions called. initvar() collects the open numbers for the
 * document it was opened with, and takeOver() passes the ticked ones on and closes with the
 * numbers taken over.
 */
#include "core/form_names.h"
#include "docflow/credit_notes.h"
#include "docflow/forms/register_forms.h"
#include "docflow/invoicing.h"
#include "platform/db/database.h"
#include "schema/f_hlpx.h"
#include "schema/f_hrpx.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin {

namespace {

/// The open delivery notes or return slips of the invoice or credit note being edited, of which the ticked ones are
/// appended to it. Opened with its customer, currency, fiscal VAT % and agent, and the document itself
/// (FormArguments::with a const db::Row*).
class TakeOver : public KivForm {
public:
    TakeOver(Context& ctx, bool notes)
        : KivForm(ctx, {.caption = notes ? "Leveringsbons overnemen" : "Fakturatie retourbons", .modal = true}),
          m_notes(notes)
    {
        auto& list = make<KivBrowseList>(
            m_rows, GridColumns{GridColumn(" X", m_sel), GridColumn(notes ? "Nr Levnota" : "Nr retourbon", m_nr),
                                GridColumn("Datum", m_dat), GridColumn("Referentie klant", m_ref).width(30)});
        list.selectfield(m_sel).named("documenten").height(12);
        setContent(Column{list, okCancel([this] { takeOver(); })});
    }

protected:
    bool initvar() override
    {
        // The argument is a pointer to a row pointer, so both levels are tested; without a
        // document the list cannot be made up and initvar() gives false.
        const db::Row* const* document = parameters().get<const db::Row*>();
        if (!document || !*document)
            return false;
        m_document = *document;
        const QStringList numbers = m_notes ? notesToTakeOver(ctx, *m_document) : slipsToTakeOver(ctx, *m_document);
        for (const QString& number : numbers) {
            const std::optional<db::Row> header =
                m_notes ? ctx.db.find(f_hlpx::tag::code, {number}) : ctx.db.find(f_hrpx::tag::code, {number});
            // A number whose header cannot be found is left out, since its date and reference
            // would be unknown.
            if (!header)
                continue;
            m_rows.append()
                .setValue(m_nr, number)
                .setValue(m_dat, (*header)[m_notes ? f_hlpx::hl_dat : f_hrpx::hr_dat])
                .setValue(m_ref, (*header)[m_notes ? f_hlpx::hl_ref : f_hrpx::hr_ref]);
        }
        return true;
    }

private:
    void takeOver()
    {
        // The numbers are gathered in the order of the list, whatever the order of ticking.
        QStringList ticked;
        for (const db::Row& row : m_rows)
            if (row.value(m_sel).logical())
                ticked << row.value(m_nr).text();
        const QStringList taken =
            m_notes ? takeOverNotes(ctx, *m_document, ticked) : takeOverSlips(ctx, *m_document, ticked);
        // The caller gets the numbers really taken over, which come from the called function and
        // not from the ticks, as one text such as "00000012,00000015". With nothing taken over the
        // window still closes as accepted, with an empty text.
        accept(taken.join(","));
    }

    bool m_notes;
    // Not owned: the document belongs to the window that opened this one and must stay alive until
    // it closes.
    const db::Row* m_document = nullptr;

    // Declared ahead of the fields and the rows, which are built from it.
    db::WorkTable m_table{"Overnemen"};
    const db::AnyField& m_sel = m_table.add("sel", ValueType::Logical, 1);
    const db::AnyField& m_nr = m_table.add("nr", ValueType::Text, 8);
    const db::AnyField& m_dat = m_table.add("dat", ValueType::Date, 8);
    const db::AnyField& m_ref = m_table.add("ref", ValueType::Text, 50);
    db::RowSet m_rows{m_table.table()};
};

} // namespace

void registerTakeOverForms(FormRegistry& forms)
{
    // The flag is true for delivery notes and false for return slips.
    forms.add<TakeOver>(formNames::faktvzn, true);
    forms.add<TakeOver>(formNames::faktret, false);
}

} // namespace orbelin
