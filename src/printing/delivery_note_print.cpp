/*
 * Turns a delivery note or a return slip into print data: sorted rows plus the named values and
 * records that a layout reads. Both print functions load the document, work out its totals and
 * pass each line, with its own entry of the totals, to NoteRows, which writes a row per charge and
 * adds the parts where the line asks for them. take() then sorts and gives up the rows, after
 * which head, records, totals and options go into the data. One NoteRows serves both documents,
 * because the field tables and column sets hold what differs.
 */
#include "printing/delivery_note_print.h"

#include "core/currency.h"
#include "core/global_settings.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_drpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_kapx.h"
#include "schema/f_rlpx.h"
#include "schema/f_rrpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

namespace {

using Kind = Charge::Kind;

/// The fields of a delivery-note or return-slip line that the print reads.
struct LineFields {
    // These refer to the schema's field objects, not to values: `line[f.group]` reads the right
    // column whichever table the row came from.
    const db::TextField& section;
    const db::TextField& detail;
    const db::TextField& group;
    const db::TextField& article;
    const db::TextField& description;
    const db::TextField& unit;
    const db::TextField& vatCode;
    const db::NumberField& discount;
    const db::NumberField& quantity;
    const db::NumberField& backOrder;
    const db::LogicalField& partsShown;
    const db::TextField* order; ///< on a delivery note only
};

// Filled by position, so the order must follow the struct. Neighbouring fields share a type, and
// two swapped names would still compile.
const LineFields noteLine{f_dlpx::dl_rub,  f_dlpx::dl_det,       f_dlpx::dl_grc,    f_dlpx::dl_art,
                          f_dlpx::dl_oms,  f_dlpx::dl_vke,       f_dlpx::dl_btw,    f_dlpx::dl_kort,
                          f_dlpx::dl_aant, f_dlpx::dl_backorder, f_dlpx::dl_afddet, &f_dlpx::dl_bonnr};
const LineFields returnLine{f_drpx::dr_rub,  f_drpx::dr_det,       f_drpx::dr_grc,    f_drpx::dr_art,
                            f_drpx::dr_oms,  f_drpx::dr_vke,       f_drpx::dr_btw,    f_drpx::dr_kort,
                            f_drpx::dr_aant, f_drpx::dr_backorder, f_drpx::dr_afddet, nullptr};

/// The section fields that a row carries.
struct SectionFields {
    QString code;
    QString title;
    bool detail = false;
    bool prices = false;
    bool titleShown = false;
};

/// The rows of a delivery note (`LB_`) or a return slip (`RT_`): a note prices to 4 decimals, and knows the order and
/// article that it sorts by.
struct NoteColumns : CursorColumns {
    // Members are initialized in declaration order, so `prijs` is made between `kort` and
    // `totprijs` although it is named here; the two sort columns are added after all the others.
    explicit NoteColumns(bool note) : prijs(number("PRIJS", note ? 4 : 3))
    {
        if (note) {
            bonnr = text("BONNR", 8);
            // Wide enough for the 3 characters of a group followed by the 25 of an article code,
            // which start() joins into it.
            sortArt = text("SortArt", 28);
        }
    }

    Column rnr = text("RNR", 6);
    Column det = text("DET", 12);
    Column roms = text("ROMS", 50);
    Column omstot = text("OMSTOT", 50);
    Column afddet = logical("AFDDET");
    Column munt = text("MUNT", 3);
    Column taal = text("TAAL", 1);
    Column gro = text("GRO", 3);
    Column art = text("ART", 25);
    Column afdpr = logical("AfdPr");
    Column backOrder = number("BackOrder", 2);
    Column btw = text("Btw", 1);
    Column afdHf = logical("AfdHf");
    Column klein = logical("Klein");
    Column lnr = text("LNR", 6);
    Column doms = text("DOMS", 200);
    Column aant = number("AANT", 2);
    Column vke = text("VKE", 6);
    Column kort = number("KORT", 2);
    Column prijs;
    Column totprijs = number("TOTPRIJS", 3);
    Column gewicht = number("GEWICHT", 3);
    Column alg = number("ALG", 0);
    Column levref = text("LEVREF", 25);
    // Absent on a return slip. Code that reads them with value() must first know that it is
    // dealing with a note, otherwise it throws.
    std::optional<Column> bonnr;
    std::optional<Column> sortArt;
};
const NoteColumns noteColumns(true);
const NoteColumns slipColumns(false);

QString lineWords(NoteWording wording, const QString& group, const QString& article, const QString& description)
{
    switch (wording) {
    case NoteWording::Description:
        return trimRight(description);
    case NoteWording::Code:
        return group + ' ' + trimRight(article);
    case NoteWording::Both:
        // Without an article there is no code to print, so the description stands alone, without
        // an empty first line.
        if (article.isEmpty())
            return trimRight(description);
        return group + ' ' + padRight(article, 25) + "\r\n" + description.trimmed();
    }
    // Reached for a wording outside the three names, which is possible because
    // customerNoteOptions() casts a stored number; the text is then empty.
    return {};
}

QString partWords(NoteWording wording, const db::Row& part)
{
    using namespace f_sarpx;
    // Like lineWords(), but the code is not padded to a fixed width.
    switch (wording) {
    case NoteWording::Description:
        return part[sar_omn];
    case NoteWording::Code:
        return part[sar_grc] + ' ' + part[sar_art];
    case NoteWording::Both:
        if (part[sar_art].isEmpty())
            return part[sar_omn];
        return part[sar_grc] + ' ' + part[sar_art] + "\r\n" + part[sar_omn];
    }
    return {};
}

/// What differs between the two prints.
struct NoteKind {
    const LineFields& fields;
    bool note;
};

// Collects the rows of one print. Lines are added first, then the global discount; take() comes
// last, as it moves the cursor out.
class NoteRows {
public:
    NoteRows(Context& ctx, const NoteKind& kind, const NotePrintOptions& options, QString language, QString currency)
        : m_ctx(ctx), m_kind(kind), m_options(options), m_language(std::move(language)),
          m_currency(std::move(currency)), c(kind.note ? noteColumns : slipColumns),
          m_cursor(kind.note ? "LB_" : "RT_", c)
    {
    }

    void addLine(const db::Row& line, const SectionFields& section, const std::vector<Charge>& charges);
    void addGlobalDiscount(const Decimal& total, const Decimal& percentage);
    PrintCursor take();

private:
    PrintCursor::Line start(const db::Row& line, const SectionFields& section);
    void addParts(const db::Row& line, const SectionFields& section, const db::Row& article);

    Context& m_ctx;
    // Kind and options are held by reference, so the caller's objects must live as long as this
    // one. Language and currency are copies of its own.
    const NoteKind& m_kind;
    const NotePrintOptions& m_options;
    QString m_language;
    QString m_currency;
    const NoteColumns& c;
    PrintCursor m_cursor;
};

PrintCursor::Line NoteRows::start(const db::Row& line, const SectionFields& section)
{
    // Charge rows and part rows both begin here, so a part carries the order and article key of
    // its line and is sorted together with it.
    const LineFields& f = m_kind.fields;
    PrintCursor::Line row = m_cursor.add();
    row.set(c.rnr, section.code).set(c.taal, m_language).set(c.det, line[f.detail]);
    if (f.order)
        row.set(c.bonnr.value(), line[*f.order]).set(c.sortArt.value(), line[f.group] + line[f.article]);
    return row;
}

void NoteRows::addLine(const db::Row& line, const SectionFields& section, const std::vector<Charge>& charges)
{
    const LineFields& f = m_kind.fields;
    // Empty when the line has no known article; the row then prints without supplier reference,
    // and no parts follow.
    const std::optional<db::Row> article = lineArticle(m_ctx, line[f.group], line[f.article]);
    const std::array<QString, 3> levyTexts = lineLevyTexts(m_ctx, article, line[f.group], line[f.article]);
    // On a delivery note every row takes the section's flags; on a return slip only the levies are shown in detail.
    const bool prices = m_kind.note ? section.prices && m_options.prices : m_options.prices;
    // One line can give several rows: its own charge, and others such as levies. They share the
    // line's detail number.
    for (const Charge& charge : charges) {
        const bool isLevy = charge.kind == Kind::Levy;
        // On a return slip the levies leave the line's section and go under the standard one, with
        // detail on and without a title.
        const SectionFields levy{.code = codes::standardSection, .detail = true};
        const SectionFields& shown = isLevy && !m_kind.note ? levy : section;
        PrintCursor::Line row = start(line, shown);
        row.set(c.munt, m_currency).set(c.afdpr, prices).set(c.btw, charge.vatCode);
        setCharge(row, c, charge, levyTexts);
        // On a return slip the other rows leave these three columns unset.
        if (m_kind.note || isLevy)
            row.set(c.roms, shown.title).set(c.afddet, shown.detail).set(c.afdHf, shown.titleShown);
        // Article, unit, discount and back order belong to the line itself, so rows for the other
        // charges leave them blank.
        if (charge.kind == Kind::Line) {
            row.set(c.gro, line[f.group])
                .set(c.art, line[f.article])
                .set(c.kort, line[f.discount])
                .set(c.vke, line[f.unit])
                .set(c.backOrder, line[f.backOrder])
                .set(c.levref, article ? (*article)[f_arpx::ar_fabcode] : QString());
            // The wording choice applies to delivery notes; a return slip prints the description
            // whatever `m_options.wording` says.
            row.set(c.doms, m_kind.note
                                ? lineWords(m_options.wording, line[f.group], line[f.article], line[f.description])
                                : trimRight(line[f.description]));
        }
    }
    if (line[f.partsShown] && article)
        addParts(line, section, *article);
}

/// The parts come right under their line, without price, with their quantity per unit of the composite article.
void NoteRows::addParts(const db::Row& line, const SectionFields& section, const db::Row& article)
{
    using namespace f_sarpx;
    const LineFields& f = m_kind.fields;
    const NoteWording wording = m_kind.note ? m_options.wording : NoteWording::Description;
    for (const db::Row& part : compositionOf(m_ctx, article)) {
        // start() fills in the line's own detail number, and the next call replaces it with that
        // number plus the part's. Line "0010" with part "002" gives "0010002", which sorts after
        // "0010" and before "0020".
        start(line, section)
            .set(c.det, line[f.detail] + part[sar_lnr])
            .set(c.roms, section.title)
            .set(c.afddet, section.detail)
            .set(c.gro, part[sar_grc])
            .set(c.art, part[sar_art])
            .set(c.btw, line[f.vatCode])
            .set(c.klein, true)
            .set(c.doms, partWords(wording, part))
            .set(c.vke, part[sar_vke])
            .set(c.aant, part[sar_aant]);
    }
}

void NoteRows::addGlobalDiscount(const Decimal& total, const Decimal& percentage)
{
    // The qualified name is needed: inside the class the plain name finds this member, which hides
    // the free function.
    printing::addGlobalDiscount(m_cursor, c, total, percentage, m_language, m_currency);
}

PrintCursor NoteRows::take()
{
    // On a note, order and article come before the detail number, so lines are grouped by order.
    // Detail stays the last key in both cases to keep parts below their line.
    if (m_kind.note)
        m_cursor.sortBy({c.rnr, c.bonnr.value(), c.sortArt.value(), c.det});
    else
        m_cursor.sortBy({c.rnr, c.det});
    // A member is not moved implicitly on return, so without std::move the cursor would be copied.
    // This object has no usable rows afterwards.
    return std::move(m_cursor);
}

SectionFields noteSection(const std::optional<db::Row>& section)
{
    using namespace f_rlpx;
    // A note without a section row gets empty texts and all flags off. As addLine() requires the
    // section's price flag too, such a note has AfdPr off on its charge rows, whatever the options
    // say.
    if (!section)
        return {};
    const db::Row& s = *section;
    return {s[rl_rnr], s[rl_oms], s[rl_afddet], s[rl_afdpr], s[rl_afdhf]};
}

SectionFields returnSection(const std::optional<db::Row>& section, const QString& code)
{
    using namespace f_rrpx;
    // Keeps the code of the line, so that its rows still sort and group under it; title and flags
    // stay empty.
    if (!section)
        return {.code = code};
    const db::Row& s = *section;
    return {s[rr_rnr], s[rr_oms], s[rr_afddet], s[rr_afdpr], s[rr_afdhf]};
}

/// The records that both layouts read.
void setCommonRecords(Context& ctx, report::Data& data, const DocumentParty& party, const QString& address,
                      const QString& deliveryTerm, const QString& paymentTerm, const QString& currency,
                      const QString& counter)
{
    const std::optional<db::Row>& customer = party.customer;
    // Without a customer the code is empty, but the other records are still looked up; the country
    // is the one lookup that is skipped.
    const QString code = customer ? (*customer)[klpx::kl_cod] : QString();
    setRecord(data, klpx::table, customer);
    setRecord(data, f_kapx::table, ctx.db.find(f_kapx::tag::adres, {code, address}));
    setRecord(data, lwpx::table, ctx.db.find(lwpx::tag::lwcod, {deliveryTerm}));
    setRecord(data, bwpx::table, ctx.db.find(bwpx::tag::bwcod, {paymentTerm}));
    setRecord(data, mntpx::table, ctx.db.find(mntpx::tag::munt, {currency}));
    setCounter(ctx, data, counter);
    setRecord(data, ldpx::table,
              customer ? ctx.db.find(ldpx::tag::ldcod, {(*customer)[klpx::kl_lnd]}) : std::optional<db::Row>());
}

void setOptionValues(report::Data& data, const NotePrintOptions& options, const QString& language)
{
    data.set("AfdDat", options.printDate).set("AfdPr", options.prices).set("pv_form", options.formula);
    // The formula text is set only when wanted, while `pv_form` is always set, so a layout can
    // test that value first.
    if (options.formula)
        data.set("doc_formule", certificationFormula(language));
}

} // namespace

NotePrintOptions customerNoteOptions(Context& ctx, const QString& customer, bool returnSlip)
{
    // The program's settings are the starting point, and they stand when the customer is unknown
    // or has no rule.
    NotePrintOptions options{.wording = NoteWording(ctx.ms.ms_lvafd),
                             .prices = returnSlip ? ctx.ms.ms_retbpr : ctx.ms.ms_levbpr};
    const std::optional<db::Row> found = ctx.db.find(klpx::tag::code, {customer});
    if (!found)
        return options;
    options.formula = (*found)[klpx::kl_form];
    const QString& rule = (*found)[klpx::kl_vznpr];
    // A customer's rule overrides the setting in both directions. On a note "G" gives no prices
    // and no totals, "N" prices without totals, and another value both. On a return slip a rule
    // turns the totals off in all cases.
    if (!rule.isEmpty()) {
        options.prices = rule != "G";
        options.totals = !returnSlip && rule != "N" && rule != "G";
    }
    return options;
}

DocumentPrint deliveryNotePrint(Context& ctx, const db::Row& note, const NotePrintOptions& options)
{
    using namespace f_hlpx;
    const DocumentParty party = documentParty(ctx, note[hl_klt]);
    const LoadedDocument document = loadDeliveryNote(ctx, note);
    DocumentTotals totals = documentTotals(ctx, document.figures);

    // The lowest section code of the note is taken for all lines; the section named on a line
    // itself is not looked at.
    const SectionFields section = noteSection(
        ctx.db.first(db::Query(f_rlpx::table).where(f_rlpx::rl_lnr == note[hl_nrl]).orderBy(f_rlpx::tag::code)));
    // A named local because `rows` keeps a reference to it; it is declared first and so outlives
    // `rows`.
    const NoteKind kind{noteLine, true};
    NoteRows rows(ctx, kind, options, party.taal, document.figures.currency.abbreviation);
    // `totals.lines` runs parallel to `document.lines`: the same index gives the charges of that
    // line.
    for (size_t index = 0; index < document.lines.size(); ++index)
        rows.addLine(document.lines[index], section, totals.lines[index]);
    rows.addGlobalDiscount(totals.tFakBTW.TotKort.value(), note[hl_glkort]);

    DocumentPrint print{.lines = rows.take(), .title = jobTitle(ctx, "VZN2", note[hl_nrl])};
    report::Data& data = print.data;
    // Asked for after take(), so the data sees the rows in their sorted order.
    data.rows = print.lines.rows();
    DocumentHead head = customerHead(ctx, party, "VZN2", note[hl_nrl], note[hl_dat], note[hl_naam], note[hl_ref]);
    // Prices and facts must be complete before addDocumentHead() passes the head on to the data.
    head.prices = options.prices;
    addFact(ctx, head, "LVA",
            deliveryAddressLine(ctx, note[hl_klt], note[hl_levad],
                                {note[hl_lanaam], note[hl_lastraat], note[hl_lapnr] + ' ' + note[hl_lawpl]}));
    addTermFacts(ctx, head, note[hl_lvw], note[hl_bvw]);
    addDocumentHead(data, head);
    data.set(note);
    setCommonRecords(ctx, data, party, note[hl_levad], note[hl_lvw], note[hl_bvw], note[hl_mnt], "LVB");
    setRecord(data, agpx::table, ctx.db.find(agpx::tag::agcod, {note[hl_agent]}));
    addDocumentTotals(ctx, data, totals, document.figures.currency, head.language);
    setCurrencyValues(data, document.figures.currency);
    setOptionValues(data, options, head.language);
    // Every row stands under the first section, so its heading, which each page repeats, is the note's.
    data.set("doc_rubriek", section.title).set("doc_rubriektonen", section.titleShown);
    data.set("LvbNr", note[hl_nrl])
        .set("MntOmr", exchangeCoefficient(ctx, note[hl_mnt], note[hl_dat]))
        .set("AfdArt", int(options.wording))
        .set("AfdTot", options.totals)
        .set("Port", totals.Port.value());
    // Moved last, because the document totals and the Port value above still read from it.
    print.totals = std::move(totals);
    return print;
}

// Follows the same steps as deliveryNotePrint(), but looks up a section per line. It adds no
// delivery address fact, agent record or note-only values such as AfdArt and AfdTot.
DocumentPrint returnSlipPrint(Context& ctx, const db::Row& slip, const NotePrintOptions& options)
{
    using namespace f_hrpx;
    const DocumentParty party = documentParty(ctx, slip[hr_klt]);
    const LoadedDocument document = loadReturnSlip(ctx, slip);
    DocumentTotals totals = documentTotals(ctx, document.figures);

    // A line whose section has no row still prints, and counts, under its section code.
    std::map<QString, SectionFields> sections;
    const NoteKind kind{returnLine, false};
    NoteRows rows(ctx, kind, options, party.taal, document.figures.currency.abbreviation);
    for (size_t index = 0; index < document.lines.size(); ++index) {
        const db::Row& line = document.lines[index];
        const QString& code = line[f_drpx::dr_rub];
        // Works as a cache: try_emplace() adds an entry only for a new code, so lines with
        // sections A, B, A need two lookups. A section without a row is remembered as well.
        auto [section, added] = sections.try_emplace(code);
        if (added)
            section->second = returnSection(ctx.db.find(f_rrpx::tag::code, {slip[hr_nr], code}), code);
        rows.addLine(line, section->second, totals.lines[index]);
    }
    rows.addGlobalDiscount(totals.tFakBTW.TotKort.value(), slip[hr_glkort]);

    DocumentPrint print{.lines = rows.take(), .title = jobTitle(ctx, "RET", slip[hr_nr])};
    report::Data& data = print.data;
    data.rows = print.lines.rows();
    DocumentHead head = customerHead(ctx, party, "RET", slip[hr_nr], slip[hr_dat], slip[hr_naam], slip[hr_ref]);
    head.prices = options.prices;
    // The terms are added before the head goes into the data, as on a note.
    addTermFacts(ctx, head, slip[hr_lvw], slip[hr_bvw]);
    addDocumentHead(data, head);
    data.set(slip);
    setCommonRecords(ctx, data, party, slip[hr_levad], slip[hr_lvw], slip[hr_bvw], slip[hr_mnt], "RET");
    addDocumentTotals(ctx, data, totals, document.figures.currency, head.language);
    setCurrencyValues(data, document.figures.currency);
    setOptionValues(data, options, head.language);
    data.set("RetNr", slip[hr_nr]);
    // Nothing may read the local totals after this; the discount row and the total values have
    // been made from them by now.
    print.totals = std::move(totals);
    return print;
}

} // namespace orbelin::printing
