/*
 * Adds staff, projects, hour registrations and project invoices to a dossier that already has its
 * customers and trade. The new rows go through one BulkWriter and are flushed, after which
 * invoices already in the database are updated in place to refer to the projects. One
 * ProjectNumbers object serves these steps, so that hours and invoices point at projects that were
 * really added. The trade's projects must be in the database beforehand, because the numbering
 * continues from the highest one found there.
 */
#include "setup/sample/project_work.h"

#include "core/amounts.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "setup/sample/bulk_writer.h"
#include "setup/sample/dice.h"
#include "setup/sample/masters.h"

namespace orbelin::sample {

namespace {

struct Employee {
    const char *code, *name, *function;
    int qualification;
    Decimal cost; ///< per hour
};
// Registrations draw their worker from this list, so code and hourly cost belong together.
// addStaff stores each entry, which gives every drawn code its employee row.
const std::array<Employee, 6> staff{{
    {"000001", "PEETERS JAN", "Ploegbaas", 1, 38},
    {"000002", "JANSSENS AN", "Elektricien", 2, 34},
    {"000003", "MAES TOM", "Elektricien", 2, 34},
    {"000004", "CLAES SOFIE", "Tekenaar", 3, 31},
    {"000005", "WOUTERS BRAM", "Monteur", 4, 29},
    {"000006", "DE SMET LOTTE", "Monteur", 5, 27},
}};
// Repeats the codes of `staff` for the choice of a coordinator; a code that is added or dropped
// there must change here as well.
constexpr std::array employees{"000001", "000002", "000003", "000004", "000005", "000006"};
constexpr std::array beginTimes{"07:30", "08:00", "08:30", "13:00"};
// The latest begin with the longest time ends at 20:30, so no end time passes midnight. Longer
// times could make it wrap round to the next morning.
constexpr std::array workedTimes{"01:00", "02:30", "04:00", "04:30", "07:30"};

/// The projects come after those that the trade made already.
class ProjectNumbers {
public:
    // A result that is no number, as with an empty text, becomes 0, so that the first project is
    // then number 1.
    ProjectNumbers(Context& ctx, int count)
        : m_first(ctx.db.value(db::Query(f_pjhpx::table).select({maximum(f_pjhpx::ph_nr)})).text().toInt() + 1),
          m_count(count)
    {
    }

    // Wraps round after the last project, so any index from 0 up is allowed. With a first number
    // of 121 and 50 projects, index 53 gives 124, the same as index 3. The count may not be 0.
    QString operator()(int index) const { return NullLead(m_first + index % m_count, f_pjhpx::ph_nr.width); }
    int last() const { return m_first + m_count - 1; }

private:
    int m_first;
    int m_count;
};

/// Work of the past is done: it ended its worked time after it began, without a pause.
void finishWork(db::Row& registration)
{
    using namespace f_rgpx;
    const QTime begin = QTime::fromString(registration[rg_bw], "HH:mm");
    const QTime worked = QTime::fromString(registration[rg_werktijd], "HH:mm");
    // The begin and worked time must be set before this: 07:30 with 04:00 worked is 14400 seconds
    // later, so it ends at 11:30.
    registration.set(rg_ew, begin.addSecs(worked.msecsSinceStartOfDay() / 1000).toString("HH:mm"))
        .set(rg_tottijd, registration[rg_werktijd]);
}

/// The employees on whom the hours are booked, with what an hour of each costs.
void addStaff(Context& ctx, BulkWriter& rows)
{
    using namespace f_pnpx;
    for (const Employee& employee : staff) {
        // The years of service follow from the qualification: 1 means in service for 3 years, 5
        // for 7 years.
        rows.add(db::Row(f_pnpx::table)
                     .set(pn_code, employee.code)
                     .set(pn_naam, employee.name)
                     .set(pn_funktie, employee.function)
                     .set(pn_kwalif, QString::number(employee.qualification))
                     .set(pn_indienst, ctx.clock.today().addYears(-employee.qualification - 2))
                     .set(pn_begin1, "07:30")
                     .set(pn_begin2, "16:00")
                     .set(pn_uurkost, employee.cost)
                     .set(pn_tarief, 42));
    }
}

void addProjects(Context& ctx, const ProjectVolume& volume, const ProjectNumbers& projectNumber, BulkWriter& rows,
                 Dice& dice)
{
    // The first module of each project refers to this code and has the same rate of 42.
    rows.add(db::Row(rubrieken::table)
                 .set(rubrieken::ru_code, "MON")
                 .set(rubrieken::ru_oms, "Montage")
                 .set(rubrieken::ru_uur_tarief, 42));
    const QDate today = ctx.clock.today();
    for (int index = 0; index < volume.projects; ++index) {
        using namespace f_pjhpx;
        // Goes through the customers 000001 to 001000 and then starts again. The name comes from
        // the customer's own row, so these codes are expected to exist.
        const QString customer = NullLead(index % 1000 + 1, 6);
        // One project in five gets status "O" and the others "L", with a date between 30 and 700
        // days back.
        rows.add(db::Row(f_pjhpx::table)
                     .set(ph_nr, projectNumber(index))
                     .set(ph_dat, today.addDays(-dice.between(30, 700)))
                     .set(ph_stat, index % 5 == 0 ? "O" : "L")
                     .set(ph_klt, customer)
                     .set(ph_klnam, ctx.db.lookup(klpx::tag::code, {customer}, klpx::kl_opv))
                     .set(ph_oms, "Installatie werf " + QString::number(index + 1))
                     .set(ph_coordinator, dice.pick(employees)));
        using namespace pjrub;
        rows.add(db::Row(pjrub::table)
                     .set(pr_pj, projectNumber(index))
                     .set(pr_det, "000020")
                     .set(pr_oms, "Montage")
                     .set(pr_uur_tarief, 42)
                     .set(pr_rubriek_code, "MON"));
        // This module has a rate of its own and no service code behind it. The registrations below
        // refer to both modules by the codes "000020" and "000040".
        rows.add(db::Row(pjrub::table)
                     .set(pr_pj, projectNumber(index))
                     .set(pr_det, "000040")
                     .set(pr_oms, "Studie")
                     .set(pr_uur_tarief, 55)
                     .set(pr_verpl, true));
    }
    for (int index = 0; index < volume.registrations; ++index) {
        using namespace f_rgpx;
        const Employee& worker = dice.pick(staff);
        db::Row registration(f_rgpx::table);
        // The module and the sales price hang on the same test of the index, so that hours on
        // "000040" go at its 55 and the others at 42; change the two together. The project number
        // wraps, which spreads the hours evenly over the projects.
        registration.set(rg_wkn, worker.code)
            .set(rg_dat, today.addDays(-dice.between(0, 400)))
            .set(rg_cod, "000020")
            .set(rg_pj, projectNumber(index))
            .set(rg_mod, index % 3 == 0 ? "000040" : "000020")
            .set(rg_bw, dice.pick(beginTimes))
            .set(rg_werktijd, dice.pick(workedTimes))
            .set(rg_kp, worker.cost)
            .set(rg_kpu, worker.cost)
            .set(rg_vkp, index % 3 == 0 ? 55 : 42);
        // Reads the begin and worked time back from the row, so it can't come before they are set.
        finishWork(registration);
        rows.add(registration);
    }
    // The invoice steps work straight on the database, so the projects they refer to are written
    // out first.
    rows.flush();
}

/// What a project invoice charges for the work: one service, for the amount of the line whose place it takes, so that
/// the invoice's totals and bookings stay as they are.
constexpr char serviceGroup[] = "900";
constexpr char serviceText[] = "MONTAGE EN INDIENSTSTELLING";

/// The first line of a transferred invoice that carries no levy becomes its service.
void chargeTransferredService(Context& ctx, const QString& number)
{
    using namespace f_fhpx;
    const db::Expr ofInvoice = fh_dok == codes::invoiceLetter && fh_nrf == number;
    // Only a line with an article, without levies and without discount qualifies, because its
    // amount is then simply quantity times price and can be carried over to another line. The
    // lowest section and line code comes first.
    const std::optional<db::Row> line = ctx.db.first(db::Query(f_fhpx::table)
                                                         .where(ofInvoice && fh_art != "" && fh_recupel == 0 &&
                                                                fh_bijdrage2 == 0 && fh_bijdrage3 == 0 && fh_kor == 0)
                                                         .orderBy({fh_rnr, fh_det}));
    // An invoice without such a line stays on its project but keeps its lines as they are.
    if (!line)
        return;
    // Uses the old unit code, which the update below blanks. Where PrEH leaves the amount as it
    // is, 12 at 3.25 gives 39.00, and the line becomes 1 at 39.00.
    const Decimal amount = PrEH(ctx, (*line)[fh_aan] * (*line)[fh_bedbf], (*line)[fh_ehc]).rounded(2);
    // Section and line code narrow the update to the one line that was found. The cost goes to 0,
    // since no article is left on the line.
    ctx.db.update(f_fhpx::table, ofInvoice && fh_rnr == (*line)[fh_rnr] && fh_det == (*line)[fh_det],
                  {db::assign(fh_gro, serviceGroup), db::assign(fh_art, ""), db::assign(fh_oms, serviceText),
                   db::assign(fh_aan, Decimal(1)), db::assign(fh_ehc, ""), db::assign(fh_evv, amount),
                   db::assign(fh_bedbf, amount), db::assign(fh_akp, Decimal(0))});
}

/// The same for an open invoice, whose line must also leave no programming.
void chargeOpenService(Context& ctx, const QString& number)
{
    using namespace f_dfpx;
    const db::Expr ofInvoice = df_doc == codes::invoiceLetter && df_nr == number;
    const std::optional<db::Row> line =
        ctx.db.first(db::Query(f_dfpx::table)
                         .where(ofInvoice && df_art != "" && df_recupel == 0 && df_bijdrage2 == 0 &&
                                df_bijdrage3 == 0 && df_kort == 0 && df_progeenh == 0)
                         .orderBy({df_rnr, df_det}));
    if (!line)
        return;
    // As for a transferred invoice, the amount has to be worked out before the quantity, price and
    // unit are replaced.
    const Decimal amount = PrEH(ctx, (*line)[df_aant] * (*line)[df_vkp], (*line)[df_vke]).rounded(2);
    // Clears df_gak along with df_akp, so that neither cost figure of the former article remains.
    ctx.db.update(f_dfpx::table, ofInvoice && df_rnr == (*line)[df_rnr] && df_det == (*line)[df_det],
                  {db::assign(df_grc, serviceGroup), db::assign(df_art, ""), db::assign(df_oms, serviceText),
                   db::assign(df_aant, Decimal(1)), db::assign(df_vke, ""), db::assign(df_vkp, amount),
                   db::assign(df_akp, Decimal(0)), db::assign(df_gak, Decimal(0))});
}

/// Charges every n-th transferred invoice on a project, with a service in place of one of its lines.
void chargeTransferredInvoices(Context& ctx, const ProjectVolume& volume, const ProjectNumbers& projectNumber)
{
    using namespace f_fhhpx;
    // The numbers are read in full before any invoice is changed, and in order, so that the same
    // invoices are chosen for the same data.
    const std::vector<db::Record> headers = ctx.db.records(
        db::Query(f_fhhpx::table).where(fhh_doc == codes::invoiceLetter).select({fhh_nr}).orderBy({fhh_nr}));
    int project = 0;
    // With a step of 10 this takes the invoices at positions 0, 10, 20 and so on. The step must be
    // at least 1, or the loop would not advance.
    for (size_t at = 0; at < headers.size(); at += volume.invoicesPerProjectInvoice) {
        const QString number = headers[at][fhh_nr];
        // The project counter moves on once per charged invoice, so consecutive charged invoices
        // go to consecutive projects until the numbers wrap.
        ctx.db.update(f_fhhpx::table, fhh_doc == codes::invoiceLetter && fhh_nr == number,
                      {db::assign(fhh_pj, projectNumber(project++))});
        chargeTransferredService(ctx, number);
    }
}

void chargeOpenInvoices(Context& ctx, const ProjectNumbers& projectNumber)
{
    using namespace f_hfpx;
    const std::vector<db::Record> headers =
        ctx.db.records(db::Query(f_hfpx::table).where(hf_doc == codes::invoiceLetter).select({hf_nr}).orderBy({hf_nr}));
    for (size_t at = 0; at < headers.size(); at += 2) {
        const QString number = headers[at][hf_nr];
        // Here the position in the list picks the project: the invoice at position 4 goes to the
        // project with index 4, wrapped to the number of projects.
        ctx.db.update(f_hfpx::table, hf_doc == codes::invoiceLetter && hf_nr == number,
                      {db::assign(hf_pj, projectNumber(static_cast<int>(at)))});
        chargeOpenService(ctx, number);
    }
}

} // namespace

void addProjectWork(Context& ctx, const ProjectVolume& volume)
{
    // Has to come before ProjectNumbers is used, which divides by the number of projects.
    if (volume.projects == 0)
        return;
    // Reads the highest number before any project is added, so the range stays fixed while the
    // rows are written.
    const ProjectNumbers projectNumber(ctx, volume.projects);
    BulkWriter rows(ctx.db);
    Dice dice;
    addStaff(ctx, rows);
    addProjects(ctx, volume, projectNumber, rows, dice);
    chargeTransferredInvoices(ctx, volume, projectNumber);
    chargeOpenInvoices(ctx, projectNumber);
    // The projects were numbered without the series, so its counter is moved past them; otherwise
    // it could hand out the same numbers again.
    setCounter(ctx, "PRJ", projectNumber.last());
}

} // namespace orbelin::sample
