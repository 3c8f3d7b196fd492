/*
 * Gives the transfer tests a customer, documents to book and ways to read the result. addDocument
 * writes a header and its lines to the tables of open documents. transferAll or a test's own call
 * books them, after which booking, amounts and journalTotal read the journals. The customer K1
 * from SetUp must exist first, since every header refers to it.
 */
#pragma once

#include "core/global_settings.h"
#include "core/sysvar.h"
#include "finance/accounting_transfer.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "setup/model_dossier.h"
#include "support/firm/firm.h"

namespace orbelin::test {

/// Printed invoices and credit notes of the model firm, ready to go to the accounting.
class TransferTest : public FirmTest {
protected:
    // Quantity and price are what a test normally sets. The defaults give a plain sales line at 21
    // % VAT without discount, levy or programming.
    struct Line {
        Decimal quantity;
        Decimal price;
        QString vatCode = "3";
        QString account = model::salesAccount;
        Decimal discount = 0;
        Decimal levy = 0;
        Decimal programmingUnits = 0;
        Decimal programmingTariff = 0;
    };

    void SetUp() override
    {
        using namespace klpx;
        ctx.db.insert(
            db::Row(klpx::table).set(kl_cod, "K1").set(kl_nam, "Elektro Peeters").set(kl_lnd, model::belgium));
    }

    // Stores the header before its lines and returns it, so that a test can change it later
    // through update. An invalid date, which is also the default, becomes 10 June 2026.
    db::Row addDocument(const QString& kind, int number, const std::vector<Line>& lines, QDate date = {})
    {
        using namespace f_hfpx;
        db::Row header(f_hfpx::table);
        header.set(hf_doc, kind)
            .set(hf_nr, NullLead(Decimal(number), 8))
            .set(hf_klt, "K1")
            .set(hf_naam, "Elektro Peeters")
            .set(hf_dat, date.isValid() ? date : QDate(2026, 6, 10))
            .set(hf_mnt, model::euro)
            .set(hf_omr, 1)
            .set(hf_bvw, model::thirtyDays)
            .set(hf_stbtw, "3")
            .set(hf_taal, "N")
            .set(hf_ref, "WERF 12")
            .set(hf_afd, "*");
        ctx.db.insert(header);
        // Raised by 20 before each line, so the lines are numbered 000020, 000040 and so on.
        int code = 0;
        for (const Line& line : lines)
            addLine(kind, header[hf_nr], code += 20, line);
        return header;
    }

    // The number must already be padded to eight digits as in the header, because kind and number
    // tie the line to its document.
    void addLine(const QString& kind, const QString& number, int code, const Line& line)
    {
        using namespace f_dfpx;
        ctx.db.insert(db::Row(f_dfpx::table)
                          .set(df_doc, kind)
                          .set(df_nr, number)
                          .set(df_rnr, "000020")
                          .set(df_det, NullLead(Decimal(code), 6))
                          .set(df_grc, "KB")
                          .set(df_art, "XVB3G25")
                          .set(df_oms, "Kabel")
                          .set(df_aant, line.quantity)
                          .set(df_vkp, line.price)
                          .set(df_kort, line.discount)
                          .set(df_btw, line.vatCode)
                          .set(df_imp, line.account)
                          .set(df_recupel, line.levy)
                          .set(df_progeenh, line.programmingUnits)
                          .set(df_prog_tarief, line.programmingTariff));
    }

    // Changes the caller's own row and then saves it, so the row in the test and the stored one
    // stay the same.
    void update(db::Row& header, const std::function<void(db::Row&)>& change)
    {
        change(header);
        ctx.db.save(header);
    }

    // The two pairs are the number ranges for invoices and for credit notes. Both run from 1 to
    // the highest number of eight digits, so no positive number is left out.
    TransferResult transferAll() { return transferToAccounting(ctx, {"00000001", "99999999", "00000001", "99999999"}); }

    // Selects on journal and number without the book year. The order by line number lets tests
    // compare the lines by position.
    std::vector<db::Row> booking(const QString& journal, int number)
    {
        using namespace hipx;
        return ctx.db.rows(
            db::Query(hipx::table).where(hi_afk == journal && hi_bnr == Decimal(number)).orderBy({hi_lnr}));
    }

    /// Line number and amount of each line of a booking.
    std::vector<std::pair<int, Decimal>> amounts(const QString& journal, int number)
    {
        std::vector<std::pair<int, Decimal>> found;
        for (const db::Row& row : booking(journal, number))
            found.emplace_back(static_cast<int>(row[hipx::hi_lnr].toInt()), row[hipx::hi_bbf]);
        return found;
    }

    // The journal key holds the number in six digits, unlike the eight of the document itself, and
    // the year is fixed at 2026.
    Decimal journalTotal(const QString& journal, int number)
    {
        using namespace hvkd;
        return ctx.db.lookup(hvkd::tag::code, {Decimal(2026), journal, NullLead(Decimal(number), 6)}, hv_totaal);
    }

    // A transferred document leaves this table, so the presence of its header is what makes it
    // open.
    bool isOpen(const QString& kind, int number)
    {
        return ctx.db.exists(f_hfpx::tag::code, {kind, NullLead(Decimal(number), 8)});
    }
};

} // namespace orbelin::test
