/*
 * Fills, checks, stamps, copies and clears up customer rows for the editor that holds them.
 * CustomerRules hooks itself into a RecordEditor and sets fields on the editor's current row,
 * while its delete and copy hooks also change the related tables in the database. The free
 * functions for a field that is left take the row as an argument and only set fields on it, so
 * storing the result is up to the caller. recordVisit stands apart: it loads the customer of a
 * visit and saves him itself.
 */
#include "parties/customer_record.h"

#include "core/appl.h"
#include "core/enterprise_number.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "parties/form_names.h"
#include "parties/party_fields.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"

namespace orbelin {

using namespace klpx;

// m_ctx and m_editor are references, so the context and the editor must outlive the rules.
CustomerRules::CustomerRules(RecordEditor& editor, CustomerDefaults defaults)
    : m_ctx(editor.context()), m_editor(editor), m_defaults(defaults)
{
    editor.addHooks(*this);
}

DataFormOptions customerOptions()
{
    // Designated initialisers must follow the order in which the option types declare their
    // fields, or this does not compile.
    return {.table = table,
            .formfield = EditMode::Record,
            .navindex = &tag::opv,
            .keys = {.mainindex = &tag::code, .bestandscode = "KLT", .nulllead = true},
            .lookup = {.opzform = formNames::serklt, .filtform = formNames::filtklant, .direct_search_enable = true},
            .print = {.afdform = "prtklt2", .printdoc = true},
            .rights = {.allowcopy = true}};
}

void CustomerRules::InitValues()
{
    db::Row& customer = m_editor.record();
    if (m_defaults.postage) {
        customer.set(kl_minord, m_ctx.sysvar.MinBedrag);
        customer.set(kl_opleg, m_ctx.sysvar.PortBedrag);
        customer.set(kl_port, true);
    }
    // Read once, so that the creation and the change date of a new customer are equal.
    const QDate today = m_ctx.clock.today();
    customer.set(kl_datc, today).set(kl_datw, today);
    customer.set(kl_mnt, m_ctx.ms.ms_munt);
    // The VAT prefix is set beside the country because countryChosen, which derives it, does not
    // run here.
    customer.set(kl_lnd, codes::belgium).set(kl_eeg, "BE").set(kl_t, "N");
    customer.set(kl_prijsgroep, m_ctx.ms.ms_klprgroep);
    customer.set(kl_cop, Decimal(m_ctx.ms.ms_klcop));
    customer.set(kl_srt, m_ctx.sysvar.srtklt);
    customer.set(kl_typ, m_ctx.sysvar.typklt);
    customer.set(kl_bvw, m_ctx.sysvar.bvwklt);
    customer.set(kl_agt, m_ctx.sysvar.klant_agent);
    customer.set(kl_vznpr, m_ctx.sysvar.klant_prijzen_op_lvb);
    customer.set(kl_kkon, m_ctx.sysvar.klant_kkon);
    customer.set(kl_fak, m_ctx.sysvar.klant_freq_facturatie);
    customer.set(kl_vznfak, m_ctx.sysvar.klant_type_facturatie);
    // "G" is also the state that EmailSelection starts with, so a new customer with an address
    // falls under its default choice.
    customer.set(kl_klstatus, "G");
}

bool CustomerRules::beforesave()
{
    db::Row& customer = m_editor.record();
    // The check comes before the stamps: when it fails, the change date and user stay as they
    // were.
    if (!ControleBTW(m_ctx, customer[kl_eeg], customer[kl_nbtw], customer[kl_cod]))
        return false;
    customer.set(kl_datw, m_ctx.clock.today());
    customer.set(kl_userw, m_ctx.appl.user);
    return true;
}

QString CustomerRules::deleteRefusal()
{
    return customerDeleteRefusal(m_ctx, m_editor.record()[kl_cod]);
}

// The tests run in order and the first hit gives the message: a customer with both invoices and
// orders is reported for his invoices. The bookings come last, and their answer, empty or not, is
// the result.
QString customerDeleteRefusal(Context& ctx, const QString& code)
{
    if (ctx.db.exists(db::Query(f_hfpx::table).where(f_hfpx::hf_klt == code)))
        return "Deze klanten heeft nog facturen";
    if (ctx.db.exists(db::Query(f_hopx::table).where(f_hopx::ho_klt == code)))
        return "Deze klant heeft nog orders";
    if (ctx.db.exists(db::Query(f_hlpx::table).where(f_hlpx::hl_klt == code)))
        return "Deze klant heeft nog zendnotas";
    if (ctx.db.exists(db::Query(f_fhhpx::table).where(f_fhhpx::fhh_klt == code)))
        return "Er zijn reeds facturen gemaakt op deze klant";
    return bookingsRefusal(ctx, customerFields(), code);
}

/// Visits, log lines, stored files and the checks of the VAT number stay.
void CustomerRules::nvUpdDel(bool)
{
    // Removes the rows of four tables that carry this code. customerDeleteRefusal looks at f_fhhpx
    // and not at f_fhpx, so rows of f_fhpx do not stop a deletion and go here.
    const QString code = m_editor.record()[kl_cod];
    m_ctx.db.remove(f_fhpx::table, f_fhpx::fh_klt == code);
    m_ctx.db.remove(f_kapx::table, f_kapx::ka_ref == code);
    m_ctx.db.remove(f_kppx::table, f_kppx::kp_ref == code);
    m_ctx.db.remove(f_oprpx::table, f_oprpx::op_klt == code);
}

/// The credit amounts are those of the other customer: the copy has no open items yet.
void CustomerRules::nvcopy_update_record(db::Row& copy)
{
    const QDate today = m_ctx.clock.today();
    copy.set(kl_datc, today).set(kl_datw, today).set(kl_userw, m_ctx.appl.user).set(kl_datv, QDate());
    // An amount that is missing from this list keeps the value it has in the copy.
    for (const db::NumberField* amount : {&kl_totop, &kl_totvv, &kl_totord, &kl_totlvb, &kl_totfak})
        copy.set(*amount, Decimal());
}

/// Delivery addresses and contacts, with all their fields; visits, price records, log lines and files are not copied.
void CustomerRules::nvcopyview(const QString& newKey)
{
    const QString source = m_editor.sel_copyfromkey();
    const auto copyRows = [&](const db::Table& rows, const db::TextField& owner) {
        // The inserted rows carry newKey, so they fall outside this filter on the source code as
        // long as the two codes differ.
        for (const db::Row& row : m_ctx.db.rows(db::Query(rows).where(owner == source))) {
            db::Row copy = row.duplicate();
            // The new owner is set on the duplicate, so the source customer keeps his own rows.
            copy.set(owner, newKey);
            m_ctx.db.insert(copy);
        }
    };
    copyRows(f_kapx::table, f_kapx::ka_ref);
    copyRows(f_kppx::table, f_kppx::kp_ref);
}

// Overwrites without a test: an invoicing name that was typed differently is lost, where
// fillInvoicingName would keep it.
void nameChanged(db::Row& customer)
{
    customer.set(kl_namext, customer[kl_nam]);
}

void fillInvoicingName(db::Row& customer)
{
    if (customer[kl_namext].trimmed().isEmpty())
        customer.set(kl_namext, customer[kl_nam]);
}

void emailChanged(db::Row& customer)
{
    // Each address is tested by itself: with the one for reminders filled and the one for invoices
    // blank, only the latter takes the new address.
    for (const db::TextField* address : {&kl_email_rappels, &kl_email_facturen}) {
        if (customer[*address].trimmed().isEmpty())
            customer.set(*address, customer[kl_email]);
    }
}

void vatNumberChanged(db::Row& customer)
{
    customer.set(kl_rvn2, Decimal()).set(kl_rvdat2, QDate());
}

void countryChosen(Context& ctx, db::Row& customer)
{
    // A copy taken before prefixFromCountry can overwrite the field. Going from "BE" to "FR"
    // clears the last check; another country with the same prefix keeps it.
    const QString prefix = customer[kl_eeg];
    prefixFromCountry(ctx, customerFields(), customer);
    if (customer[kl_eeg] != prefix)
        vatNumberChanged(customer);
}

void agentChosen(Context& ctx, db::Row& customer)
{
    // When no agent has this code, the commission stays as it was.
    if (const std::optional<db::Row> agent = ctx.db.find(agpx::tag::agcod, {customer[kl_agt]}))
        customer.set(kl_kom, (*agent)[agpx::ag_rvn1]);
}

void typeChosen(db::Row& customer)
{
    // The type is not compared with the former one, so choosing the same type again empties the
    // subtype too.
    customer.set(kl_typ2, QString());
}

void mandateDated(db::Row& customer)
{
    // A mandate number that is already there keeps its scheme as well, since both are set together
    // or not at all.
    if (customer[kl_dom_mandaat_nr].trimmed().isEmpty())
        customer.set(kl_dom_mandaat_nr, customer[kl_cod]).set(kl_dom_soort, "CORE");
}

void paymentTermChosen(Context& ctx, db::Row& customer)
{
    const QString term = customer[kl_bvw];
    if (term.trimmed().isEmpty())
        return;
    const QString text = ctx.db.lookup(bwpx::tag::bvw, {term}, bwpx::bw_oms);
    // The description decides, not the code, and in either case of letters: "Onder rembours"
    // matches. Another term leaves kl_vznpr alone, also when it holds "B" already.
    if (text.contains("REMBOURS", Qt::CaseInsensitive))
        customer.set(kl_vznpr, "B");
}

std::optional<QDate> recordVisit(Context& ctx, const db::Row& visit)
{
    using namespace klpx;
    db::Row customer = ctx.db.findOrBlank(klpx::tag::code, {visit[bezoeken::bz_klant]});
    // findOrBlank gives a row either way, so isStored must be tested before the save, which would
    // otherwise be handed a blank customer. A visit on the very date of the last one changes
    // nothing. A null QDate sorts before each valid date, so a first visit passes.
    if (!customer.isStored() || visit[bezoeken::bz_datum] <= customer[kl_bezocht])
        return std::nullopt;
    customer.set(kl_bezocht, visit[bezoeken::bz_datum]);
    const Decimal standard(ctx.sysvar.standaard_catalogus_selectie);
    // Reached only when the visit raised the date. With a standard of 2, a selection of 1 becomes
    // 2 and one of 3 stays.
    if (customer[kl_catalogus_selectie] < standard)
        customer.set(kl_catalogus_selectie, standard);
    ctx.db.save(customer);
    return customer[kl_bezocht];
}

} // namespace orbelin
