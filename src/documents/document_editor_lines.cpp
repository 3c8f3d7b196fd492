// The lines of the one document editor: adding, typing, posting and deleting them, their totals and the closing page.

#include "documents/document_editor.h"

#include "core/amounts.h"
#include "core/appl.h"
#include "core/currency.h"
#include "core/document_numbers.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "documents/document_header.h"
#include "finance/document_totals.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "pricing/levies.h"
#include "pricing/price_history.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/mntpx.h"
#include "schema/ordhist.h"
#include "stock/reels.h"

namespace orbelin {

// Lines

bool DocumentEditor::canAddLines(LineCommand command)
{
    // The fields that must be filled in differ by kind. The refusal only picks the text here; it
    // is told in one place below, so at most one message appears for each attempt.
    const db::Row& head = header();
    const bool noCustomer = head[h().klt].isEmpty();
    const bool noCurrency = head[h().mnt].isEmpty();
    QString refusal;
    if (rules().linesNeed == LinesNeed::SectionAndCurrency) {
        // A new line needs a section to go into and then a currency, but the customer may still be
        // empty; only an inserted line asks for the customer too. With both section and currency
        // missing, only the section is named.
        if (command == LineCommand::New && m_section.isEmpty())
            refusal = "Er dient eerst een rubriek te worden aangemaakt voor u detaillijnen kan toevoegen !";
        else if (command == LineCommand::New && noCurrency)
            refusal = "Er dient een muntcode ingevuld te zijn voor u lijnen kan toevoegen";
        else if (command == LineCommand::Insert && (noCustomer || noCurrency))
            refusal = "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen";
    } else if (rules().linesNeed == LinesNeed::CustomerAndCurrency) {
        if (noCustomer || noCurrency)
            refusal = "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen";
    } else if (noCustomer || noCurrency || h().oorspr.in(head).isEmpty() || head[h().agent].isEmpty()) {
        refusal = "Er dient een klant,muntcode,oorsprong en agent ingevuld te zijn voor u lijnen kan toevoegen";
    }
    // With nothing missing the answer still depends on the edit state: a document in Browse gives
    // false without a message, while a missing field is told in either state.
    if (refusal.isEmpty())
        return isEditing();
    m_ctx.prompt.tell(refusal);
    return false;
}

void DocumentEditor::fillNewLine(db::Row& line)
{
    // A section that is already on the line is kept.
    if (line[l().rub].isEmpty())
        line.set(l().rub, codes::standardSection);
    // Without lines there is no last one to read, so the count is tested before at(count() - 1).
    const QString lastGroup = m_lines.isEmpty() ? QString() : m_lines.at(m_lines.count() - 1)[l().grc];
    newLineDefaults(m_ctx, m_kind, header(), line, lastGroup);
}

bool DocumentEditor::newLine()
{
    return isEditing() && m_lines.New();
}

// The record in memory gets the flag in every case; the table gets it at once only when lines are
// live and the header already has a row to update.
void DocumentEditor::setDetailFlag(bool on)
{
    header().set(h().detail, on);
    // The flag goes with the line that set it, so that an undo of the header finds it as the lines are.
    if (rules().liveLines && header().isStored())
        m_ctx.db.update(h().table, rowId(h().table) == header().id(), {assign(h().detail, on)});
}

StockMovement DocumentEditor::movementOf(const db::Row& line, const Decimal& quantity, bool withPrices) const
{
    const db::Row& head = m_form.record();
    // For these kinds the movement of a deleted line goes without pj, klcod and akp. The movement
    // posted on entry has withPrices false, so it does carry pj and klcod.
    const bool orderRelease = rules().releasesWithoutCustomer && withPrices;
    StockMovement movement{.grc = line[l().grc],
                           .art = line[l().art],
                           .aantal = quantity,
                           .vtype = *rules().movement,
                           .document = head[h().nr],
                           .pj = orderRelease ? QString() : head[h().pj],
                           .klcod = orderRelease ? QString() : head[h().klt]};
    if (withPrices) {
        movement.vkp = line[l().vkp];
        if (!orderRelease)
            movement.akp = line[l().akp];
    }
    if (l().link)
        movement.vlink = l().link.in(line);
    if (l().mag2)
        movement.mag2 = l().mag2.in(line);
    return movement;
}

bool DocumentEditor::isWeightLine(const db::Row& line) const
{
    // Both the firm's setting and the line's own flag must be on. post() skips such a line and
    // askRestock() asks nothing about it.
    return m_ctx.ms.ms_hoev && l().hoev.in(line);
}

// The source line must match on number, section, detail number, group and article. A line whose
// article no longer equals that of the source therefore counts as 0 taken over, as does one whose
// source is not found.
Decimal DocumentEditor::takenOverQuantity(const db::Row& line) const
{
    if (!rules().takesOverFrom || l().bonnr.in(line).isEmpty() || line[l().art].isEmpty())
        return {};
    const DocumentLineFields& from = linesOf(*rules().takesOverFrom);
    const std::optional<db::Row> source = m_ctx.db.first(
        db::Query(from.table)
            .where(db::Expr(from.nr) == l().bonnr.in(line) && db::Expr(from.rub) == l().bonrub.in(line) &&
                   db::Expr(from.det) == l().bondet.in(line) && db::Expr(from.grc) == line[l().grc] &&
                   db::Expr(from.art) == line[l().art]));
    return source ? (*source)[from.aant] : Decimal();
}

bool DocumentEditor::isClosedOrderLine(const db::Row& line) const
{
    return l().afboekcode.in(line) == "J";
}

void DocumentEditor::post(const db::Row& line, const Decimal& quantity, bool withPrices)
{
    // These lines never reach moveStock(), whichever caller asks; a new caller need not repeat the
    // tests.
    if (quantity.isZero() || line[l().art].isEmpty() || isWeightLine(line) || isClosedOrderLine(line))
        return;
    const StockMovement movement = movementOf(line, quantity, withPrices);
    // The stock moves inside the caller's transaction, but the movement is added to m_posted only
    // after the commit, so that an attempt that was rolled back leaves nothing for an undo to take
    // back.
    moveStock(m_ctx, movement);
    // A new document's undo takes its stored lines back as its delete does; that of an edit takes back what it posted.
    if (!rules().liveLines || (m_undoesLive && !m_form.creatie))
        m_ctx.db.afterCommit([this, movement] { m_posted.push_back(movement); });
}

// The parameter hides the member rules() in this method. The callback runs once, on a copy and
// before the transaction; only the storing and posting of its result are repeated when the article
// is in use. A callback may therefore note old values or set members without doing so twice.
bool DocumentEditor::changeLine(const std::function<LineChange(db::Row& line)>& rules)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    db::Row next = m_lines.line();
    const LineChange change = rules(next);
    bool changed = false;
    // The group and article are those after the rules ran, so a newly chosen article is the one
    // that is waited for.
    const bool done = retryWhileInUse(m_ctx, next[l().grc], next[l().art], [&] {
        changed = m_lines.change(
            [&](db::Row& line) {
                // The line is replaced as a whole by the prepared copy, and post() then gets the
                // line as changed, in the same change.
                line = next;
                return true;
            },
            [&](const db::Row& line) { post(line, change.posted, false); });
    });
    // The messages wait until the change has gone through, so that the user is not told about a
    // change that was given up and no transaction stays open behind a prompt.
    if (done && changed)
        tell(change.messages);
    return done && changed;
}

bool DocumentEditor::chooseArticle(const QString& group, const QString& code)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    const db::Row& current = m_lines.line();
    // Leaving the field with the same article is accepted without running the rules again, which
    // would otherwise set the line's values anew.
    if (!current[l().art].isEmpty() && current[l().grc] == group && current[l().art] == code)
        return true;
    // Once an article has a quantity, its stock has moved: the line must be deleted instead.
    if (!current[l().art].isEmpty() && !current[l().aant].isZero())
        return false;
    // The refusal is decided on a copy, so a refused article leaves the current line untouched.
    db::Row chosen = current;
    chosen.set(l().grc, group).set(l().art, code);
    LineArticle article(m_ctx, m_kind, header(), chosen);
    if (const QString refusal = articleRefusal(m_kind, code, article.article()); !refusal.isEmpty()) {
        m_ctx.prompt.tell(refusal);
        return false;
    }
    // A kind without a movement posts nothing; a kind with a stock switch posts only while the
    // header's switch is on.
    const bool posts = rules().movement && (!rules().stockSwitch || rules().stockSwitch.in(header()));
    return changeLine([&](db::Row& line) {
        line.set(l().grc, group).set(l().art, code);
        // The qualification is needed: inside the class the plain name finds this method and not
        // the free function.
        LineChange change = orbelin::chooseArticle(m_ctx, m_kind, header(), line, article);
        if (!posts)
            change.posted = 0;
        // The price as the rules set it is the starting point from which enterDiscount() judges
        // whether the user moved it.
        m_enteredPrice = line[l().vkp];
        return change;
    });
}

bool DocumentEditor::enterQuantity(const Decimal& quantity)
{
    // The old quantity is read before the callback overwrites it. Going from 3 to 5,
    // leaveQuantity() gets a line that holds 5 together with entered = 3. Without a current line
    // the 0 is not used, as changeLine() gives false.
    const Decimal entered = m_lines.index() < 0 ? Decimal() : m_lines.line()[l().aant];
    return changeLine([&](db::Row& line) {
        line.set(l().aant, quantity);
        LineChange change = leaveQuantity(m_ctx, m_kind, header(), line, entered, m_form.undo);
        if (!postsQuantities())
            change.posted = 0;
        // The quantity rules may have set another price, so the starting point for enterDiscount()
        // is taken again.
        m_enteredPrice = line[l().vkp];
        return change;
    });
}

bool DocumentEditor::enterPrice(const Decimal& price)
{
    // The index is tested here as well as in changeLine(), because the current line is read before
    // that call.
    if (m_lines.index() < 0 || priceIsLocked(m_ctx, m_kind, m_lines.line()))
        return false;
    const Decimal entered = m_lines.line()[l().vkp];
    PriceCheck check;
    const bool changed = changeLine([&](db::Row& line) {
        line.set(l().vkp, price);
        check = leavePrice(m_ctx, m_kind, line, entered);
        // A refused price is put back before the line is stored: with 10 on the line and 8
        // refused, the line goes out with 10 again. The change itself then succeeds, so the result
        // must also look at check.accepted.
        if (!check.accepted)
            line.set(l().vkp, entered);
        return LineChange{};
    });
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    // Kinds that keep a price only when it moved wait for enterDiscount(). m_enteredPrice is left
    // as it was for that reason: updating it here would hide the price change from that test.
    if (changed && check.accepted && rules().priceKept == PriceKept::OnEntry)
        recordLinePrice();
    return changed && check.accepted;
}

bool DocumentEditor::enterDiscount(const Decimal& discount)
{
    if (m_lines.index() < 0 || priceIsLocked(m_ctx, m_kind, m_lines.line()))
        return false;
    const Decimal entered = m_lines.line()[l().kort];
    PriceCheck check;
    const bool changed = changeLine([&](db::Row& line) {
        line.set(l().kort, discount);
        check = leaveDiscount(m_ctx, m_kind, line, entered);
        return LineChange{};
    });
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    const db::Row& line = m_lines.line();
    // Either value may have moved. With a price of 10 from the article, 9 typed and the discount
    // left at 0, the discount is unchanged but 9 differs from m_enteredPrice, so the price is
    // recorded.
    const bool moved = discount != entered || line[l().vkp] != m_enteredPrice;
    if (changed && check.accepted &&
        (rules().priceKept == PriceKept::OnEntry || (rules().priceKept == PriceKept::OnEntryWhenMoved && moved)))
        recordLinePrice();
    // From here on this price is the starting point, so leaving the discount again without a
    // change does not count as moved.
    m_enteredPrice = line[l().vkp];
    return changed && check.accepted;
}

void DocumentEditor::recordLinePrice()
{
    const db::Row& line = m_lines.line();
    if (line[l().art].isEmpty())
        return;
    // Price and discount are kept as one figure, in the document's currency and under its date.
    // The header's customer is used, so it must be set by then.
    UpdKlLtPrijs(m_ctx, {.customer = header()[h().klt],
                         .article = {line[l().grc], line[l().art]},
                         .price = MinPercent(line[l().vkp], line[l().kort]),
                         .quantity = line[l().aant],
                         .currency = header()[h().mnt],
                         .date = header()[h().dat],
                         .promotion = line[l().promotie]});
}

bool DocumentEditor::askRestock(const db::Row& line)
{
    // An earlier answer must not carry over to a line for which no question is asked.
    m_restockLine = false;
    if (!rules().asksRestock || !postsQuantities() || line[l().art].isEmpty() || line[l().aant].isZero() ||
        isWeightLine(line))
        return true;
    // The answer only decides about the stock. Both ways out give true, so saying no does not stop
    // the deletion.
    m_restockLine = m_ctx.prompt.ask(rules().lineRestockQuestion);
    return true;
}

void DocumentEditor::removeLine(const db::Row& line)
{
    // Kinds that always restock go by postsQuantities() and ignore the answer; the others go by
    // the answer alone. A line of 4 is posted as -4, with its prices.
    if (rules().alwaysRestocks ? postsQuantities() : m_restockLine)
        post(line, -line[l().aant], true);
    // The answer holds for the line that it was asked for only, also when the deletion runs again after a deadlock;
    // lines deleted without a question stay out of stock.
    m_ctx.db.afterCommit([this] { m_restockLine = false; });
    // The line being removed is still counted, so 1 means that none will be left.
    if (m_lines.allLines().size() == 1)
        setDetailFlag(false);
}

bool DocumentEditor::deleteLine()
{
    return isEditing() && m_lines.Delete();
}

LineInformation DocumentEditor::information()
{
    if (m_lines.index() < 0)
        return {};
    return lineInformation(m_ctx, m_kind, header(), m_lines.line());
}

LineInputState DocumentEditor::lineInput(LineInput input) const
{
    // Without a current line a null pointer is passed on, so lineInputState() has to answer for
    // that case too.
    const db::Row* line = m_lines.index() < 0 ? nullptr : &m_lines.at(m_lines.index());
    return lineInputState(m_ctx, m_kind, m_form.record(), line, input);
}

PageTotals DocumentEditor::totals() const
{
    PageTotals totals{.total = m_total(), .cost = m_cost(), .services = m_services(), .kilometres = m_kilometres()};
    // While browsing, these kinds drop the sums just taken and add up every line again, also those
    // of sections that are not shown.
    if (rules().recountsWhenBrowsing && !isEditing()) {
        totals = {};
        const bool noProgramming = h().geenProgrammatie.in(m_form.record());
        for (const db::Row& line : m_lines.allLines()) {
            totals.total += lineAmount(m_ctx, m_kind, line);
            totals.cost += lineCost(m_ctx, m_kind, line);
            totals.services += lineServices(m_ctx, m_kind, line, noProgramming);
            totals.kilometres += lineKilometres(m_ctx, m_kind, line);
        }
    }
    // The margin comes last because it follows from whichever sums were kept: a total of 120 over
    // a cost of 100 gives 20.
    if (rules().hasMargin)
        totals.margin = marginPercent(totals.total, totals.cost);
    return totals;
}

// Closing page

ClosingPage DocumentEditor::closingPage()
{
    using namespace f_hfpx;
    if (!rules().hasClosingPage || !isEditing())
        return {};
    // The line being typed is saved first: loadInvoice() gets only the header and has no access to
    // the lines held here.
    m_lines.Save();

    // The customer pays what the invoice will say: the print's own totals, with levies, programming, postage and the
    // price reduction, so that the cash taken, the stored header, the print and the booking agree to the cent.
    db::Row& head = header();
    const DocumentTotals totals = documentTotals(m_ctx, loadInvoice(m_ctx, head).figures);
    ClosingPage page{.summary = totals.tFakBTW};
    page.vat = page.summary.total.vat.value();
    page.includingVat = page.summary.toPay.value();
    // The amount without VAT is found by subtraction, so that the parts add up exactly: 121.00 to
    // pay with 21.00 VAT leaves 100.00.
    page.excludingVat = page.includingVat - page.vat;
    head.set(hf_totex, page.excludingVat).set(hf_totbtw, page.vat).set(hf_totin, page.includingVat);
    // Cash taken before the lines changed: the change follows the new total.
    if (!head[hf_kas].isZero())
        head.set(hf_terug, std::max(Decimal(), head[hf_kas] - page.includingVat));
    return page;
}

bool DocumentEditor::enterCash(const Decimal& amount)
{
    using namespace f_hfpx;
    if (!isEditing() || !h().doc)
        return false;
    if (amount < 0) {
        m_ctx.prompt.tell("Bedrag wordt altijd positief gestockeerd, ook voor kredietnota's !");
        return false;
    }
    db::Row& head = header();
    // An unchanged amount leaves the change and hf_voldaan as they are.
    if (amount == head[hf_kas])
        return true;
    head.set(hf_kas, amount);
    if (amount.isZero()) {
        head.set(hf_terug, 0);
    } else {
        // The change is never negative: 100 on a total of 87.50 gives 12.50 back, 50 gives 0.
        // hf_totin is the figure that closingPage() wrote, so that must have run after the last
        // change to the lines.
        head.set(hf_terug, std::max(Decimal(), amount - head[hf_totin])).set(hf_voldaan, true);
    }
    return true;
}

QString servicesText(const PageTotals& totals)
{
    // Only a sum of exactly 0 hides the text; a negative sum is shown.
    return totals.services.isZero() ? QString() : "Totaal diensten: " + totals.services.toString(2);
}

QString kilometresText(const PageTotals& totals)
{
    return totals.kilometres.isZero() ? QString() : "Totaal km vergoeding: " + totals.kilometres.toString(2);
}

} // namespace orbelin
