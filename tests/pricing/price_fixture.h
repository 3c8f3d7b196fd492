/*
 * Supplies a small catalogue of one group, two articles, a customer and a dollar rate, with
 * helpers to add and change rows. The data class needs only a context, so it can be combined with
 * different test bases; PriceTest joins it to the plain firm test. Articles and rules are written
 * straight to the database, and the code under test reads them there. The constructor builds the
 * catalogue with the same helpers that the tests use afterwards.
 */
#pragma once

#include "platform/db/database.h"
#include "pricing/article_key.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {

/// A small catalogue. Group KAB gives category 2 a discount of 30 and a markup of 50, the default category 1 10 and
/// 100. Both articles cost 100 gross and 80 net; customer Maes is in category 2; a euro is 1.1 dollar.
class PriceData {
public:
    using Values = std::initializer_list<std::pair<const db::AnyField&, Value>>;

    // The keys and the offer counter are members with initial values, so they are ready when the
    // body adds its rows.
    explicit PriceData(Context& ctx) : m_db(ctx.db)
    {
        using namespace f_grpx;
        ctx.ms.ms_rndakp = 2;
        ctx.ms.ms_rndvkp = 2;
        add({{gr_cod, "KAB"}, {gr_oms, "KABEL"}, {gr_kor1, 10}, {gr_verh1, 100}, {gr_kor2, 30}, {gr_verh2, 50}});
        add({{klpx::kl_cod, maes}, {klpx::kl_nam, "Elektro Maes"}, {klpx::kl_prijsgroep, "2"}});
        add({{koersen::ks_munt, dollar}, {koersen::ks_dat, QDate(2026, 1, 1)}, {koersen::ks_coef2, 1.1_d}});
        addArticle(gross, 1);
        addArticle(net, 2);
    }

    // The first field decides the table, so the list must not be empty and its fields must belong
    // to one table. The returned row can be passed to change or reread.
    db::Row add(Values values)
    {
        db::Row row(*values.begin()->first.table);
        for (const auto& [field, value] : values)
            row.setValue(field, value);
        m_db.insert(row);
        return row;
    }
    // Works on a copy: the caller's row keeps its old values, so use reread before building on the
    // change.
    void change(db::Row row, Values values)
    {
        for (const auto& [field, value] : values)
            row.setValue(field, value);
        m_db.save(row);
    }
    db::Row reread(const db::Row& row) { return m_db.find(row.table(), row.id()).value(); }

    db::Row articleRow(const ArticleKey& key) { return m_db.find(f_arpx::tag::arcod, {key.group, key.code}).value(); }
    db::Row groupRow() { return m_db.find(f_grpx::tag::grcod, {"KAB"}).value(); }
    db::Row customerRow() { return m_db.find(klpx::tag::code, {maes}).value(); }

    // For Maes, method 1 takes the discount of 30 off the gross mean, 100 to 70, and method 2 puts
    // the markup of 50 on the net one, 80 to 120.
    void addArticle(const ArticleKey& key, int method)
    {
        using namespace f_arpx;
        add({{ar_grc, key.group},
             {ar_cod, key.code},
             {ar_omn, "Kabel " + key.code},
             {ar_berek, method},
             {ar_vkp, 100},
             {ar_akp, 80}});
        addOffer(key, 100, 20);
    }
    db::Row addOffer(const ArticleKey& key, Decimal price, Decimal discount, bool inMean = true)
    {
        using namespace f_larpx;
        // One number serves as both detail and supplier, so each offer gets a supplier of its own:
        // 000001 for G100, 000002 for N100.
        const QString number = QString::number(++m_offers).rightJustified(6, u'0');
        return add({{lar_grc, key.group},
                    {lar_cod, key.code},
                    {lar_det, number},
                    {lar_lev, number},
                    {lar_btp, price},
                    {lar_kor, discount},
                    {lar_gem, inMean}});
    }
    // The range runs over article codes within KAB: from N to N100 takes in N100 but not G100.
    db::Row addRange(const QString& first, const QString& last, Decimal discount, Decimal markup)
    {
        using namespace f_klprz;
        return add({{kp_code, "S"},
                    {kp_klt, maes},
                    {kp_vangrc, "KAB"},
                    {kp_vanart, first},
                    {kp_totart, last},
                    {kp_kort, discount},
                    {kp_verh, markup}});
    }
    // A fixed price names one article and leaves kp_totart unset.
    db::Row addFixedPrice(const ArticleKey& key, Decimal price, const QString& info = {})
    {
        using namespace f_klprz;
        return add({{kp_code, "K"},
                    {kp_klt, maes},
                    {kp_vangrc, key.group},
                    {kp_vanart, key.code},
                    {kp_prijs, price},
                    {kp_info, info}});
    }

    const QString maes = "000001";
    const QString dollar = "000900";
    const ArticleKey gross{"KAB", "G100"};
    const ArticleKey net{"KAB", "N100"};
    // No row is stored under this key; it serves to ask for an article that does not exist.
    const ArticleKey missing{"KAB", "WEG"};

private:
    db::Database& m_db;
    int m_offers = 0;
};

// The order of the bases matters: the firm test provides ctx, which the catalogue uses while it is
// being constructed.
class PriceTest : public FirmTest, public PriceData {
protected:
    PriceTest() : PriceData(ctx) {}

    // Taken from the firm's clock, the same day that the code under test is expected to see.
    const QDate today = firm.clock.today();
};

} // namespace orbelin::test
