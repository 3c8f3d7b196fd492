/*
 * Edits a purchase order as a header form with a list of lines, and keeps the articles' on-order
 * stock in step with those lines. Changes to the current line pass through changeLine, which
 * applies the new line and its stock movements together. Type B puts a quantity on order and KB
 * takes it off again. Choosing a supplier sets the language and currency that later article and
 * price proposals use, so the supplier belongs before the lines. Saving handles the lines first
 * and the header after them, while deleting the order reverses whatever is still open on its
 * stored lines.
 */
#include "purchasing/purchase_order_editor.h"

#include "core/amounts.h"
#include "core/currency.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "pricing/purchase_price.h"
#include "pricing/standard_cost.h"
#include "purchasing/form_names.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_larpx.h"
#include "schema/lvpx.h"
#include "schema/mntpx.h"

namespace orbelin {

using namespace f_bshpx;
using namespace f_bsdpx;

namespace {

constexpr char writtenOff[] = "Er werd reeds afgeboekt op deze bestelbon. U kunt deze bon niet meer wijzigen !";
constexpr char noSupplier[] = "Elke bestelling dient een leverancier te hebben !";
constexpr char cancelledArticle[] =
    "Dit artikel is geannuleerd of uitlopend, het kan niet meer worden opgenomen in de bestelling";
constexpr char notSupplied[] = "Leverancier komt niet voor bij dit artikel";

std::optional<db::Row> articleOf(Context& ctx, const QString& group, const QString& code)
{
    return ctx.db.find(f_arpx::tag::arcod, {group, code});
}

/// The description and unit of an article in the order's language, Dutch where that one is empty.
std::pair<QString, QString> inLanguage(const db::Row& article, const QString& language)
{
    using namespace f_arpx;
    // Description and unit fall back separately: an article with a French description but no
    // French unit gives the French text with the Dutch unit.
    const auto pick = [&](const db::TextField& description, const db::TextField& unit) {
        return std::pair{article[description].isEmpty() ? article[ar_omn] : article[description],
                         article[unit].isEmpty() ? article[ar_nve] : article[unit]};
    };
    if (language == "F")
        return pick(ar_omf, ar_fve);
    if (language == "E")
        return pick(ar_ome, ar_eve);
    if (language == "D")
        return pick(ar_omd, ar_dve);
    return pick(ar_omn, ar_nve);
}

} // namespace

DataFormOptions purchaseOrderFormOptions(Context& ctx)
{
    return {
        .table = f_bshpx::table,
        .keys = {.mainindex = &f_bshpx::tag::bhnr, .bestandscode = "BST", .nulllead = true, .nullleadpos = 8},
        .lookup = {.opzform = formNames::bestel_search, .filtform = formNames::filtbs, .direct_search_enable = true},
        .print = {
            .afdform = formNames::bestel_print, .printdoc = true, .autoprint = true, .afdcrea = ctx.ms.ms_afdcrea}};
}

PurchaseOrderEditor::PurchaseOrderEditor(Context& ctx)
    : PurchaseOrderEditor(ctx, std::make_unique<RecordEditor>(ctx, purchaseOrderFormOptions(ctx)), nullptr)
{
}

PurchaseOrderEditor::PurchaseOrderEditor(Context& ctx, RecordEditor& form) : PurchaseOrderEditor(ctx, nullptr, &form) {}

// Both public constructors end here, and one of `own` and `other` must be set. Members are
// initialised in the order of their declaration, so m_ownForm has to be declared before m_form,
// which may refer to the object it holds. A line without article, without description and with
// quantity 0 is what the list treats as its empty last line.
PurchaseOrderEditor::PurchaseOrderEditor(Context& ctx, std::unique_ptr<RecordEditor> own, RecordEditor* other)
    : m_ctx(ctx), m_ownForm(std::move(own)), m_form(other ? *other : *m_ownForm),
      m_lines(ctx,
              {.basefile = f_bsdpx::table,
               .hoofd = {bd_nr},
               .masterfield = [this] { return db::Key{header()[bh_nr]}; },
               .detail = &bd_det,
               .storage = LineStorage::Live,
               .ordered = true,
               .sqlupdate = true,
               .lastlinefilter = db::Expr(bd_art) == "" && db::Expr(bd_oms) == "" && db::Expr(bd_aant) == 0,
               .holdnewline = true},
              &m_form)
{
    m_form.addHooks(*this);
    // The lines go with the order in nvUpdDel, together with what they had on order.
    m_form.addDetail(m_lines, OnDelete::Keep);
    m_lines.hooks.setkey = [this](db::Row& line) { fillNewLine(line); };
    // Deleting a line takes off order only what is still open on it. A text line, or one with
    // nothing open, has no stock to give back.
    m_lines.hooks.upddel = [this](const db::Row& line) {
        const Decimal open = openQuantity(line);
        if (!line[bd_art].isEmpty() && open != 0)
            UpdVrr(m_ctx, onOrder(line, open, MovementType::KB));
    };
    // A line of 10 at 4.00 per unit with a discount of 25 counts for 30.00. The price is brought
    // to one unit before the discount and the quantity are applied.
    m_total = m_lines.runningTotal([this](const db::Row& line) {
        return line[bd_aant] * MinPercent(PrEH(m_ctx, line[bd_prijs], line[bd_ake]), line[bd_kort]);
    });
}

// Header

void PurchaseOrderEditor::InitValues()
{
    // Takes the standard values of a header without a supplier. The order number is skipped by
    // comparing field addresses, so the number already in the form stays untouched.
    const db::Row fresh = purchaseOrderHeader(m_ctx, header()[bh_nr], std::nullopt);
    for (const db::AnyField* field : f_bshpx::table.fields()) {
        if (field != &bh_nr)
            header().setValue(*field, fresh.value(*field));
    }
}

QString PurchaseOrderEditor::editRefusal(const db::Row& stored)
{
    // An empty text means that the order may be edited.
    return stored[bh_afboek] ? QString(writtenOff) : QString();
}

void PurchaseOrderEditor::afteredit()
{
    m_lines.keepStored();
}

void PurchaseOrderEditor::chooseSupplier(const QString& code)
{
    // An empty or unknown code falls back to Dutch and the default currency with an empty supplier
    // name, but the code itself is still stored as given. A known supplier without a currency also
    // gets the default one.
    const std::optional<db::Row> supplier = code.isEmpty() ? std::nullopt : m_ctx.db.find(lvpx::tag::lvcod, {code});
    db::Row& order = header();
    if (supplier) {
        const QString currency = (*supplier)[lvpx::lv_mnt].isEmpty() ? m_ctx.ms.ms_munt : (*supplier)[lvpx::lv_mnt];
        order.set(bh_taal, (*supplier)[lvpx::lv_t])
            .set(bh_prz, (*supplier)[lvpx::lv_prz])
            .set(bh_bvw, (*supplier)[lvpx::lv_bvw]);
        chooseCurrency(currency);
    } else {
        order.set(bh_taal, "N").set(bh_prz, false);
        chooseCurrency(m_ctx.ms.ms_munt);
    }
    order.set(bh_lev, code).set(bh_levnaam, supplier ? (*supplier)[lvpx::lv_nam] : QString());
}

void PurchaseOrderEditor::chooseCurrency(const QString& code)
{
    header().set(bh_munt, code);
    if (const std::optional<db::Row> currency = m_ctx.db.find(mntpx::tag::munt, {code}))
        header().set(bh_mntafk, (*currency)[mntpx::mt_munt]);
}

SaveCheck PurchaseOrderEditor::controledata()
{
    // Undo must get through even without a supplier, or the user could not abandon a new order
    // before choosing one.
    if (m_form.undo)
        return SaveCheck::accept();
    return header()[bh_lev].isEmpty() ? SaveCheck::refuse(noSupplier) : SaveCheck::accept();
}

bool PurchaseOrderEditor::save()
{
    // The lines go first: if they cannot be saved, the header is not saved either.
    if (!isEditing() || !m_lines.Save())
        return false;
    return m_form.nvSave();
}

bool PurchaseOrderEditor::undo()
{
    return m_form.nvUndo();
}

bool PurchaseOrderEditor::remove()
{
    return m_form.nvDelete();
}

void PurchaseOrderEditor::nvUpdDel(bool /*nomessage*/)
{
    // What is stored is what went on order: the lines were written with their movements.
    const db::Expr ofOrder = db::Expr(bd_nr) == header()[bh_nr];
    // The movements are collected before the lines are removed, since they are derived from those
    // rows, and are then handed to moveStock as one set.
    std::vector<StockMovement> movements;
    for (const db::Row& line : m_ctx.db.rows(db::Query(f_bsdpx::table).where(ofOrder))) {
        const Decimal open = openQuantity(line);
        if (!line[bd_art].isEmpty() && open != 0)
            movements.push_back(onOrder(line, open, MovementType::KB));
    }
    moveStock(m_ctx, std::move(movements));
    m_ctx.db.remove(f_bsdpx::table, ofOrder);
}

// Lines

void PurchaseOrderEditor::fillNewLine(db::Row& line)
{
    // The values are copied at the moment the line is made; this function does not carry later
    // header changes to existing lines.
    const db::Row& order = header();
    line.set(bd_nr, order[bh_nr])
        .set(bd_gevdd, order[bh_gevdd])
        .set(bd_gevww, order[bh_gevww])
        .set(bd_gevjj, order[bh_gevjj])
        .set(bd_lev, order[bh_lev])
        .set(bd_updprijs, true);
}

StockMovement PurchaseOrderEditor::onOrder(const db::Row& line, const Decimal& quantity, MovementType type) const
{
    StockMovement movement{
        .grc = line[bd_grc], .art = line[bd_art], .aantal = quantity, .vtype = type, .document = line[bd_nr]};
    // Year and supplier accompany only movements that put goods on order; a KB movement leaves
    // both at their defaults.
    if (type == MovementType::B) {
        movement.pj = header()[bh_pj];
        movement.levcod = header()[bh_lev];
    }
    return movement;
}

bool PurchaseOrderEditor::newLine()
{
    return isEditing() && m_lines.New();
}

bool PurchaseOrderEditor::deleteLine()
{
    return isEditing() && m_lines.Delete();
}

bool PurchaseOrderEditor::reEnterLine()
{
    return isEditing() && m_lines.ReEnter();
}

// Carries out one change of the current line. `rules` alters a copy and returns the stock
// movements that belong to the change. Returns false when the order is not being edited, when no
// line is selected, or when the change did not go through.
bool PurchaseOrderEditor::changeLine(const std::function<std::vector<StockMovement>(db::Row& line)>& rules)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    // The rules run once, outside the retry. Each attempt then writes the same finished line and
    // the same movements, so a quantity difference is not worked out again from a line that has
    // already changed.
    db::Row next = m_lines.line();
    const std::vector<StockMovement> movements = rules(next);
    bool changed = false;
    // The retry is tied to the article of the first movement, which for a change of article is the
    // old one if that had an open quantity. Without movements the line's own article is used.
    const QString group = movements.empty() ? next[bd_grc] : movements.front().grc;
    const QString code = movements.empty() ? next[bd_art] : movements.front().art;
    const bool done = retryWhileInUse(m_ctx, group, code, [&] {
        changed = m_lines.change([&](db::Row& line) {
            line = next;
            moveStock(m_ctx, movements);
            return true;
        });
    });
    return done && changed;
}

QString PurchaseOrderEditor::articleRefusal(const QString& group, const QString& code) const
{
    // An empty code is accepted, because it clears the article from the line.
    if (code.isEmpty())
        return {};
    // The exact article, or else the first whose code begins with what was typed.
    std::optional<db::Row> article = articleOf(m_ctx, group, code);
    // The article found by its beginning serves only for the check on its type. The supplier check
    // below still uses the code exactly as typed.
    if (!article)
        article = m_ctx.db.first(db::Query(f_arpx::table)
                                     .where(db::Expr(f_arpx::ar_grc) == group && startsWith(f_arpx::ar_cod, code))
                                     .orderBy(f_arpx::tag::artikel));
    if (article && ((*article)[f_arpx::ar_type] == "G" || (*article)[f_arpx::ar_type] == "U"))
        return cancelledArticle;
    using namespace f_larpx;
    if (!m_ctx.db.exists(
            db::Query(f_larpx::table).where(lar_grc == group && lar_cod == code && lar_lev == header()[bh_lev])))
        return notSupplied;
    return {};
}

bool PurchaseOrderEditor::chooseArticle(const QString& group, const QString& code)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    // Entering the same article again counts as success and changes nothing, so a price or
    // description already on the line is not proposed anew.
    const db::Row& current = m_lines.line();
    if (current[bd_grc] == group && current[bd_art] == code)
        return true;
    if (const QString refusal = articleRefusal(group, code); !refusal.isEmpty()) {
        m_ctx.prompt.tell(refusal);
        return false;
    }
    // A supplier's price record can exist for a code that has no article record, so passing
    // articleRefusal does not prove that the article exists.
    if (!code.isEmpty() && !articleOf(m_ctx, group, code)) {
        m_ctx.prompt.tell(QString("Artikel %1 bestaat niet").arg(code));
        return false;
    }
    return changeLine([&](db::Row& line) {
        std::vector<StockMovement> movements;
        // What the line had on order moves from the old article to the new one.
        const Decimal open = openQuantity(line);
        // onOrder reads the article from the line, so this movement must be made before the line
        // gets its new article, and the B movement after it. With 5 open, going from article X to
        // Y gives KB 5 for X and B 5 for Y; clearing the article gives only the KB.
        if (!line[bd_art].isEmpty() && open != 0)
            movements.push_back(onOrder(line, open, MovementType::KB));
        line.set(bd_grc, group).set(bd_art, code);
        proposeArticle(line);
        if (!code.isEmpty() && open != 0)
            movements.push_back(onOrder(line, open, MovementType::B));
        return movements;
    });
}

void PurchaseOrderEditor::proposeArticle(db::Row& line)
{
    const db::Row& order = header();
    const std::optional<db::Row> article =
        line[bd_art].isEmpty() ? std::nullopt : articleOf(m_ctx, line[bd_grc], line[bd_art]);
    // Without an article the description, reference and prices are cleared, while quantity and
    // unit stay as they were.
    if (!article) {
        line.set(bd_oms, "").set(bd_ref, "").set(bd_prijs, 0).set(bd_kort, 0).set(bd_ntp, 0);
        return;
    }
    using namespace f_arpx;
    const auto [description, unit] = inLanguage(*article, order[bh_taal]);
    line.set(bd_oms, description).set(bd_ake, unit);
    // The article's own ar_ake replaces the unit in the order's language only if it is filled in,
    // differs from the Dutch unit and ar_prijsbep is 2.
    if (!(*article)[ar_ake].isEmpty() && (*article)[ar_ake] != (*article)[ar_nve] && (*article)[ar_prijsbep] == 2)
        line.set(bd_ake, (*article)[ar_ake]);

    const std::optional<db::Row> supplied =
        m_ctx.db.find(f_larpx::tag::larlevart, {order[bh_lev], line[bd_grc], line[bd_art]});
    // The supplier's record takes precedence: its unit replaces the one set above. The price is
    // asked for quantity 0 here; enterQuantity asks again with the real quantity.
    if (supplied) {
        line.set(bd_ake, (*supplied)[f_larpx::lar_ake]).set(bd_ref, (*supplied)[f_larpx::lar_ref]);
        const PurchasePrice price = AkpArt(m_ctx, {.supplier = order[bh_lev],
                                                   .article = {line[bd_grc], line[bd_art]},
                                                   .currency = order[bh_munt],
                                                   .date = order[bh_datc],
                                                   .quantity = 0});
        line.set(bd_prijs, price.price).set(bd_kort, price.discount);
    } else {
        // Without a supplier record the price comes from the article itself, either its stored
        // ar_convakp or a freshly computed standard cost. It is converted to the order's currency
        // for the order date, or for today when that date is empty, and becomes 0 if the
        // conversion yields no value.
        const Decimal own = (*article)[ar_prijsbep] == 2
                                ? (*article)[ar_convakp]
                                : StLinkPrijs(m_ctx, {line[bd_grc], line[bd_art]}, {}, {.recompute = true}).cost;
        const QDate rateDay = order[bh_dat].isNull() ? m_ctx.clock.today() : order[bh_dat];
        line.set(bd_kort, (*article)[ar_kort])
            .set(bd_prijs, PrMunt(m_ctx, rateDay, order[bh_munt], own).value_or(Decimal(0)));
    }
    line.set(bd_ntp, MinPercent(line[bd_prijs], line[bd_kort]));
}

// Overwrites price, discount and net price together, so values typed earlier are lost once a
// quantity is entered.
void PurchaseOrderEditor::proposePrice(db::Row& line)
{
    const db::Row& order = header();
    const PurchasePrice price = AkpArt(m_ctx, {.supplier = order[bh_lev],
                                               .article = {line[bd_grc], line[bd_art]},
                                               .currency = order[bh_munt],
                                               .date = order[bh_datc],
                                               .quantity = line[bd_aant]});
    line.set(bd_prijs, price.price).set(bd_kort, price.discount).set(bd_ntp, MinPercent(price.price, price.discount));
}

bool PurchaseOrderEditor::enterQuantity(const Decimal& quantity)
{
    return changeLine([&](db::Row& line) {
        // Only the difference in open quantity is booked, always as type B: from 10 open to 15
        // gives B 5, and from 10 to 7 gives B -3. The open quantity must therefore be read before
        // the new quantity is set.
        const Decimal before = openQuantity(line);
        line.set(bd_aant, quantity);
        proposePrice(line);
        const Decimal difference = openQuantity(line) - before;
        if (line[bd_art].isEmpty() || difference == 0)
            return std::vector<StockMovement>{};
        return std::vector{onOrder(line, difference, MovementType::B)};
    });
}

bool PurchaseOrderEditor::enterPrice(const Decimal& price)
{
    // A price moves no stock, hence the empty list. The net price is renewed with the discount on
    // the line: 200 with a discount of 10 gives 180.
    return changeLine([&](db::Row& line) {
        line.set(bd_prijs, price).set(bd_ntp, MinPercent(price, line[bd_kort]));
        return std::vector<StockMovement>{};
    });
}

bool PurchaseOrderEditor::enterDiscount(const Decimal& discount)
{
    // Mirrors enterPrice: the price stays and the net price follows the new discount.
    return changeLine([&](db::Row& line) {
        line.set(bd_kort, discount).set(bd_ntp, MinPercent(line[bd_prijs], discount));
        return std::vector<StockMovement>{};
    });
}

LineStockFigures PurchaseOrderEditor::stockFigures()
{
    if (m_lines.index() < 0)
        return {.stock = "0"};
    const db::Row& line = m_lines.line();
    const std::optional<db::Row> article =
        line[bd_art].isEmpty() ? std::nullopt : articleOf(m_ctx, line[bd_grc], line[bd_art]);
    if (!article)
        return {.stock = "0"};
    using namespace f_arpx;
    // The second stock is shown only when it is not 0: stocks of 12 and 3 read "12+3", and 12 and
    // 0 read "12". A line without a known article shows "0".
    QString stock = (*article)[ar_vor].toString();
    if ((*article)[ar_vor2] != 0)
        stock += "+" + (*article)[ar_vor2].toString();
    return {
        .stock = stock, .onOrder = (*article)[ar_ilb], .reserved = (*article)[ar_ibo], .packing = (*article)[ar_verp]};
}

Decimal PurchaseOrderEditor::total() const
{
    // Rounding to whole amounts happens once, on the sum, so the lines add no rounding differences
    // of their own: 1249.60 becomes 1250.
    return m_total().rounded(0);
}

} // namespace orbelin
