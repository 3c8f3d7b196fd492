/*
 * Fills the test database with one customer and his articles, and stores orders, delivery notes,
 * return slips and quotes for him. The constructor writes the shared master data; after that each
 * add function turns the same Line values into the columns of its own kind of document and returns
 * the header row, which a test can pass on to a print function. The functions differ in what they
 * keep of a Line and in whether they store section rows. Everything goes through the Context given
 * to the constructor, and document numbers must be chosen by the test.
 */
#pragma once

#include "core/context.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_magpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_rrpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/recupel.h"
#include "setup/model_dossier.h"

namespace orbelin::test {

/// A customer, three articles (one a composite of two parts, one with a levy) and helpers that store documents of
/// every kind for them. Derive a fixture from it after FirmTest or FormTest.
class SampleDocuments {
protected:
    // Writes to the database at once, so ctx must already be usable. Base classes are constructed
    // in the order in which they are declared, which is why the base that owns ctx has to come
    // first. The price category set here, 2, decides which of the numbered postage settings apply
    // to this customer.
    explicit SampleDocuments(Context& ctx) : m_ctx(ctx)
    {
        using namespace klpx;
        m_ctx.db.insert(db::Row(klpx::table)
                            .set(kl_cod, "K1")
                            .set(kl_nam, "Elektro Peeters")
                            .set(kl_str, "Kerkstraat 12")
                            .set(kl_pnr, "2000")
                            .set(kl_wpl, "Antwerpen")
                            .set(kl_lnd, model::belgium)
                            .set(kl_t, "N")
                            .set(kl_prijsgroep, "2"));
        m_ctx.db.insert(db::Row(recupel::table).set(recupel::re_code, "REC").set(recupel::re_oms_doc, "Recupel"));
        // The cable refers to the levy by its code REC and the cabinet to its parts list by
        // L-KAST. The third article has neither a levy nor a list, though it is itself a part of
        // the cabinet.
        addArticle("KB", "XVB3G25", "FAB-XVB", "", "REC");
        addArticle("SCH", "KAST12", "FAB-KAST", "L-KAST", "");
        addArticle("SCH", "AUT16", "FAB-AUT", "", "");
        using namespace f_sarpx;
        // The quantities are 4 and 1. DIN is only named in the parts list and gets no article row,
        // so code that looks up the article of a part meets both a part that exists and one that
        // doesn't.
        for (const auto& [line, article, text, quantity] :
             {std::tuple{"000010", "AUT16", "Automaat 16 A", 4}, {"000020", "DIN", "DIN-rail", 1}})
            m_ctx.db.insert(db::Row(f_sarpx::table)
                                .set(sar_cod, "L-KAST")
                                .set(sar_lnr, line)
                                .set(sar_grc, "SCH")
                                .set(sar_art, article)
                                .set(sar_omn, text)
                                .set(sar_vke, "ST")
                                .set(sar_aant, quantity));
    }

    // The description is set to the code, so a print that shows "Kabel" or "Verdeelkast" took the
    // text from the document line and not from the article. An empty link or levy means the
    // article has none.
    void addArticle(const QString& group, const QString& code, const QString& fabcode, const QString& link,
                    const QString& levy)
    {
        using namespace f_arpx;
        m_ctx.db.insert(db::Row(f_arpx::table)
                            .set(ar_grc, group)
                            .set(ar_cod, code)
                            .set(ar_omn, code)
                            .set(ar_fabcode, fabcode)
                            .set(ar_link, link)
                            .set(ar_recupel, levy));
    }

    // One document line, independent of the kind of document. Tests fill it by position as well as
    // by name, so the order of the fields matters: moving one would shift values such as {"", "",
    // "Werk", 1, 50}, and designated initializers must follow the declared order too. Only
    // addNote() stores all the fields: backOrder is left out by the other three, programming also
    // by return slips, and vatCode and parts also by quotes.
    struct Line {
        QString group;
        QString article;
        QString text;
        Decimal quantity;
        Decimal price;
        QString vatCode = "3";
        Decimal levy = 0;
        // Counted per unit of the line: 2 units on a line with quantity 3 print as 6, which at a
        // tariff of 12.50 makes 75.
        Decimal programmingUnits = 0;
        Decimal programmingTariff = 0;
        bool parts = false;
        QString detail = {}; ///< else in steps of 20
        QString section = "000020";
        Decimal discount = 0;
        Decimal backOrder = 0;
    };

    // Document numbers are stored as text of eight digits, so 7 becomes "00000007". A query or a
    // row made by hand has to use the same form to match.
    static QString number(int n) { return NullLead(Decimal(n), 8); }
    // The index runs through the whole document and does not start again in each section: the
    // first line gets "000020", the second "000040", even if they are in different sections. A
    // detail given by the test is used as it stands and isn't checked for duplicates.
    static QString detailOf(const Line& line, int index)
    {
        return line.detail.isEmpty() ? NullLead(Decimal(20 * (index + 1)), 6) : line.detail;
    }

    // Stores an order with its lines and returns the header. A section exists here only as a
    // number on the line, as no section row is written, in contrast to the other kinds of
    // document. An empty list of lines leaves an order with a header alone, which the postage test
    // uses.
    db::Row addOrder(int n, const std::vector<Line>& lines, const std::function<void(db::Row&)>& change = {})
    {
        using namespace f_hopx;
        db::Row header(f_hopx::table);
        header.set(ho_nr, number(n))
            .set(ho_klt, "K1")
            .set(ho_naam, "Elektro Peeters")
            .set(ho_dat, QDate(2026, 6, 10))
            .set(ho_mnt, model::euro)
            .set(ho_bvw, model::thirtyDays)
            .set(ho_lvw, model::deliveryTerm)
            .set(ho_stbtw, "3");
        // Runs after the defaults and before the insert, so a test can replace any of the values
        // above and finds the change both in the database and in the returned row. The check is
        // needed because calling an empty std::function throws.
        if (change)
            change(header);
        m_ctx.db.insert(header);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            using namespace f_dopx;
            m_ctx.db.insert(db::Row(f_dopx::table)
                                .set(do_nr, number(n))
                                .set(do_rnr, l.section)
                                .set(do_det, detailOf(l, int(i)))
                                .set(do_klt, "K1")
                                .set(do_grc, l.group)
                                .set(do_art, l.article)
                                .set(do_oms, l.text)
                                .set(do_aant, l.quantity)
                                .set(do_vke, "ST")
                                .set(do_vkp, l.price)
                                .set(do_kort, l.discount)
                                .set(do_btw, l.vatCode)
                                .set(do_recupel, l.levy)
                                .set(do_progeenh, l.programmingUnits)
                                .set(do_prog_tarief, l.programmingTariff)
                                .set(do_afddet, l.parts));
        }
        return header;
    }

    // Stores a delivery note, with a row for each section besides the header and the lines. All
    // lines carry the same order number, 7, so they belong to one order when a print groups or
    // sorts by it; that order itself is not stored.
    db::Row addNote(int n, const std::vector<Line>& lines, const std::function<void(db::Row&)>& change = {})
    {
        using namespace f_hlpx;
        db::Row header(f_hlpx::table);
        header.set(hl_nrl, number(n))
            .set(hl_klt, "K1")
            .set(hl_naam, "Elektro Peeters")
            .set(hl_dat, QDate(2026, 6, 10))
            .set(hl_mnt, model::euro)
            .set(hl_bvw, model::thirtyDays)
            .set(hl_stbtw, "3");
        if (change)
            change(header);
        m_ctx.db.insert(header);
        QStringList sections;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            // A section gets its row when the first line in it comes by. Without this check a
            // second line in the same section would insert the section again. The lines may
            // therefore come in any order of sections.
            if (!sections.contains(l.section)) {
                sections << l.section;
                using namespace f_rlpx;
                m_ctx.db.insert(db::Row(f_rlpx::table)
                                    .set(rl_lnr, number(n))
                                    .set(rl_rnr, l.section)
                                    .set(rl_oms, "Rubriek " + l.section)
                                    .set(rl_afdpr, true)
                                    .set(rl_afddet, true));
            }
            using namespace f_dlpx;
            m_ctx.db.insert(db::Row(f_dlpx::table)
                                .set(dl_nrl, number(n))
                                .set(dl_rub, l.section)
                                .set(dl_det, detailOf(l, int(i)))
                                .set(dl_grc, l.group)
                                .set(dl_art, l.article)
                                .set(dl_oms, l.text)
                                .set(dl_aant, l.quantity)
                                .set(dl_vke, "ST")
                                .set(dl_vkp, l.price)
                                .set(dl_kort, l.discount)
                                .set(dl_btw, l.vatCode)
                                .set(dl_recupel, l.levy)
                                .set(dl_progeenh, l.programmingUnits)
                                .set(dl_prog_tarief, l.programmingTariff)
                                .set(dl_afddet, l.parts)
                                .set(dl_backorder, l.backOrder)
                                .set(dl_bonnr, number(7)));
        }
        return header;
    }

    // Works as addNote() does, with fewer values: the header has no payment term and the lines
    // have no order number. The section rows do get a title, so a test can tell whether a print
    // leaves it out.
    db::Row addReturnSlip(int n, const std::vector<Line>& lines, const std::function<void(db::Row&)>& change = {})
    {
        using namespace f_hrpx;
        db::Row header(f_hrpx::table);
        header.set(hr_nr, number(n))
            .set(hr_klt, "K1")
            .set(hr_naam, "Elektro Peeters")
            .set(hr_dat, QDate(2026, 6, 10))
            .set(hr_mnt, model::euro)
            .set(hr_stbtw, "3");
        if (change)
            change(header);
        m_ctx.db.insert(header);
        QStringList sections;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!sections.contains(l.section)) {
                sections << l.section;
                using namespace f_rrpx;
                m_ctx.db.insert(db::Row(f_rrpx::table)
                                    .set(rr_nr, number(n))
                                    .set(rr_rnr, l.section)
                                    .set(rr_oms, "Rubriek " + l.section)
                                    .set(rr_afddet, true));
            }
            using namespace f_drpx;
            m_ctx.db.insert(db::Row(f_drpx::table)
                                .set(dr_nr, number(n))
                                .set(dr_rub, l.section)
                                .set(dr_det, detailOf(l, int(i)))
                                .set(dr_grc, l.group)
                                .set(dr_art, l.article)
                                .set(dr_oms, l.text)
                                .set(dr_aant, l.quantity)
                                .set(dr_vke, "ST")
                                .set(dr_vkp, l.price)
                                .set(dr_kort, l.discount)
                                .set(dr_btw, l.vatCode)
                                .set(dr_recupel, l.levy)
                                .set(dr_afddet, l.parts));
        }
        return header;
    }

    // Stores a quote, which holds the customer's address itself along with an opening and a
    // closing text. No currency is set, so a test that needs one has to put it in through change.
    // The opening text has two lines.
    db::Row addQuote(int n, const std::vector<Line>& lines, const std::function<void(db::Row&)>& change = {})
    {
        using namespace f_ofhpx;
        db::Row header(f_ofhpx::table);
        header.set(oh_nr, number(n))
            .set(oh_klt, "K1")
            .set(oh_naam1, "Elektro Peeters")
            .set(oh_straat, "Kerkstraat 12")
            .set(oh_pnr, "2000")
            .set(oh_wpl, "Antwerpen")
            .set(oh_dat, QDate(2026, 6, 1))
            .set(oh_oms, "Verbouwing werkplaats")
            .set(oh_vtw, model::agent)
            .set(oh_begin, "Geachte klant,\nGraag bieden wij u aan:")
            .set(oh_slot, "Met vriendelijke groeten.");
        if (change)
            change(header);
        m_ctx.db.insert(header);
        QStringList sections;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (!sections.contains(l.section)) {
                sections << l.section;
                using namespace f_ofrpx;
                // Only section 000020 asks for a subtotal, so one quote with two sections shows
                // both cases of the flag.
                m_ctx.db.insert(db::Row(f_ofrpx::table)
                                    .set(or_nr, number(n))
                                    .set(or_rnr, l.section)
                                    .set(or_oms, "Rubriek " + l.section)
                                    .set(or_omstot, "Totaal rubriek " + l.section)
                                    .set(or_afdtot, l.section == "000020"));
            }
            using namespace f_ofdpx;
            m_ctx.db.insert(db::Row(f_ofdpx::table)
                                .set(od_nr, number(n))
                                .set(od_rnr, l.section)
                                .set(od_lnr, detailOf(l, int(i)))
                                .set(od_grc, l.group)
                                .set(od_art, l.article)
                                .set(od_oms, l.text)
                                .set(od_aant, l.quantity)
                                .set(od_vke, "ST")
                                .set(od_vkp, l.price)
                                .set(od_kort, l.discount)
                                .set(od_recupel, l.levy)
                                .set(od_progeenh, l.programmingUnits)
                                .set(od_prog_tarief, l.programmingTariff));
        }
        return header;
    }

private:
    // Refers to the fixture's context and doesn't own it, so it must outlive this object.
    Context& m_ctx;
};

} // namespace orbelin::test
