#pragma once

#include "platform/db/database.h"
#include "schema/agpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/oorspr.h"
#include "support/firm/firm.h"

#include <optional>

namespace orbelin::test {

/// An invoice of one line of cable, `quantity` metres at 12.50, in the history as the transfer leaves it.
inline void soldCable(db::Database& db, const QString& number, const QString& customer, QDate date,
                      const Decimal& quantity)
{
    db.insert(db::Row(f_fhhpx::table)
                  .set(f_fhhpx::fhh_doc, "F")
                  .set(f_fhhpx::fhh_nr, number)
                  .set(f_fhhpx::fhh_klt, customer)
                  .set(f_fhhpx::fhh_naam, "Naam " + customer)
                  .set(f_fhhpx::fhh_dat, date));
    db.insert(db::Row(f_fhpx::table)
                  .set(f_fhpx::fh_dok, "F")
                  .set(f_fhpx::fh_nrf, number)
                  .set(f_fhpx::fh_klt, customer)
                  .set(f_fhpx::fh_dat, date)
                  .set(f_fhpx::fh_gro, "KAB")
                  .set(f_fhpx::fh_art, "G100")
                  .set(f_fhpx::fh_aan, quantity)
                  .set(f_fhpx::fh_ehc, "M")
                  .set(f_fhpx::fh_bedbf, Decimal::fromUnits(1250, 2)));
}

/// An empty firm with an invoice history written as the transfer leaves it: a header, and lines that copy its kind,
/// number, customer and date.
class HistoryTest : public EmptyFirmTest {
protected:
    struct Line {
        QString gro = "KB";
        Decimal aan = 1;
        Decimal bedbf = 10;
        QString ehc = "ST";
        Decimal kor = 0;
        Decimal glkort = 0;
        QString oorspr;
        Decimal levies;             ///< the first levy per unit
        Decimal akp;                ///< the purchase price per price unit
        std::optional<QString> art; ///< "ART" and the group when not given
        QString oms;
    };

    void agent(const QString& code, const QString& name, bool selected = false)
    {
        ctx.db.insert(
            db::Row(agpx::table).set(agpx::ag_cod, code).set(agpx::ag_naam, name).set(agpx::ag_sel, selected));
    }
    void customer(const QString& code, const QString& name, const QString& agent)
    {
        ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, code).set(klpx::kl_nam, name).set(klpx::kl_agt, agent));
    }
    void group(const QString& code, const QString& description)
    {
        ctx.db.insert(db::Row(f_grpx::table).set(f_grpx::gr_cod, code).set(f_grpx::gr_oms, description));
    }
    void origin(const QString& code, const QString& description, bool selected = false)
    {
        ctx.db.insert(db::Row(oorspr::table)
                          .set(oorspr::or_cod, code)
                          .set(oorspr::or_oms, description)
                          .set(oorspr::or_sel, selected));
    }

    /// A document of the history; "K" is a credit note.
    void document(const QString& kind, const QString& number, const QString& klant, QDate date,
                  const std::vector<Line>& lines, const Decimal& port = 0, const QString& naam = {})
    {
        using namespace f_fhhpx;
        ctx.db.insert(db::Row(f_fhhpx::table)
                          .set(fhh_doc, kind)
                          .set(fhh_nr, number)
                          .set(fhh_klt, klant)
                          .set(fhh_naam, naam.isEmpty() ? "Naam " + klant : naam)
                          .set(fhh_dat, date)
                          .set(fhh_port, port));
        int code = 0;
        for (const Line& line : lines) {
            using namespace f_fhpx;
            code += 10;
            ctx.db.insert(db::Row(f_fhpx::table)
                              .set(fh_dok, kind)
                              .set(fh_nrf, number)
                              .set(fh_det, QString::number(code))
                              .set(fh_klt, klant)
                              .set(fh_dat, date)
                              .set(fh_gro, line.gro)
                              .set(fh_art, line.art.value_or("ART" + line.gro))
                              .set(fh_oms, line.oms)
                              .set(fh_akp, line.akp)
                              .set(fh_aan, line.aan)
                              .set(fh_ehc, line.ehc)
                              .set(fh_bedbf, line.bedbf)
                              .set(fh_kor, line.kor)
                              .set(fh_glkort, line.glkort)
                              .set(fh_oorspr, line.oorspr)
                              .set(fh_recupel, line.levies));
        }
    }
};

} // namespace orbelin::test
