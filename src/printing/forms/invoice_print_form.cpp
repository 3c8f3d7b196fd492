#include "printing/forms/invoice_print_form.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "printing/form_names.h"
#include "printing/forms/print_dialog.h"
#include "printing/invoice_print.h"
#include "schema/codes.h"
#include "schema/f_fhhpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "ui/controls.h"
#include "ui/label.h"

namespace orbelin {

namespace {

using printing::InvoiceBook;
using printing::Output;
using printing::RunEnd;

constexpr int numberWidth = 8;

/// The dialog of both prints: a range of numbers of one kind, the wording of the lines and the formula. Each document
/// of the range is a run of its own, with its own recipient when it is mailed.
class InvoicePrintForm : public KivPrintForm {
public:
    InvoicePrintForm(Context& ctx, InvoiceBook book, const QString& kind)
        : KivPrintForm(ctx, {.caption = captionOf(book, kind), .modal = true}), m_book(book), vwpdoc(kind)
    {
        m_settings.rapport = book == InvoiceBook::Open ? "factuur" : "factuur2";
        m_settings.bestandscode = "FAK";
        m_settings.printcopies = !ctx.ms.ms_percopie;
        m_settings.printheader = ctx.ms.ms_hdfak;
        allowemail = book == InvoiceBook::Open;

        KeyInput& from = numberInput(m_from, "Kivkeyinput1");
        from.ExitField([this] {
            dochanges();
            return true;
        });
        KeyInput& to = numberInput(m_to, "Kivkeyinput2");
        const auto fromCaption = [this] {
            return vwpdoc == codes::creditNoteLetter ? "Van kredietnota" : "Van factuur";
        };
        const auto toCaption = [this] { return vwpdoc == codes::creditNoteLetter ? "Tot kredietnota" : "Tot factuur"; };

        std::vector<Labelled> range;
        if (book == InvoiceBook::History) {
            auto& kinds =
                combo(vwpdoc, Choices({{"Factuur", codes::invoiceLetter}, {"Kredietnota", codes::creditNoteLetter}}))
                    .named("soort");
            kinds.onChange([this] {
                m_from.clear();
                m_to.clear();
                return true;
            });
            range.emplace_back("Soort", kinds);
        }
        range.emplace_back(fromCaption, from);
        range.emplace_back(toCaption, to);
        // The choices stand under the boxes, as in the other print dialogs.
        range.emplace_back(
            "", options(m_afdart, {"Omschrijving afdrukken", "Artikelcode afdrukken", "Omschrijving + Artcode afdruk."})
                    .named("afd"));
        range.emplace_back("", check("'Voor waar en ..'", m_formula).named("formule"));
        if (book == InvoiceBook::Open)
            range.emplace_back("", check("Afdruk detailprijzen", m_prices).named("Kivcheckbox1"));
        else
            range.emplace_back("Afdrukken tekst", text(m_text).named("tekst").width(40));
        setSelections(Fields(std::move(range)));
    }

    bool print() override
    {
        if (!writebuffer())
            return false;
        const qint64 first = m_from.trimmed().toLongLong();
        qint64 last = m_to.trimmed().toLongLong();
        if (m_book == InvoiceBook::History && (first == 0 || last == 0)) {
            ctx.prompt.tell("Gelieve eerst de nummers in te geven!");
            return false;
        }
        last = std::max(last, first);

        // The base releases the dialog after a run; here that waits for the end of the range.
        const bool release = std::exchange(sluiten, false);
        bool ran = false;
        bool wentWell = true;
        for (qint64 number = first; number <= last && wentWell; ++number) {
            if (!printfak(printing::invoiceNumber(number)))
                continue;
            ran = true;
            // A printer that did not take a copy was told; the range goes on, as a single run does.
            wentWell = lastRun().end == RunEnd::Done || lastRun().end == RunEnd::NoData ||
                       lastRun().end == RunEnd::PrinterFailed;
        }
        m_current.reset();
        sluiten = release;
        if (ran && wentWell && sluiten)
            this->release();
        else
            refreshform();
        return ran;
    }

    /// Prints one document of the kind; false when it is not there.
    bool printfak(const QString& FakNr)
    {
        m_current = printing::invoicePrint(ctx, m_book, vwpdoc, FakNr, choices());
        if (!m_current)
            return false;
        if (m_book == InvoiceBook::Open) {
            // Every document is mailed to its own customer, with its own subject.
            oemail.reset();
            oemail.klt = m_current->customer;
        }
        KivPrintForm::print();
        return true;
    }

protected:
    bool initvar() override
    {
        m_afdart = std::clamp(ctx.ms.ms_fkafd, 1, 3);
        if (m_book == InvoiceBook::Open) {
            m_from = parameters().text(1).trimmed();
            if (!m_from.isEmpty())
                m_from = printing::invoiceNumber(m_from.toLongLong());
            m_to = m_from;
            m_settings.directcloseparameter = parameters().flag(2);
        }
        if (!m_from.isEmpty())
            takeCustomerDefaults();
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        if (!m_current)
            return std::nullopt;
        printing::PrintSource source = m_current->source;
        source.layoutFolder = ctx.appl.progdir;
        source.lastRecord = 0;
        return source;
    }

    void printed(const printing::RunResult& result) override
    {
        if (!m_current)
            return;
        // Only paper that the printer took counts as printed; a document without lines has nothing to take.
        const bool onPaper =
            m_settings.output == Output::Printer &&
            (((result.end == RunEnd::Done || result.end == RunEnd::PrinterFailed) && !result.printed.empty()) ||
             result.end == RunEnd::NoData);
        printing::storeInvoicePrint(ctx, *m_current, onPaper);
    }

private:
    static QString captionOf(InvoiceBook book, const QString& kind)
    {
        if (book == InvoiceBook::History)
            return "Herafdrukken Facturen";
        return kind == codes::creditNoteLetter ? "Afdrukken creditnota's" : "Afdrukken facturen";
    }

    KeyInput& numberInput(QString& value, const QString& name)
    {
        const bool open = m_book == InvoiceBook::Open;
        KeyInput& box =
            keyInput(*this, value,
                     {.mainindex = open ? f_hfpx::tag::code : f_fhhpx::tag::faktuur,
                      .tablegroep = Binding(vwpdoc),
                      .opzform = open ? formNames::factuur_search : formNames::serfact2,
                      .filter = [this, open] { return open ? f_hfpx::hf_doc == vwpdoc : f_fhhpx::fhh_doc == vwpdoc; },
                      .nulllead = true,
                      .nullleadpos = numberWidth});
        box.named(name).upper().maxLength(numberWidth);
        return box;
    }

    printing::InvoicePrintChoices choices() const
    {
        return {.afdart = LineWording(m_afdart),
                .prices = m_prices,
                .formula = m_formula,
                .reprintText = m_text,
                .from = m_from.leftJustified(numberWidth),
                .to = m_to.leftJustified(numberWidth)};
    }

    /// The from-number's change hook.
    void dochanges()
    {
        if (m_book == InvoiceBook::History)
            m_to = m_from;
        takeCustomerDefaults();
        refreshform();
    }

    /// The formula and the number of copies that the document's customer wants.
    void takeCustomerDefaults()
    {
        const bool open = m_book == InvoiceBook::Open;
        const std::optional<db::Row> header = open ? ctx.db.find(f_hfpx::tag::code, {vwpdoc, m_from})
                                                   : ctx.db.find(f_fhhpx::tag::faktuur, {vwpdoc, m_from});
        if (!header)
            return;
        const std::optional<db::Row> customer =
            ctx.db.find(klpx::tag::code, {open ? (*header)[f_hfpx::hf_klt] : (*header)[f_fhhpx::fhh_klt]});
        if (!customer)
            return;
        m_formula = (*customer)[klpx::kl_form];
        // A customer who names no number of copies takes those of this PC.
        if (const int copies = int((*customer)[klpx::kl_cop].toInt()); copies > 0)
            m_settings.copies = copies;
    }

    InvoiceBook m_book;
    /// The kind: "F" invoices, "K" credit notes.
    QString vwpdoc;
    QString m_from;
    QString m_to;
    int m_afdart = 1;
    bool m_formula = false;
    bool m_prices = true;
    QString m_text = printing::defaultReprintText;
    std::optional<printing::InvoicePrint> m_current;
};

} // namespace

void registerInvoicePrintForms(FormRegistry& forms)
{
    // The kind comes with the arguments, or as the text of the request; an invoice when neither names it.
    forms.addWithArguments(formNames::prtfak, [](Context& ctx, const FormArguments& arguments) {
        QString kind = arguments.text(3);
        if (const QString* asked = arguments.get<QString>())
            kind = *asked;
        return std::make_unique<InvoicePrintForm>(
            ctx, InvoiceBook::Open, kind == codes::creditNoteLetter ? codes::creditNoteLetter : codes::invoiceLetter);
    });
    forms.add(formNames::prtherfk, [](Context& ctx) {
        return std::make_unique<InvoicePrintForm>(ctx, InvoiceBook::History, codes::invoiceLetter);
    });
}

} // namespace orbelin
