/*
 * Fills a test database with a fixed pair of suppliers and a fixed pair of articles, and gives
 * fixtures short calls to add purchase orders, price requests and supplier references on top of
 * them. Construction writes the suppliers and articles; the helpers then insert directly through
 * the context's database, the header row before its detail rows, without opening a form. A header
 * and its lines are tied together by the number text that number() builds from the same n.
 */
#pragma once

#include "core/context.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/lvpx.h"

#include <QDate>

#include <functional>

namespace orbelin::test {

/// Two suppliers, two articles, and helpers that write purchase orders and price requests for them as the order and
/// request forms store them. Derive a fixture from it after FirmTest or FormTest.
class SampleOrders {
protected:
    // Inserts rows while constructing, so ctx must already have a working database. C++ constructs
    // bases in the order they are listed, which is why the firm fixture has to come before this
    // class.
    explicit SampleOrders(Context& ctx) : m_ctx(ctx)
    {
        using namespace lvpx;
        // The search names sort the other way round from the codes.
        for (const auto& [code, search, name, town] :
             {std::tuple{"L1", "ZWART", "Zwart Kabels", "Gent"}, {"L2", "ALFA", "Alfa Elektro", "Brugge"}})
            m_ctx.db.insert(db::Row(lvpx::table)
                                .set(lv_cod, code)
                                .set(lv_opv, search)
                                .set(lv_nam, name)
                                .set(lv_str, "Industrieweg 4")
                                .set(lv_pnr, "9000")
                                .set(lv_wpl, town)
                                .set(lv_tel, "09 123 45 67")
                                .set(lv_fax, "09 123 45 68")
                                .set(lv_t, "N"));
        using namespace f_arpx;
        // XVB3G2 is the beginning of XVB3G25, and in ar_fabcode it is the other way round, as the
        // longer article has the shorter text. A match on the beginning can therefore find both
        // rows where an exact match finds one.
        for (const auto& [code, fabcode] : {std::pair{"XVB3G25", "FAB-XVB"}, {"XVB3G2", "FAB-XVB2"}})
            m_ctx.db.insert(db::Row(f_arpx::table)
                                .set(ar_grc, "KB")
                                .set(ar_cod, code)
                                .set(ar_omn, code)
                                .set(ar_fabcode, fabcode)
                                .set(ar_vor, 12)
                                .set(ar_ilb, 5));
    }

    // The defaults describe an open line: nothing received, not closed. Article, text and quantity
    // are enough for most cases.
    struct Line {
        QString article; ///< of group "KB"; empty for a free line
        QString text;
        Decimal quantity;
        Decimal price = 0;
        Decimal received = 0;
        bool closed = false;
    };

    // Turns a test's plain int into key text of width 8. Use it for lookups too, since the tables
    // hold the text and not the int.
    static QString number(int n) { return NullLead(Decimal(n), 8); }

    // Returns the header as it was inserted; the lines are not part of it. They take their number
    // from n and their supplier from the argument, so a change that alters bh_nr or bh_lev does
    // not reach them.
    db::Row addOrder(int n, const QString& supplier, const std::vector<Line>& lines,
                     const std::function<void(db::Row&)>& change = {})
    {
        using namespace f_bshpx;
        db::Row header(f_bshpx::table);
        header.set(bh_nr, number(n))
            .set(bh_lev, supplier)
            .set(bh_levnaam, supplier == "L1" ? "Zwart Kabels" : "Alfa Elektro")
            .set(bh_taal, "N")
            .set(bh_prz, true)
            .set(bh_datc, QDate(2026, 6, 1))
            .set(bh_opmaak, "ANN")
            .set(bh_soort, 0)
            .set(bh_ref, "Werf " + QString::number(n));
        // Runs after the defaults and before the insert, so it can replace any header field. The
        // test is needed because calling an empty std::function throws.
        if (change)
            change(header);
        m_ctx.db.insert(header);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            using namespace f_bsdpx;
            // Lines are numbered in steps of 20: index 0 gives 20, index 1 gives 40. The one price
            // goes into both bd_prijs and bd_ntp.
            m_ctx.db.insert(db::Row(f_bsdpx::table)
                                .set(bd_nr, number(n))
                                .set(bd_det, NullLead(Decimal(20 * int(i + 1)), 6))
                                .set(bd_lev, supplier)
                                .set(bd_grc, l.article.isEmpty() ? QString() : "KB")
                                .set(bd_art, l.article)
                                .set(bd_oms, l.text)
                                .set(bd_aant, l.quantity)
                                .set(bd_ake, "M")
                                .set(bd_prijs, l.price)
                                .set(bd_ntp, l.price)
                                .set(bd_gelev, l.received)
                                .set(bd_annul, l.closed));
        }
        return header;
    }

    struct RequestLine {
        QString article;
        QString text;
        Decimal quantity;
    };

    // Numbers its lines like addOrder, but puts each line in group "KB", also when the article is
    // empty.
    db::Row addRequest(int n, const QString& supplier, const std::vector<RequestLine>& lines)
    {
        using namespace f_pahpx;
        db::Row header(f_pahpx::table);
        header.set(ah_nr, number(n)).set(ah_lev, supplier).set(ah_datum, QDate(2026, 6, 10));
        m_ctx.db.insert(header);
        for (size_t i = 0; i < lines.size(); ++i) {
            using namespace f_padpx;
            m_ctx.db.insert(db::Row(f_padpx::table)
                                .set(ad_nr, number(n))
                                .set(ad_det, NullLead(Decimal(20 * int(i + 1)), 6))
                                .set(ad_grc, "KB")
                                .set(ad_art, lines[i].article)
                                .set(ad_oms, lines[i].text)
                                .set(ad_aant, lines[i].quantity)
                                .set(ad_ake, "M"));
        }
        return header;
    }

    // lar_det is fixed at the first step of the line numbering, so this suits one reference per
    // article.
    void addSupplierReference(const QString& supplier, const QString& article, const QString& reference)
    {
        using namespace f_larpx;
        m_ctx.db.insert(db::Row(f_larpx::table)
                            .set(lar_grc, "KB")
                            .set(lar_cod, article)
                            .set(lar_det, "000020")
                            .set(lar_lev, supplier)
                            .set(lar_ref, reference));
    }

private:
    // Not owned; the context must outlive this object.
    Context& m_ctx;
};

} // namespace orbelin::test
