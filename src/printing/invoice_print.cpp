#include "printing/invoice_print.h"

#include "core/amount_words.h"
#include "core/currency.h"
#include "core/due_date.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/values/clock.h"
#include "platform/values/number_text.h"
#include "pricing/composition.h"
#include "pricing/levies.h"
#include "printing/document_print_rows.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace orbelin::printing {

namespace {

constexpr char discountSection[] = "999999";

/// The fields of one document line that its print rows take, read from either book.
struct LineFields {
    QString section;
    QString detail;
    QString group;
    QString article;
    QString description;
    QString unit;
    QString vatCode;
    Decimal quantity;
    Decimal discount;
    QString source;
    bool breakdown = false;
};

/// A section's title and print flags; a line without a section row gets an empty title and prints under its code.
struct SectionFields {
    QString title;
    bool printTitle = false;
    bool printDetail = false;
};

QString rightTrimmed(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString wordedText(LineWording wording, const QString& group, const QString& article, const QString& description)
{
    const QString code = rightTrimmed(group + ' ' + article);
    switch (wording) {
    case LineWording::Code:
        return code;
    case LineWording::Both:
        return article.isEmpty() ? rightTrimmed(description) : code + "\r\n" + rightTrimmed(description);
    case LineWording::Description:
        break;
    }
    return rightTrimmed(description);
}

/// The document's own language for its fixed texts; the customer's when the document has none.
QString languageOf(const QString& document, const QString& customer)
{
    return documentLanguage(document.trimmed().isEmpty() ? customer : document);
}

/// A credit note asks the customer to give back the VAT that he deducted on the invoice.
QString creditNoteMention(const QString& language)
{
    return Kt(language,
              "BTW terug te storten aan de Staat in de mate waarin ze oorspronkelijk in aftrek werd gebracht.",
              "TVA à reverser à l'État dans la mesure où elle a été initialement déduite.",
              "VAT to be repaid to the State insofar as it was originally deducted.",
              "Die MwSt. ist dem Staat zu erstatten, soweit sie ursprünglich abgezogen wurde.");
}

QString reprintNote(const QString& text, const QString& language)
{
    if (text.trimmed() != defaultReprintText)
        return text;
    return Kt(language, defaultReprintText, "Copie à la demande du client", "Copy at the customer's request",
              "Kopie auf Wunsch des Kunden");
}

class InvoicePrinter {
public:
    InvoicePrinter(Context& ctx, InvoiceBook book, const InvoicePrintChoices& choices)
        : m_ctx(ctx), m_book(book), m_choices(choices)
    {
    }

    std::optional<InvoicePrint> make(const QString& kind, const QString& number);

private:
    bool isOpen() const { return m_book == InvoiceBook::Open; }
    std::optional<db::Row> readHeader(const QString& kind, const QString& number);
    void fillDateAndRate(db::Row& header);
    LineFields lineFields(const db::Row& line) const;
    SectionFields sectionOf(const QString& code) const;
    void addLine(const LineFields& line, const std::vector<Charge>& charges);
    void addBreakdown(const LineFields& line, const SectionFields& section, const db::Row& article);
    void addSecondCurrency();
    void addGlobalDiscount(const Decimal& percentage, const QString& language, const Decimal& amount);
    void setValues(InvoicePrint& print, const LoadedDocument& document, const QString& language);
    void setHead(InvoicePrint& print, const db::Row& customer, const QString& language);

    Context& m_ctx;
    InvoiceBook m_book;
    InvoicePrintChoices m_choices;
    db::Row m_header{f_hfpx::table};
    std::map<QString, SectionFields> m_sections;
    QString m_currency;
    QString m_customerLanguage;
    bool m_fiscal = false;
    bool m_battery = false;
    std::vector<PrintLine> m_lines;
    /// For each print row, what it is in the second currency.
    std::vector<std::optional<Charge::InSecondCurrency>> m_second;
    std::map<QString, bool> m_batteryGroups;
};

std::optional<db::Row> InvoicePrinter::readHeader(const QString& kind, const QString& number)
{
    if (isOpen())
        return m_ctx.db.find(f_hfpx::tag::code, {kind, number});
    return m_ctx.db.find(f_fhhpx::tag::faktuur, {kind, number});
}

/// A document without a date is dated today; its rate is the one of its date now.
void InvoicePrinter::fillDateAndRate(db::Row& header)
{
    const db::DateField& dateField = isOpen() ? f_hfpx::hf_dat : f_fhhpx::fhh_dat;
    const db::TextField& currencyField = isOpen() ? f_hfpx::hf_mnt : f_fhhpx::fhh_mnt;
    const db::NumberField& rateField = isOpen() ? f_hfpx::hf_omr : f_fhhpx::fhh_omr;
    if (!header[dateField].isValid())
        header.set(dateField, m_ctx.clock.today());
    const bool known = m_ctx.db.exists(mntpx::tag::munt, {header[currencyField]});
    header.set(rateField, known ? PrMuntCoef(m_ctx, header[dateField], header[currencyField]) : Decimal(1));
}

LineFields InvoicePrinter::lineFields(const db::Row& line) const
{
    if (isOpen()) {
        using namespace f_dfpx;
        return {line[df_rnr], line[df_det],  line[df_grc],  line[df_art],   line[df_oms],   line[df_vke],
                line[df_btw], line[df_aant], line[df_kort], line[df_bonnr], line[df_afddet]};
    }
    using namespace f_fhpx;
    return {line[fh_rnr], line[fh_det], line[fh_gro], line[fh_art], line[fh_oms],   line[fh_ehc],
            line[fh_btw], line[fh_aan], line[fh_kor], QString(),    line[fh_afddet]};
}

SectionFields InvoicePrinter::sectionOf(const QString& code) const
{
    const auto found = m_sections.find(code);
    return found == m_sections.end() ? SectionFields{} : found->second;
}

void InvoicePrinter::addLine(const LineFields& line, const std::vector<Charge>& charges)
{
    const SectionFields section = sectionOf(line.section);
    const std::optional<db::Row> article =
        line.article.isEmpty() ? std::nullopt : m_ctx.db.find(f_arpx::tag::arcod, {line.group, line.article});
    const bool levied =
        std::ranges::any_of(charges, [](const Charge& charge) { return charge.kind == Charge::Kind::Levy; });
    const std::array<QString, 3> levyTexts =
        article && levied ? orbelin::levyTexts(m_ctx, {line.group, line.article}) : std::array<QString, 3>{};
    if (isOpen() && !line.article.isEmpty() && !m_battery) {
        auto [known, inserted] = m_batteryGroups.try_emplace(line.group, false);
        if (inserted)
            known->second = m_ctx.db.lookup(f_grpx::tag::grcod, {line.group}, f_grpx::gr_batterij);
        m_battery = known->second;
    }

    PrintLine common{
        .FK_RNR = line.section,
        .FK_DET = line.detail,
        .FK_Munt = m_currency,
        .FK_Taal = m_customerLanguage,
        .FK_BONNR = line.source,
        .FK_SORTART = isOpen() ? rightTrimmed(line.group.leftJustified(3) + line.article) : QString(),
        .sectionTitle = section.title,
        .sectionShown = isOpen() && section.printTitle,
    };
    for (const Charge& charge : charges) {
        PrintLine row = common;
        row.FK_Btw = charge.vatCode;
        row.FK_PRIJS = charge.price;
        row.FK_TOTPRIJS = charge.total;
        switch (charge.kind) {
        case Charge::Kind::Line:
            // Beside its discount, a line shows the price before it.
            row.FK_PRIJS = charge.gross;
            row.FK_ROMS = isOpen() ? section.title : QString();
            row.FK_GRO = line.group;
            row.FK_ART = line.article;
            row.FK_AfdPr = isOpen() ? m_choices.prices : true;
            row.FK_Kort = line.discount;
            row.FK_AfdHf = isOpen() && section.printTitle;
            row.FK_DOMS = wordedText(m_choices.afdart, line.group, line.article, line.description);
            row.FK_AANT = line.quantity;
            row.FK_VKE = line.unit;
            row.FK_Fisk = m_fiscal;
            row.FK_LEVREF = article ? (*article)[f_arpx::ar_fabcode] : QString();
            break;
        case Charge::Kind::Levy:
            row.FK_DOMS = levyTexts[size_t(charge.levy)];
            row.FK_AANT = charge.quantity;
            break;
        case Charge::Kind::Programming:
            row.FK_ROMS = section.title;
            row.FK_AfdPr = m_choices.prices;
            row.FK_AfdHf = section.printTitle;
            row.FK_DOMS = programmingText;
            row.FK_AANT = charge.quantity;
            break;
        }
        m_lines.push_back(std::move(row));
        m_second.push_back(charge.second);
    }
    if (line.breakdown && article)
        addBreakdown(line, section, *article);
}

/// The parts of the article's composition, one level deep, each with its quantity per composite unit.
void InvoicePrinter::addBreakdown(const LineFields& line, const SectionFields& section, const db::Row& article)
{
    using namespace f_sarpx;
    for (const db::Row& part : compositionParts(m_ctx, article[f_arpx::ar_link])) {
        m_lines.push_back({
            .FK_RNR = line.section,
            .FK_DET = (line.detail + part[sar_lnr]).left(7),
            .FK_ROMS = isOpen() ? section.title : QString(),
            .FK_AFDDET = isOpen() ? section.printDetail : true,
            .FK_Taal = m_customerLanguage,
            .FK_GRO = part[sar_grc],
            .FK_ART = part[sar_art],
            .FK_AfdPr = false,
            .FK_Btw = line.vatCode,
            .FK_DOMS = wordedText(m_choices.afdart, part[sar_grc], part[sar_art], part[sar_omn]),
            .FK_AANT = part[sar_aant],
            .FK_VKE = part[sar_vke],
            .FK_KLEIN = true,
            .FK_BONNR = line.source,
            .FK_SORTART = isOpen() ? rightTrimmed(line.group.leftJustified(3) + line.article) : QString(),
            .sectionTitle = section.title,
            .sectionShown = isOpen() && section.printTitle,
        });
        m_second.emplace_back();
    }
}

/// Under each priced row the same in the second currency, in small print.
void InvoicePrinter::addSecondCurrency()
{
    const size_t count = m_lines.size();
    for (size_t index = 0; index < count; ++index) {
        if (!m_second[index] || m_lines[index].FK_KLEIN)
            continue;
        PrintLine row = m_lines[index];
        row.FK_KLEIN = true;
        row.FK_DOMS.clear();
        row.FK_AANT = 0;
        row.FK_Btw.clear();
        row.FK_VKE = m_ctx.ms.ms_muntafk2;
        row.FK_PRIJS = m_second[index]->price;
        row.FK_TOTPRIJS = m_second[index]->total;
        m_lines.push_back(std::move(row));
    }
}

void InvoicePrinter::addGlobalDiscount(const Decimal& percentage, const QString& language, const Decimal& amount)
{
    m_lines.push_back({
        .FK_RNR = discountSection,
        .FK_DET = discountSection,
        .FK_Munt = m_currency,
        .FK_Taal = m_customerLanguage,
        .FK_AfdPr = isOpen() ? m_choices.prices : true,
        .FK_DOMS = globalDiscountText(percentage, language),
        .FK_TOTPRIJS = amount,
    });
}

std::optional<InvoicePrint> InvoicePrinter::make(const QString& kind, const QString& number)
{
    std::optional<db::Row> read = readHeader(kind, number);
    if (!read)
        return std::nullopt;
    InvoicePrint print{.book = m_book, .header = *read};
    fillDateAndRate(print.header);
    const db::Row& header = print.header;

    const LoadedDocument document = isOpen() ? loadInvoice(m_ctx, header) : loadBookedInvoice(m_ctx, header);
    print.lines = document.lines;
    print.totals = documentTotals(m_ctx, document.figures);
    m_currency = document.figures.currency.abbreviation;
    m_fiscal = document.figures.header.fiscalRepresentation;

    const QString customerCode = isOpen() ? header[f_hfpx::hf_klt] : header[f_fhhpx::fhh_klt];
    const db::Row customer = m_ctx.db.findOrBlank(klpx::tag::code, {customerCode});
    print.customer = customerCode;
    m_customerLanguage = customer[klpx::kl_t];
    const QString language =
        languageOf(isOpen() ? header[f_hfpx::hf_taal] : header[f_fhhpx::fhh_taal], m_customerLanguage);

    if (isOpen()) {
        using namespace f_rfpx;
        for (const db::Row& section :
             m_ctx.db.rows(db::Query(f_rfpx::table).where(rf_doc == kind && rf_nr == number))) {
            m_sections[section[rf_rnr]] = {section[rf_oms], section[rf_afdhf], section[rf_afddet]};
        }
    }
    for (size_t index = 0; index < document.lines.size(); ++index)
        addLine(lineFields(document.lines[index]), print.totals.lines[index]);
    if (print.totals.tFakBTW2)
        addSecondCurrency();
    const Decimal& globalDiscount = isOpen() ? header[f_hfpx::hf_glkort] : header[f_fhhpx::fhh_glkort];
    if (print.totals.tFakBTW.TotKort.value() > 0)
        addGlobalDiscount(globalDiscount, language, print.totals.tFakBTW.TotKort.value());

    // The rows in the order in which they print; the history knows no source documents or articles to sort by.
    std::vector<PrintLine>& fakt2 = m_lines;
    if (isOpen())
        sortPrintLines(fakt2);
    else
        std::ranges::stable_sort(fakt2, {}, [](const PrintLine& line) { return std::tie(line.FK_RNR, line.FK_DET); });
    setValues(print, document, language);
    setHead(print, customer, language);
    print.source.title = jobTitle(m_ctx, kind == codes::creditNoteLetter ? "KDN" : "FAK", number);
    return print;
}

void InvoicePrinter::setValues(InvoicePrint& print, const LoadedDocument& document, const QString& language)
{
    report::Data& data = print.source.data;
    const db::Row& header = print.header;
    const db::Row customer = m_ctx.db.findOrBlank(klpx::tag::code, {print.customer});
    const QString currency = isOpen() ? header[f_hfpx::hf_mnt] : header[f_fhhpx::fhh_mnt];
    const QString number = isOpen() ? header[f_hfpx::hf_nr] : header[f_fhhpx::fhh_nr];
    const QString kind = isOpen() ? header[f_hfpx::hf_doc] : header[f_fhhpx::fhh_doc];
    const CurrencyFigures& figures = document.figures.currency;
    const DocumentTotals& totals = print.totals;

    data.rows = printRows(std::move(m_lines));
    data.set(header).set(customer).set(m_ctx.db.findOrBlank(mntpx::tag::munt, {currency}));
    data.set(m_ctx.db.findOrBlank(lwpx::tag::lwcod, {isOpen() ? header[f_hfpx::hf_lvw] : header[f_fhhpx::fhh_lvw]}));
    data.set(m_ctx.db.findOrBlank(bwpx::tag::bvw, {isOpen() ? header[f_hfpx::hf_bvw] : header[f_fhhpx::fhh_bvw]}));
    data.set(m_ctx.db.findOrBlank(ldpx::tag::ldcod, {customer[klpx::kl_lnd]}));
    if (isOpen())
        data.set(m_ctx.db.findOrBlank(agpx::tag::agcod, {customer[klpx::kl_agt]}));
    const std::optional<db::Row> counter =
        m_ctx.db.first(db::Query(nrpx::table).where(nrpx::nr_cod == "FAK" && nrpx::nr_master == true));
    data.set(counter ? *counter : db::Row(nrpx::table));

    const QString secondCurrency = m_ctx.db.lookup(mntpx::tag::munt, {m_ctx.ms.ms_munt2}, mntpx::mt_munt);
    data.set("FakNr", number)
        .set("vwpdoc", kind)
        .set("sel_vanfak", m_choices.from)
        .set("sel_totfak", m_choices.to)
        .set("AfdDat", m_ctx.clock.today())
        .set("AfdArt", int(m_choices.afdart))
        .set("AfdPr", true)
        .set("pv_form", m_choices.formula)
        .set("SEL_PRIJZEN", isOpen() ? m_choices.prices : true)
        .set("Munt2", secondCurrency)
        .set("Batterij", m_battery)
        .set("Taal", m_customerLanguage)
        .set("MntOMR", header.value(isOpen() ? f_hfpx::hf_omr : f_fhhpx::fhh_omr))
        .set("MntRND", figures.MntRND)
        .set("MntRndTot", figures.MntRndTot)
        .set("Port", totals.Port.value())
        .set("PortBtw", totals.PortBtw)
        .set("TotKort", totals.tFakBTW.TotKort.value())
        .set("TotKortMnt2", totals.tFakBTW2 ? totals.tFakBTW2->TotKort.value() : Decimal())
        .set("AantBtw", qint64(totals.tFakBTW.rows.size()))
        .set("AantBtw2", qint64(totals.tFakBTW2 ? totals.tFakBTW2->rows.size() : 0));
    if (!isOpen())
        data.set("Tekst", m_choices.reprintText);

    addTotals(data, {.totals = totals,
                     .currency = figures,
                     .language = language,
                     .secondCurrency = secondCurrency,
                     .payable = kind != codes::creditNoteLetter});
    data.setTable("tFakBTW", data.tables.value("btw"));
    if (totals.tFakBTW2)
        data.setTable("tFakBTW2", data.tables.value("btw2"));
    QString mentions = vatMentions(m_ctx, language, totals.tFakBTW);
    if (kind == codes::creditNoteLetter && !totals.tFakBTW.total.vat.isZero())
        mentions = QStringList({mentions, creditNoteMention(language)}).join('\n').trimmed();
    data.set("doc_vatnotes", mentions);
    data.set("doc_voorwaarden", counter ? (*counter)[nrpx::nr_tekst] : QString());
    const QString words = m_choices.formula && (language == "N" || language == "F")
                              ? documentWord(m_ctx, language, "LET").trimmed() + ' ' +
                                    mand(totals.tFakBTW.toPay.value(), language, figures.abbreviation)
                              : QString();
    data.set("doc_formule", words);
}

void InvoicePrinter::setHead(InvoicePrint& print, const db::Row& customer, const QString& language)
{
    const db::Row& header = print.header;
    const bool open = isOpen();
    const QString kind = open ? header[f_hfpx::hf_doc] : header[f_fhhpx::fhh_doc];
    const QString number = open ? header[f_hfpx::hf_nr] : header[f_fhhpx::fhh_nr];
    const QDate date = open ? header[f_hfpx::hf_dat] : header[f_fhhpx::fhh_dat];
    const db::Row terms =
        m_ctx.db.findOrBlank(bwpx::tag::bvw, {open ? header[f_hfpx::hf_bvw] : header[f_fhhpx::fhh_bvw]});

    DocumentHead head{
        .title = documentWord(m_ctx, language, kind == codes::creditNoteLetter ? "KDN" : "FAK").toUpper(),
        .number = number,
        .date = date,
        .language = language,
        .customer = open ? header[f_hfpx::hf_naam] : header[f_fhhpx::fhh_naam],
        .note = open ? QString() : reprintNote(m_choices.reprintText, language),
        // A copy shows the name that the document was made out to, as the history keeps it.
        .address = open ? postalAddress(m_ctx, customer) : postalAddress(m_ctx, customer, header[f_fhhpx::fhh_naam]),
    };
    addFact(m_ctx, head, "NUM", number);
    addFact(m_ctx, head, "DAT", date.toString("dd/MM/yyyy"));
    if (kind != codes::creditNoteLetter) {
        const QDate due = VVDAT(m_ctx, terms[bwpx::bw_cod], date);
        head.facts.push_back(
            {Kt(language, "Vervaldag", "Échéance", "Due date", "Fällig am"), due.toString("dd/MM/yyyy")});
    }
    addFact(m_ctx, head, "KLT", print.customer);
    head.facts.push_back({Kt(language, "BTW-nr. klant", "N° TVA client", "Customer's VAT no.", "USt-IdNr. Kunde"),
                          vatNumberText(customer[klpx::kl_eeg], customer[klpx::kl_nbtw])});
    addFact(m_ctx, head, "KLTREF", open ? header[f_hfpx::hf_ref] : header[f_fhhpx::fhh_ref]);
    using namespace bwpx;
    const QString termsText = Kt(language, terms[bw_oms], terms[bw_omsf], terms[bw_omse], terms[bw_omsd]);
    addFact(m_ctx, head, "BVW", termsText);
    addDocumentHead(print.source.data, head);
}

} // namespace

std::optional<InvoicePrint> invoicePrint(Context& ctx, InvoiceBook book, const QString& kind, const QString& number,
                                         const InvoicePrintChoices& choices)
{
    return InvoicePrinter(ctx, book, choices).make(kind, number);
}

StoreEnd storeInvoicePrint(Context& ctx, const InvoicePrint& print, bool onPaper)
{
    const bool open = print.book == InvoiceBook::Open;
    const db::Row& wanted = print.header;
    try {
        const StoreEnd end = ctx.db.transaction([&] {
            const QString kind = wanted.value(open ? f_hfpx::hf_doc : f_fhhpx::fhh_doc).toString();
            const QString number = wanted.value(open ? f_hfpx::hf_nr : f_fhhpx::fhh_nr).toString();
            std::optional<db::Row> stored = open ? ctx.db.findForUpdate(f_hfpx::tag::code, {kind, number})
                                                 : ctx.db.findForUpdate(f_fhhpx::tag::faktuur, {kind, number});
            // What was printed must still be what is stored: header and lines alike.
            if (!stored || stored->id() != wanted.id())
                return StoreEnd::Changed;
            for (const db::AnyField* field : wanted.table().fields()) {
                if (stored->value(*field) != wanted.original(*field))
                    return StoreEnd::Changed;
            }
            const std::vector<db::Row> lines = open ? ctx.db.rows(db::Query(f_dfpx::tag::boekh, {kind, number}))
                                                    : ctx.db.rows(db::Query(f_fhpx::tag::code, {kind, number}));
            const auto sameLines = std::ranges::equal(lines, print.lines, [](const db::Row& a, const db::Row& b) {
                return a.id() == b.id() && a.values() == b.values();
            });
            if (!sameLines)
                return StoreEnd::Changed;

            if (open) {
                using namespace f_hfpx;
                stored->set(hf_dat, wanted[hf_dat]).set(hf_omr, wanted[hf_omr]);
                if (onPaper)
                    stored->set(hf_afd, "*").set(hf_port, print.totals.Port.value());
            } else {
                using namespace f_fhhpx;
                stored->set(fhh_dat, wanted[fhh_dat]).set(fhh_omr, wanted[fhh_omr]);
                if (onPaper)
                    stored->set(fhh_afd, "*");
            }
            ctx.db.save(*stored);
            return StoreEnd::Stored;
        });
        if (end == StoreEnd::Changed) {
            const QString number = wanted.value(open ? f_hfpx::hf_nr : f_fhhpx::fhh_nr).toString();
            ctx.prompt.tell(
                QString("Document %1 werd intussen gewijzigd: de afdruk werd niet als gedaan bewaard.").arg(number));
        }
        return end;
    } catch (const db::Error& error) {
        ctx.prompt.tell("De afdruk kon niet bewaard worden: " + QString::fromUtf8(error.what()));
        return StoreEnd::Failed;
    }
}

QString invoiceNumber(qint64 number)
{
    return QString("%1").arg(number, 8, 10, QChar('0'));
}

} // namespace orbelin::printing
