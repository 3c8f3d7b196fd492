/*
 * Builds the promotion lists from the sales history, and the query for the logged promotion
 * points. Both history lists go the same way: a filtered query, a HistoryList that hands each line
 * to a keep step storing its codes as numbers of CodeTables, a sort through those tables, and a
 * print cursor made of the sorted lines. promotionArticleTotals() works on the cursor of
 * promotionLines() and leans on its order. fillPromotionCodes() is the one function that writes;
 * the lists do not call it, so lines without a code stay under an empty one until it has run.
 */
#include "statistics/promotion_statistics.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/db/record.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/klpx.h"
#include "schema/promo.h"
#include "schema/promstat.h"
#include "schema/tmpkordt.h"
#include "statistics/history_line_amount.h"
#include "statistics/lookup_tables.h"

namespace orbelin {

using namespace f_fhpx;
using namespace f_fhhpx;

const PromotionLineColumns& promotionLineColumns()
{
    // One instance for the whole program: the cursor made by PromotionLines::rows() holds a
    // reference to it, so it has to outlive that function.
    static const PromotionLineColumns columns;
    return columns;
}

const GroupPromotionColumns& groupPromotionColumns()
{
    static const GroupPromotionColumns columns;
    return columns;
}

qint64 fillPromotionCodes(Context& ctx)
{
    // The promotion-article row stored first names the promotion of an article that lies in several.
    const db::Query holding = db::Query(tmpkordt::table)
                                  .where(tmpkordt::td_grc == fh_gro && tmpkordt::td_art == fh_art)
                                  .select({tmpkordt::td_code})
                                  .orderBy({db::rowId(tmpkordt::table)})
                                  .limit(1);
    return ctx.db.transaction([&] {
        // The subquery looks at each line's own group and article. Without exists(holding), a line
        // whose article lies in no promotion would be updated too, to the null of an empty
        // subquery, and would be counted. If promotion A holds the article in row 5 and B in row
        // 9, the line gets A. A second run passes over the lines filled by the first, since their
        // code is no longer empty.
        return ctx.db.update(f_fhpx::table, fh_promotie && fh_promo == "" && exists(holding),
                             {assign(fh_promo, scalar(holding))});
    });
}

namespace {

/// A line sold at a promotion price, its codes as numbers of the list's code tables.
struct PromotionLine {
    // The numbers follow the order in which the codes were first met, so they can be compared for
    // equality but not for sorting; order() ranks them through their tables. `agent` is the code
    // that the customer carries, `knownAgent` the same code, or the empty one when the agent
    // master lacks it.
    uint32_t agent, knownAgent, customer, name, kind, document, group, article, promotion, section, line;
    // `id` is the row id of the history line and settles the order of lines that are equal in
    // every key.
    qint64 date, id;
    Decimal price, quantity;
    QString description;
};

/// The promotion lines being kept, one line of the history after another.
class PromotionLines {
public:
    explicit PromotionLines(Context& ctx) : m_amounts(ctx) {}

    HistoryLineAmount& amounts() { return m_amounts; }
    /// The masters that the lines look their codes up in.
    KeyedRows& agentRows() { return m_agents; }
    KeyedRows& promotionRows() { return m_promotionRows; }
    std::vector<PromotionLine>& lines() { return m_lines; }

    // Needs the agent rows to be read already, because the first line of each agent code decides
    // at once whether that agent is known.
    void keep(const db::Cells& lines)
    {
        // A code table numbers new codes consecutively from 0, so a number equal to the size of
        // m_knownAgent means a code not met before. With codes 0 and 1 seen, a third code gets 2,
        // equal to the size, and one entry is added; later lines of that agent skip the lookup.
        const uint32_t agent = m_agentCodes.of(lines.utf8(fAgent));
        if (agent == m_knownAgent.size()) {
            const bool known = m_agents.findCode(lines.utf8(fAgent)) != 0;
            m_knownAgent.push_back(m_knownAgents.of(known ? lines.utf8(fAgent) : std::string_view()));
        }
        // As the cursor stores them, so that the total is what the columns show.
        m_lines.push_back({.agent = agent,
                           .knownAgent = m_knownAgent[agent],
                           .customer = m_customers.of(lines.utf8(fCustomer)),
                           .name = m_names.of(lines.utf8(fName)),
                           .kind = m_kinds.of(lines.utf8(fKind)),
                           .document = m_documents.of(lines.utf8(fDocument)),
                           .group = m_groups.of(lines.utf8(fGroup)),
                           .article = m_articles.of(lines.utf8(fArticle)),
                           .promotion = m_promotions.of(lines.utf8(fPromotion)),
                           .section = m_sections.of(lines.utf8(fSection)),
                           .line = m_lineCodes.of(lines.utf8(fLine)),
                           .date = lines.dateDigits(fDate),
                           .id = lines.number(fId).toInt(),
                           .price = m_amounts.netPrice(lines).rounded(4),
                           .quantity = m_amounts.signedQuantity(lines).rounded(2),
                           .description = lines.text(fDescription)});
    }

    /// By promotion, agent, group and article, and within them as the customers by agent, each one's documents by date
    /// and each document's lines in their order.
    ListOrder order() const
    {
        // Agents that the master lacks share one empty known agent, so their lines fall together
        // under each group and article, as the totals need. The agent's own code comes only after
        // the article and keeps customers of different unknown agents apart within it. The first
        // four keys must stay the ones that promotionArticleTotals() adds up by, in that order.
        const std::vector<PromotionLine>& lines = m_lines;
        return {.keys = {byCode(lines, m_promotions, [](const PromotionLine& line) { return line.promotion; }),
                         byCode(lines, m_knownAgents, [](const PromotionLine& line) { return line.knownAgent; }),
                         byCode(lines, m_groups, [](const PromotionLine& line) { return line.group; }),
                         byCode(lines, m_articles, [](const PromotionLine& line) { return line.article; }),
                         byCode(lines, m_agentCodes, [](const PromotionLine& line) { return line.agent; }),
                         byCode(lines, m_customers, [](const PromotionLine& line) { return line.customer; }),
                         byValue(lines, [](const PromotionLine& line) { return line.date; }),
                         byCode(lines, m_kinds, [](const PromotionLine& line) { return line.kind; }),
                         byCode(lines, m_documents, [](const PromotionLine& line) { return line.document; }),
                         byCode(lines, m_sections, [](const PromotionLine& line) { return line.section; }),
                         byCode(lines, m_lineCodes, [](const PromotionLine& line) { return line.line; })},
                .ties = valuesOf(lines, [](const PromotionLine& line) { return line.id; })};
    }

    // Moves the kept lines into the cursor, so it comes after the sort and can be called only once
    // for a set of lines.
    printing::PrintCursor rows();

    // The positions of the columns in the query of promotionLines(). Adding or moving a field here
    // means the same change in that column list, or keep() reads the wrong cells.
    enum Field {
        fAgent,
        fCustomer,
        fName,
        fKind,
        fDocument,
        fDate,
        fGroup,
        fArticle,
        fDescription,
        fPromotion,
        fSection,
        fLine,
        fId
    };

private:
    KeyedRows m_agents = AgentMaster::rows();
    KeyedRows m_promotionRows = PromotionMaster::rows();
    HistoryLineAmount m_amounts;
    CodeTable m_agentCodes, m_knownAgents, m_customers, m_names, m_kinds, m_documents, m_groups, m_articles,
        m_promotions, m_sections, m_lineCodes;
    std::vector<uint32_t> m_knownAgent; ///< of each agent code, its number among the agents that the agents know
    std::vector<PromotionLine> m_lines;
};

printing::PrintCursor PromotionLines::rows()
{
    // All that the cursor needs to make a row later. It is shared with the cursor's function
    // because the PromotionLines object is local to promotionLines() and is gone by the time the
    // rows are asked for.
    struct Made {
        std::vector<PromotionLine> lines;
        std::vector<QString> agent, agentName, customer, name, kind, document, group, article, promotion, promotionName;
    };
    auto made = std::make_shared<Made>(Made{.lines = std::move(m_lines),
                                            .agent = m_knownAgents.texts(),
                                            .customer = m_customers.texts(),
                                            .name = m_names.texts(),
                                            .kind = m_kinds.texts(),
                                            .document = m_documents.texts(),
                                            .group = m_groups.texts(),
                                            .article = m_articles.texts(),
                                            .promotion = m_promotions.texts()});
    // The names are looked up once per code rather than once per line; the vector index is the
    // code's number, so the names must be added in number order.
    for (uint32_t agent = 0; agent < m_knownAgents.size(); ++agent)
        made->agentName.push_back(textOf(m_agents, m_agents.findCode(m_knownAgents.utf8(agent)), AgentMaster::name));
    for (uint32_t promotion = 0; promotion < m_promotions.size(); ++promotion)
        made->promotionName.push_back(textOf(m_promotionRows, m_promotionRows.findCode(m_promotions.utf8(promotion)),
                                             PromotionMaster::description));
    const PromotionLineColumns& c = promotionLineColumns();
    // Rows are made on demand from their number, which is the place in the sorted lines; `made` is
    // captured by value to keep the data alive.
    return printing::PrintCursor({}, c, made->lines.size(), [made, &c](size_t row, printing::PrintCursor::Line& into) {
        const PromotionLine& line = made->lines[row];
        // The total is worked out from the rounded price: 2.34567 was kept as 2.3457, so 3 pieces
        // give 7.0371 and not 7.03701.
        into.set(c.Agent, made->agent[line.knownAgent])
            .set(c.AgNaam, made->agentName[line.knownAgent])
            .set(c.Klant, made->customer[line.customer])
            .set(c.KlNaam, made->name[line.name])
            .set(c.Totaal, line.price * line.quantity)
            .set(c.Aantal, line.quantity)
            .set(c.Ehp, line.price)
            .set(c.Dok, made->kind[line.kind])
            .set(c.Factuur, made->document[line.document])
            .set(c.Datum, db::Cells::dateOf(line.date))
            .set(c.Groep, made->group[line.group])
            .set(c.Art, made->article[line.article])
            .set(c.Oms, line.description)
            .set(c.Promo, made->promotion[line.promotion])
            .set(c.PromOms, made->promotionName[line.promotion]);
    });
}

} // namespace

printing::PrintCursor promotionLines(Context& ctx, const PromotionLineSelection& selection, Progress* progress)
{
    // The joins are inner, so a line without its document header, or whose customer is no longer
    // on file, is not listed. The date and the customer's name come from the header, but the agent
    // from the customer as he is now.
    db::Query query = db::Query(f_fhpx::table)
                          .join(f_fhhpx::table, fhh_doc == fh_dok && fhh_nr == fh_nrf)
                          .join(klpx::table, klpx::kl_cod == fhh_klt)
                          .where(fh_promotie && between(fhh_dat, selection.from, selection.to));
    if (!selection.agent.isEmpty())
        query.where(klpx::kl_agt == selection.agent);
    // With no promotion chosen there is no condition at all, which lets the lines with an empty
    // code through.
    if (!selection.promotion.isEmpty())
        query.where(fh_promo == selection.promotion);
    // In the order of PromotionLines::Field.
    const HistoryQuery lines{std::move(query),
                             {klpx::kl_agt, fhh_klt, fhh_naam, fhh_doc, fhh_nr, fhh_dat, fh_gro, fh_art, fh_oms,
                              fh_promo, fh_rnr, fh_det, db::rowId(f_fhpx::table)}};
    PromotionLines kept(ctx);
    // The order of the steps matters: the agents come before the lines because keep() looks them
    // up, the sort comes before rows() because that moves the lines away, and the promotions have
    // to be in before rows() asks for their descriptions.
    return HistoryList(progress)
        .readKeyed(ctx.db, kept.agentRows())
        .read(ctx.db, lines, kept.amounts(), [&](const db::Cells& cells) { kept.keep(cells); })
        .order(kept.lines(), [&] { return kept.order(); })
        .readKeyed(ctx.db, kept.promotionRows())
        .rows(printing::PrintCursor({}, promotionLineColumns()), [&] { return kept.rows(); });
}

printing::PrintCursor promotionArticleTotals(const printing::PrintCursor& lines, Progress* progress)
{
    const PromotionLineColumns& c = promotionLineColumns();
    // The four keys are the first four of PromotionLines::order(), so the lines of one total lie
    // next to each other in the cursor. Lines passed in another order could split a total over
    // several rows.
    return printing::summedRuns(lines, c, {c.Promo, c.Agent, c.Groep, c.Art},
                                {c.Agent, c.AgNaam, c.Groep, c.Art, c.Oms, c.Promo, c.PromOms}, {c.Totaal, c.Aantal},
                                progress);
}

db::Query promotionPoints(const QString& promotion, const QString& customer)
{
    using namespace promstat;
    // Left joins keep the points whose promotion or customer is gone. The filters below therefore
    // test the fields of the points table itself; a condition on a joined table would drop those
    // rows again.
    db::Query query = db::Query(promstat::table)
                          .leftJoin(promo::table, promo::pr_code == pt_code)
                          .leftJoin(klpx::table, klpx::kl_cod == pt_klant);
    if (!promotion.isEmpty())
        query.where(pt_code == promotion);
    if (!customer.isEmpty())
        query.where(pt_klant == customer);
    return query.orderBy({pt_klant, pt_code});
}

namespace {

/// A line of a points group, its codes as numbers of the list's code tables.
struct GroupPromotionLine {
    uint32_t customer, name, group, description;
    qint64 date, id;
    Decimal points, amount;
};

} // namespace

printing::PrintCursor groupPromotions(Context& ctx, const GroupPromotionSelection& selection, Progress* progress)
{
    const GroupPromotionColumns& c = groupPromotionColumns();
    // A group takes part only when its points are not zero, and a line only when its customer and
    // group are both on file.
    db::Query query = db::Query(f_fhpx::table)
                          .join(klpx::table, klpx::kl_cod == fh_klt)
                          .join(f_grpx::table, f_grpx::gr_cod == fh_gro)
                          .where(f_grpx::gr_punten != 0 && between(fh_dat, selection.from, selection.to));
    if (!selection.customer.isEmpty())
        query.where(fh_klt == selection.customer);
    // Must match the column list below place by place, as the lines are read by these positions.
    enum Field { fCustomer, fName, fGroup, fDescription, fPoints, fDate, fId };
    const HistoryQuery lines{std::move(query),
                             {klpx::kl_cod, klpx::kl_nam, f_grpx::gr_cod, f_grpx::gr_oms, f_grpx::gr_punten, fh_dat,
                              db::rowId(f_fhpx::table)}};

    // The global discount stays out of a group's amount; a credit note counts negative.
    HistoryLineAmount amounts(ctx, {.globalDiscount = false});
    CodeTable customers, names, groups, descriptions;
    std::vector<GroupPromotionLine> kept;
    // Fills the code tables and `kept` together; the numbers in a line have a meaning only with
    // these tables.
    const auto keep = [&](const db::Cells& line) {
        kept.push_back({.customer = customers.of(line.utf8(fCustomer)),
                        .name = names.of(line.utf8(fName)),
                        .group = groups.of(line.utf8(fGroup)),
                        .description = descriptions.of(line.utf8(fDescription)),
                        .date = line.dateDigits(fDate),
                        .id = line.number(fId).toInt(),
                        .points = line.number(fPoints),
                        .amount = amounts.amount(line)});
    };
    // By customer and group, each one's lines by date and as stored, for the sum is kept to two decimals after each.
    const auto order = [&] {
        // The name and description are no keys, since each follows from the customer's or the
        // group's code.
        return ListOrder{.keys = {byCode(kept, customers, [](const GroupPromotionLine& line) { return line.customer; }),
                                  byCode(kept, groups, [](const GroupPromotionLine& line) { return line.group; }),
                                  byValue(kept, [](const GroupPromotionLine& line) { return line.date; })},
                         .ties = valuesOf(kept, [](const GroupPromotionLine& line) { return line.id; })};
    };
    const auto sums = [&] {
        printing::PrintCursor rows({}, c);
        const std::vector<QString> customer = customers.texts(), name = names.texts(), group = groups.texts(),
                                   description = descriptions.texts();
        // One pass over the sorted lines: the inner loop moves `at` to the end of the run of one
        // customer and group. It takes at least the first line, which equals itself, so the outer
        // loop always moves on. Without lines the cursor stays empty.
        for (size_t at = 0; at < kept.size();) {
            const GroupPromotionLine& first = kept[at];
            Decimal amount;
            // Rounding after each line can differ from rounding once at the end: two amounts of
            // 0.004 give 0.00 here, against 0.01 for their sum. This is why the order of the lines
            // within a run is fixed.
            for (; at < kept.size() && kept[at].customer == first.customer && kept[at].group == first.group; ++at)
                amount = (amount + kept[at].amount).rounded(2);
            // The name, description and points are those of the first line; they come from the
            // customer and group masters and so are the same throughout the run.
            rows.add()
                .set(c.KlCode, customer[first.customer])
                .set(c.Klant, name[first.name])
                .set(c.GrCode, group[first.group])
                .set(c.Groep, description[first.description])
                .set(c.Bedrag, amount)
                .set(c.Punten, first.points);
        }
        return rows;
    };
    // The lambdas work on the local tables and `kept` by reference; `sums` returns a cursor with
    // its rows already filled in, so nothing refers to them afterwards.
    return HistoryList(progress)
        .read(ctx.db, lines, amounts, keep)
        .order(kept, order)
        .rows(printing::PrintCursor({}, c), sums);
}

} // namespace orbelin
