/*
 * Gives document flow tests a small firm to work on and compact ways to read the outcome. The add
 * helpers insert rows directly through ctx.db rather than through the conversions under test, and
 * return the row where a test may want to change it. Lines sit in section "000020" with codes in
 * steps of 20, and line n carries article "X<n>" in group "KB", which is how the lookups find them
 * again. The reading helpers turn stored lines into short strings, so that one list comparison
 * covers order, text and quantities.
 */
#pragma once

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "schema/ordhist.h"
#include "support/firm/firm.h"

namespace orbelin::test {

/// Customers, articles, orders and delivery notes in a few lines, and what became of them.
class FlowTest : public EmptyFirmTest {
protected:
    // `frequency` is what a run's kind is matched against, such as "M" or "W", and `perNote`
    // decides how documents are grouped. The defaults suit a run of kind "M" that joins documents.
    void addCustomer(const QString& code, const QString& frequency = "M", const QString& perNote = "A",
                     const QString& kind = "B")
    {
        using namespace klpx;
        ctx.db.insert(db::Row(klpx::table)
                          .set(kl_cod, code)
                          .set(kl_nam, "Klant " + code)
                          .set(kl_opv, "KLANT " + code)
                          .set(kl_fak, frequency)
                          .set(kl_vznfak, perNote)
                          .set(kl_srt, kind));
    }

    // Articles go into group "KB" with ar_updstock on and no reservation set, so stockOf starts at
    // "100/0" by default.
    void addArticle(const QString& code, const Decimal& stock = 100)
    {
        using namespace f_arpx;
        ctx.db.insert(db::Row(f_arpx::table)
                          .set(ar_grc, "KB")
                          .set(ar_cod, code)
                          .set(ar_omn, "Kabel " + code)
                          .set(ar_nve, "m")
                          .set(ar_vor, stock)
                          .set(ar_btw, "3")
                          .set(ar_imp, "700000")
                          .set(ar_updstock, true));
    }

    // An unknown code gives a blank row instead of a failure, so a mistyped code shows up as empty
    // or zero figures.
    db::Row article(const QString& code) { return ctx.db.findOrBlank(f_arpx::tag::arcod, {"KB", code}); }

    /// A delivery note with `lines` article lines of 1 piece at 10.
    db::Row addNote(const QString& number, const QString& customer, int lines = 1, QDate date = {})
    {
        using namespace f_hlpx;
        // The returned row is the header alone. Lines count from 1, so a test that adds a text
        // line to a one-line note uses position 2.
        db::Row note(f_hlpx::table);
        note.set(hl_nrl, number)
            .set(hl_klt, customer)
            .set(hl_naam, "Klant " + customer)
            .set(hl_dat, date.isValid() ? date : QDate(2026, 6, 10))
            .set(hl_mnt, "EUR")
            .set(hl_bvw, "30D")
            .set(hl_taal, "N")
            .set(hl_stbtw, "3")
            .set(hl_imp, "700000");
        ctx.db.insert(note);
        for (int line = 1; line <= lines; ++line)
            addNoteLine(number, line, 1);
        return note;
    }

    // Quantity 0 makes a text line without group or article. Unlike addOrderLine this creates no
    // article record, so a test that needs one adds it itself.
    db::Row addNoteLine(const QString& note, int line, const Decimal& quantity, const Decimal& backOrder = 0,
                        const QString& text = "Kabel")
    {
        using namespace f_dlpx;
        const QString code = NullLead(Decimal(20 * line), 6);
        db::Row row(f_dlpx::table);
        row.set(dl_nrl, note)
            .set(dl_rub, "000020")
            .set(dl_det, code)
            .set(dl_key, note + "000020" + code)
            .set(dl_grc, quantity.isZero() ? "" : "KB")
            .set(dl_art, quantity.isZero() ? "" : "X" + QString::number(line))
            .set(dl_oms, text)
            .set(dl_aant, quantity)
            .set(dl_backorder, backOrder)
            .set(dl_vkp, 10)
            .set(dl_btw, "3")
            .set(dl_imp, "700000")
            .set(dl_bonnr, "00000077");
        ctx.db.insert(row);
        return row;
    }

    /// An order of the customer with lines of article "X<n>", each with its balance and quantity to deliver now.
    db::Row addOrder(const QString& number, const QString& customer,
                     const std::vector<std::pair<Decimal, Decimal>>& lines = {{10, 10}})
    {
        using namespace f_hopx;
        db::Row order(f_hopx::table);
        order.set(ho_nr, number)
            .set(ho_klt, customer)
            .set(ho_naam, "Klant " + customer)
            .set(ho_dat, QDate(2026, 6, 1))
            .set(ho_mnt, "EUR")
            .set(ho_bvw, "30D")
            .set(ho_taal, "N")
            .set(ho_stbtw, "3");
        ctx.db.insert(order);
        // Positions start at 1, so the first pair becomes code "000020" with article "X1".
        int at = 0;
        for (const auto& [balance, now] : lines)
            addOrderLine(number, customer, ++at, balance, now);
        return order;
    }

    // Writes the balance to do_aant but does not reserve it on the article, so the reserved figure
    // does not rise by merely adding an order.
    db::Row addOrderLine(const QString& order, const QString& customer, int at, const Decimal& balance,
                         const Decimal& now)
    {
        using namespace f_dopx;
        const QString code = NullLead(Decimal(20 * at), 6);
        if (!ctx.db.exists(f_arpx::tag::arcod, {"KB", "X" + QString::number(at)}))
            addArticle("X" + QString::number(at));
        db::Row line(f_dopx::table);
        line.set(do_nr, order)
            .set(do_rnr, "000020")
            .set(do_det, code)
            .set(do_key, order + "000020" + code)
            .set(do_klt, customer)
            .set(do_grc, "KB")
            .set(do_art, "X" + QString::number(at))
            .set(do_oms, "Kabel")
            .set(do_aant, balance)
            .set(do_nulev, now)
            .set(do_vkp, 10)
            .set(do_btw, "3");
        ctx.db.insert(line);
        return line;
    }

    // `at` is the position given to addOrderLine, not the code. A line that does not exist comes
    // back blank.
    db::Row orderLine(const QString& order, int at)
    {
        return ctx.db.findOrBlank(f_dopx::tag::code, {order, "000020", NullLead(Decimal(20 * at), 6)});
    }

    /// Stock, then reserved.
    QString stockOf(const QString& code)
    {
        // For example "93/3" after 7 of 100 pieces have left and 3 remain reserved.
        const db::Row row = article(code);
        return row[f_arpx::ar_vor].toString() + "/" + row[f_arpx::ar_ibo].toString();
    }

    /// Each line of a delivery note as "code text quantity backorder", or "code text".
    QStringList noteLinesOf(const QString& number)
    {
        using namespace f_dlpx;
        QStringList texts;
        // Figures are left out only if both the article and the quantity are missing. An article
        // with nothing delivered keeps them, as in "000060 Kabel B 0 10", so its back order stays
        // visible.
        for (const db::Row& line : ctx.db.rows(db::Query(f_dlpx::tag::code, {number}).orderBy(f_dlpx::tag::code)))
            texts << (line[dl_det] + " " + line[dl_oms] +
                      (line[dl_art].isEmpty() && line[dl_aant].isZero()
                           ? ""
                           : " " + line[dl_aant].toString() + " " + line[dl_backorder].toString()))
                         .trimmed();
        return texts;
    }

    // Empty once the note's header is no longer stored.
    std::optional<db::Row> note(const QString& number) { return ctx.db.find(f_hlpx::tag::code, {number}); }

    // "F" selects invoices and "K" credit notes; both kinds share one table.
    std::vector<db::Row> invoices(const QString& kind = "F")
    {
        return ctx.db.rows(db::Query(f_hfpx::table).where(f_hfpx::hf_doc == kind).orderBy(f_hfpx::tag::code));
    }

    /// Each line of an invoice as "code text quantity", or "code text" for a text line.
    QStringList invoiceLines(const QString& number, const QString& kind = "F")
    {
        using namespace f_dfpx;
        QStringList texts;
        // The article alone decides whether a quantity follows. A blank separator line comes out
        // as its bare code, such as "000080", because the trailing space is trimmed.
        for (const db::Row& line : ctx.db.rows(db::Query(f_dfpx::tag::code, {kind, number}).orderBy(f_dfpx::tag::code)))
            texts << (line[df_det] + " " + line[df_oms] +
                      (line[df_art].isEmpty() ? "" : " " + line[df_aant].toString()))
                         .trimmed();
        return texts;
    }

    /// The note numbers that the invoice lines name, with repeats.
    QStringList billedNotes()
    {
        using namespace f_dfpx;
        QStringList notes;
        // Text lines are skipped. The document kind is not filtered, so article lines of credit
        // notes count as well.
        for (const db::Row& line : ctx.db.rows(db::Query(f_dfpx::table).where(df_art != "")))
            notes << line[df_bonnr] + "/" + line[df_bondet];
        // Sorting makes the result independent of the order of billing. Repeats stay, so a note
        // line billed twice appears twice and fails the comparison.
        notes.sort();
        return notes;
    }
};

} // namespace orbelin::test
