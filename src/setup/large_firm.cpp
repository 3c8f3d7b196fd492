/*
 * Fills a dossier with a large volume of invented data, computed from an index and a sequence of
 * dice. LargeFirm writes the masters first: suppliers, groups, a promotion, articles and
 * customers, with each article leaning on the supplier names and groups kept in memory. The trade
 * and then the project work follow, in volumes derived from the same LargeFirmSize. It all happens
 * in one transaction, so an exception on the way leaves none of the rows behind.
 */
#include "setup/large_firm.h"

#include "platform/db/maintenance.h"
#include "platform/values/clock.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klprz.h"
#include "schema/f_larpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/popx.h"
#include "schema/tmpkor.h"
#include "schema/tmpkordt.h"
#include "setup/model_dossier.h"
#include "setup/sample/bulk_writer.h"
#include "setup/sample/dice.h"
#include "setup/sample/masters.h"
#include "setup/sample/project_work.h"
#include "setup/sample/trade.h"

namespace orbelin {

using namespace sample;

namespace {

// A multiple of the ten products, which keeps an article and its group on the same product.
// Article 237 falls in group 137, made at index 37, and both indexes give product 7, the
// SCHAKELAAR.
constexpr int groupCount = 100;
constexpr int supplierCount = 200;
constexpr int firstArticleCode = 100'000;
constexpr char promotionCode[] = "000001";

struct Product {
    const char* dutch;
    const char* french;
    const char* unit;
    const char* packing;
    int highestPrice;
    const char* levy = "";
};

constexpr Product products[] = {
    {"AUTOMAAT", "DISJONCTEUR", model::piece, "6", 60},
    {"CONTACTOR", "CONTACTEUR", model::piece, "", 150},
    {"DIFFERENTIEEL", "DIFFERENTIEL", model::piece, "", 200},
    {"INBOUWSPOT", "SPOT ENCASTRE", model::piece, "10", 40, "TOEST"},
    {"KABEL", "CABLE", model::metre, "100", 8},
    {"KABELGOOT", "GOULOTTE", model::metre, "2", 25},
    {"LED-LAMP", "LAMPE LED", model::piece, "10", 15, "LAMP"},
    {"SCHAKELAAR", "INTERRUPTEUR", model::piece, "10", 20},
    {"STOPCONTACT", "PRISE", model::piece, "10", 20},
    {"VERDEELKAST", "COFFRET", model::piece, "", 400},
};
constexpr std::array nameStarts{"AER", "BOS",  "CLAE", "DAEL", "ELS", "FON", "GOE", "HAE", "JANS", "KER",
                                "LAM", "MAES", "NOE",  "OOS",  "PEE", "ROE", "SME", "TIM", "VER",  "WOU"};
constexpr std::array nameMiddles{"BE", "DE", "KE", "LE", "ME", "NE", "RE", "SE", "TE", "VE"};
constexpr std::array nameEnds{"BERG", "BROEK", "COURT", "DONK", "LAER", "MANS", "MONT", "RIEUX", "VELD", "VOORT"};
constexpr std::array trades{"ELEKTRO", "TECHNIEKEN", "INSTALLATIES", "ELECTRICITE", "BOUW", "DOMOTICA"};
constexpr std::array agents{model::agent, "000040", "000060", "000080"};
// "M" fills two of the four places, so an even draw gives it to about half the customers.
constexpr std::array invoicingFrequencies{"M", "M", "H", "W"};

// Index 0 gives "000001". Suppliers and customers each count from there in their own table.
QString partyCode(int index)
{
    return NullLead(index + 1, 6);
}

/// Makes the master rows.
class LargeFirm {
public:
    // The towns are read once and kept. The table must have rows already, since every supplier and
    // customer draws a town from it.
    LargeFirm(Context& ctx, const LargeFirmSize& size)
        : m_ctx(ctx), m_size(size), m_rows(ctx.db), m_towns(ctx.db.rows(db::Query(popx::table)))
    {
    }

    // Suppliers and groups come before the articles, because addArticle() looks up m_supplierNames
    // and m_groups by index. All steps draw from the same dice, so another order, or one draw
    // more, changes the rows that follow.
    void addMasters()
    {
        for (int index = 0; index < supplierCount; ++index)
            addSupplier(index);
        for (int index = 0; index < groupCount; ++index)
            addGroup(index);
        addPromotion();
        for (int index = 0; index < m_size.articles; ++index)
            addArticle(index);
        for (int index = 0; index < m_size.customers; ++index)
            addCustomer(index);
        m_rows.flush();

        // Each counter is set to the last number used, in line with the codes above: 200 for the
        // suppliers, 299999 for 200,000 articles and 1 for the promotion "000001".
        setCounter(m_ctx, "LEV", supplierCount);
        setCounter(m_ctx, "KLT", m_size.customers);
        setCounter(m_ctx, "ART", firstArticleCode + m_size.articles - 1);
        setCounter(m_ctx, "PRK", 1);
    }

private:
    QString inventName()
    {
        // One draw per statement: C++ does not fix the order in which the operands of + are
        // evaluated, and the same dice must give the same name everywhere. There are 20 x 10 x 10
        // = 2000 names, so they repeat at full size; the code tells parties apart, not the name.
        QString name = m_dice.pick(nameStarts);
        name += m_dice.pick(nameMiddles);
        return name + m_dice.pick(nameEnds);
    }

    QString inventStreet()
    {
        // Drawn in a statement of its own, before the house number, to fix the order of the draws.
        const QString name = inventName();
        return name + "STRAAT " + QString::number(m_dice.between(1, 250));
    }

    void addSupplier(int index)
    {
        using namespace lvpx;
        const db::Row& town = m_dice.pick(m_towns);
        m_supplierNames << inventName() + " NV";
        db::Row supplier(lvpx::table);
        supplier.set(lv_cod, partyCode(index)).set(lv_nam, m_supplierNames.last()).set(lv_t, "N");
        supplier.set(lv_str, inventStreet()).set(lv_pnr, town[popx::po_num]).set(lv_wpl, town[popx::po_nam]);
        completeSupplier(m_ctx, supplier);
        m_rows.add(supplier);
    }

    void addGroup(int index)
    {
        using namespace f_grpx;
        const Product& product = products[index % std::size(products)];
        // The reference holds only until the next emplace_back(), so it must not be kept beyond
        // this call.
        db::Row& group = m_groups.emplace_back(f_grpx::table);
        group.set(gr_cod, largeFirmArticle(index).group).set(gr_oms, product.dutch + (" " + inventName()));
        group.set(gr_berek, index % 4 == 0 ? 2 : 1).set(gr_marge, 10).set(gr_recupel, product.levy);
        group.set(gr_voorkeur, index % 2 == 0); // half the groups count for the EPO figures
        // The three categories get 10, 18 and 26 in the first field and 45, 35 and 25 in the
        // second; the flag is off for the first category only.
        for (int category = 0; category < 3; ++category) {
            group.set(*gr_kor_n[category], 10 + 8 * category).set(*gr_verh_n[category], 45 - 10 * category);
            group.set(*gr_groep_n[category], category > 0);
        }
        // The shift doubles the quantity for each zone: 10, 20, 40, 80 and 160, paired with 1 to
        // 5.
        for (int zone = 0; zone < 5; ++zone)
            group.set(*gr_arhoev_n[zone], 10 << zone).set(*gr_arkor_n[zone], zone + 1);
        m_rows.add(group);
    }

    void addPromotion()
    {
        using namespace tmpkor;
        // The period runs from 30 days back to 60 days ahead by the context's clock, so it covers
        // the day of filling.
        const QDate today = m_ctx.clock.today();
        db::Row period(tmpkor::table);
        period.set(tk_code, promotionCode).set(tk_oms, "Seizoensactie").set(tk_groep1, true).set(tk_groep2, true);
        m_rows.add(period.set(tk_datvan, today.addDays(-30)).set(tk_dattot, today.addDays(60)));
    }

    void promote(const db::Row& article)
    {
        using namespace tmpkordt;
        db::Row row(tmpkordt::table);
        row.set(td_code, promotionCode).set(td_grc, article[f_arpx::ar_grc]).set(td_art, article[f_arpx::ar_cod]);
        m_rows.add(row.set(td_oms, article[f_arpx::ar_omn]).set(td_kor, 5).set(td_hoev1, 50).set(td_kor1, 8));
    }

    void addArticle(int index)
    {
        using namespace f_arpx;
        const auto [group, code] = largeFirmArticle(index);
        const Product& product = products[index % std::size(products)];
        const int supplier = index % supplierCount;
        const QString series = inventName();
        const QString type = " " + series + " " + QString::number(m_dice.between(10, 9999));

        db::Row article(f_arpx::table);
        article.set(ar_grc, group).set(ar_cod, code).set(ar_lev, partyCode(supplier));
        article.set(ar_omn, product.dutch + type).set(ar_omf, product.french + type);
        // chopped(3) takes off the " NV" that addSupplier() put behind the name; the two must
        // change together.
        article.set(ar_fabcode, series.left(3) + "-" + code).set(ar_merk, m_supplierNames[supplier].chopped(3));
        article.set(ar_nve, product.unit).set(ar_verp, product.packing);
        // Drawn in hundredths: a KABEL with highest price 8 gets 50 to 800 units, so 0.50 to 8.00.
        article.set(ar_vkp, Decimal::fromUnits(m_dice.between(50, product.highestPrice * 100), 2));
        article.set(ar_kort, m_dice.between(38, 55));
        if (m_dice.oneIn(4)) {
            const int minimum = m_dice.between(1, 20) * 10;
            article.set(ar_min, minimum).set(ar_max, 4 * minimum).set(ar_vor, 3 * minimum);
            article.set(ar_magazijn, group + "/" + code.right(3));
        }
        // Goes after the block above because it overrides its quantities. Index 15 gives a minimum
        // of 10 * (1 + 1) = 20, a maximum of 60 and 10 in ar_vor. As products also go by index
        // modulo ten, these are all articles of the KABELGOOT kind.
        if (index % 10 == 5) { // one article in ten is below its minimum, for the purchase proposal
            const int minimum = 10 * (1 + index % 7);
            article.set(ar_min, minimum).set(ar_max, 3 * minimum).set(ar_vor, minimum / 2);
        }
        // The same modulo as in largeFirmArticle(), so this is the row of the group the article
        // was given.
        completeArticle(m_ctx, article, m_groups[index % groupCount]);

        m_rows.add(mainSupplierRow(article, m_supplierNames[supplier]));
        if (m_dice.oneIn(50))
            promote(article);
        m_rows.add(article);
    }

    void addCustomer(int index)
    {
        using namespace klpx;
        const db::Row& town = m_dice.pick(m_towns);
        const QString name = inventName();
        db::Row customer(klpx::table);
        customer.set(kl_cod, partyCode(index)).set(kl_nam, name + " " + m_dice.pick(trades));
        customer.set(kl_str, inventStreet()).set(kl_pnr, town[popx::po_num]).set(kl_wpl, town[popx::po_nam]);
        // The top-level domain .example is reserved, so no mail can reach a real mailbox.
        customer.set(kl_tel, "09 " + NullLead(index, 7)).set(kl_email, "info@" + name.toLower() + ".example");
        // The last two digits are a modulo 97 check on the first eight. Index 0 gives 9900000,
        // which leaves 83, so 97 - 83 = 14 and the number is "0990000014". A remainder of 0 gives
        // 97, never 00.
        const int enterprise = 9'900'000 + index;
        customer.set(kl_srt, "B").set(kl_nbtw, NullLead(enterprise, 8) + NullLead(97 - enterprise % 97, 2));
        customer.set(kl_t, index % 4 == 3 ? "F" : "N").set(kl_prijsgroep, QString::number(index % 3 + 1));
        customer.set(kl_typ, model::customerType).set(kl_bvw, model::thirtyDays).set(kl_lvw, model::deliveryTerm);
        customer.set(kl_agt, m_dice.pick(agents));
        customer.set(kl_fak, m_dice.pick(invoicingFrequencies));
        completeCustomer(m_ctx, customer);
        m_rows.add(customer);
        if (index % 10 == 0)
            addPriceRules(customer[kl_cod]);
    }

    /// Five times a fixed price, and a discount on the range of articles that follows it.
    void addPriceRules(const QString& customer)
    {
        using namespace f_klprz;
        for (int count = 0; count < 5; ++count) {
            // Needs at least one article, or the range to draw from is empty.
            const int index = m_dice.between(0, m_size.articles - 1);
            const auto [group, code] = largeFirmArticle(index);
            db::Row rule(f_klprz::table);
            rule.set(kp_klt, customer).set(kp_vangrc, group).set(kp_vanart, code);
            const int price = products[index % std::size(products)].highestPrice;
            // Works on a copy, so that the fixed price and kp_geenmarge do not end up in the
            // discount row made from the same rule. A CONTACTOR, highest price 150, gets 105.
            m_rows.add(db::Row(rule).set(kp_code, "K").set(kp_prijs, price * 0.7_d).set(kp_geenmarge, true));
            // The upper end is just a code and may lie beyond the last article. Index 5 gives the
            // range 100005 to 120005.
            rule.set(kp_code, "S").set(kp_totart, largeFirmArticle(index + 20'000).code);
            m_rows.add(rule.set(kp_kort, 30).set(kp_verh, 18));
        }
    }

    Context& m_ctx;
    LargeFirmSize m_size;
    Dice m_dice;
    BulkWriter m_rows;
    std::vector<db::Row> m_towns;
    // In order of index, as is m_supplierNames; addArticle() finds its entries by position.
    std::vector<db::Row> m_groups;
    QStringList m_supplierNames;
};

TradeVolume volumeOf(const LargeFirmSize& size)
{
    // Whole divisions: 20,000 customers give 1000 open orders, 500 quotes, 100 return slips and 50
    // credit notes. Below 20 customers nothing is open, and a credit note takes at least 400.
    const int openDocuments = size.customers / 20;
    return {
        .fewestLines = 10,
        .mostLines = 10,
        .historyLines = size.historyLines,
        .historyDays = 4 * 365,
        .detailedDays = 30,
        .bookedDays = 365,
        .quotes = openDocuments / 2,
        .orders = openDocuments,
        .deliveryNotes = openDocuments,
        .invoices = openDocuments,
        .returnSlips = openDocuments / 10,
        .creditNotes = openDocuments / 20,
        .purchaseOrders = openDocuments / 10,
    };
}

} // namespace

void fillLargeFirm(Context& ctx, const LargeFirmSize& size)
{
    // The masters must be complete before the trade, and the trade before the project work, which
    // is charged on its invoices.
    ctx.db.transaction([&] {
        setUpFirm(ctx);
        db::Maintenance(ctx.db).bulkLoad({&f_arpx::table, &f_larpx::table}, [&] { LargeFirm(ctx, size).addMasters(); });
        addTrade(ctx, volumeOf(size));
        // 10,000 projects with 200,000 hour registrations at full size.
        addProjectWork(ctx, {.projects = size.customers / 2, .registrations = size.historyLines / 10});
    });
}

// Computed without the database, so a caller can name an article of the firm by its index alone.
// Index 0 gives group "100" and code "100000", index 237 gives "137" and "100237".
LargeFirmArticle largeFirmArticle(int index)
{
    return {QString::number(100 + index % groupCount), QString::number(firstArticleCode + index)};
}

} // namespace orbelin
