/*
 * Runs a print over a range of document numbers, giving each document its own run. A derived
 * dialog calls declareRange in its constructor, and initvar fills the range from the parameters.
 * For each header found, print() calls document(), printRun() and afterRun() in that order and
 * then stores the printed mark and header fields. Derived classes may therefore keep state from
 * document() until afterRun() of the same document.
 */
#include "printing/forms/document_print_dialog.h"

#include "core/prompt.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/report/printers.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"
#include "ui/controls.h"

namespace orbelin {

using printing::Output;
using printing::RunEnd;

bool printedOnPaper(const printing::RunResult& run, int outputType)
{
    // A copy that the printer took is on paper, also when another copy of the run failed.
    return outputType == int(Output::Printer) && (run.end == RunEnd::Done || run.end == RunEnd::PrinterFailed) &&
           !run.printed.empty();
}

DocumentPrintDialog::DocumentPrintDialog(Context& ctx, FormOptions options, const db::Tag& numbers,
                                         const db::TextField& number)
    : KivPrintForm(ctx, std::move(options)), m_numbers(numbers), m_number(number)
{
}

void DocumentPrintDialog::declareRange(NumberRange range)
{
    const auto box = [this, range](QString& number, bool first) {
        // Copies `range` and refers to the dialog's own member, so it stays valid after
        // declareRange has returned.
        return [this, range, &number, first](KivForm& form, Binding binding) -> Control& {
            TextBox& box = form.text(std::move(binding));
            box.mask(range.mask).lookup({.opzform = range.lookup}).onValidate([&number] {
                // A blank box stays blank instead of turning into zeros; "123" becomes "00000123".
                if (!number.trimmed().isEmpty())
                    number = NullLead(number, 8);
                return true;
            });
            if (first && range.fromChanged)
                box.onChange(range.fromChanged);
            return box;
        };
    };
    declared.add(range.from, sel_van).caption(range.fromCaption).like(m_number).edit(box(sel_van, true));
    PrintSelection& last = declared.add(range.to, sel_tot).caption(range.toCaption).like(m_number);
    if (!range.toCaption.isEmpty())
        last.edit(box(sel_tot, false));
}

bool DocumentPrintDialog::initvar()
{
    const QString given = parameters().text(1).trimmed();
    // A number passed in is both ends of the range, so only that document is selected at first.
    sel_van = sel_tot = given.isEmpty() ? QString(8, ' ') : NullLead(given, 8);
    m_settings.directcloseparameter = parameters().flag(2);
    return KivPrintForm::initvar();
}

std::vector<db::Row> DocumentPrintDialog::headersOfRange()
{
    // A range selects the documents that exist, however wide it is.
    const Decimal from = xVAL(sel_van);
    // With 120 to 80 the end is raised to 120, which selects one number.
    const Decimal to = std::max(from, xVAL(sel_tot));
    db::Query query(m_numbers);
    // The numbers are compared as text, which follows their numeric order only because both ends
    // are zero-filled: "00000009" sorts before "00000010", but "9" would sort after "10".
    query.where(m_number >= NullLead(from, 8) && m_number <= NullLead(to, 8));
    return ctx.db.rows(query);
}

bool DocumentPrintDialog::print()
{
    if (!writebuffer())
        return false;
    m_settings.output = Output(output_type);
    const report::Printers printers = printing::printersOf(ctx);
    bool any = false;
    const std::vector<db::Row> headers = headersOfRange();
    for (const db::Row& header : headers) {
        std::optional<Document> found = document(header);
        if (!found)
            continue;
        any = true;
        declared.report(found->source.data);
        // Each document is mailed to its own customer, with its own subject.
        oemail.reset();
        oemail.klt = found->customer;
        oemail.lev = found->supplier;
        const printing::RunResult& run = printRun(found->source, printers);
        const printing::HeaderFields fields = afterRun(header, run);
        if (found->printed) {
            const bool paper = printedOnPaper(run, output_type);
            // The mark goes on only for paper, but fields from afterRun are stored for other
            // outputs too; the null mark keeps those documents unmarked.
            if (paper || !fields.empty())
                printing::markPrinted(ctx, *found->printed, paper ? found->mark : nullptr, fields);
        }
        // Only Failed ends the whole range; after PrinterFailed the next document is still tried.
        if (run.end == RunEnd::Failed)
            break;
    }
    // The difference is one less than the count of numbers, hence `<=`: for 5 to 9 it is 4, so
    // four headers bring the message and five do not.
    if (m_tellMissing && !m_settings.directcloseparameter &&
        Decimal(qint64(headers.size())) <= std::max(xVAL(sel_van), xVAL(sel_tot)) - xVAL(sel_van))
        ctx.prompt.tell(translated(ctx, "_SYSTEEM.NODATA"));
    if (!any) {
        refreshform();
        return false;
    }
    // Reached only when a document was found, so the last run belongs to this call. It alone
    // decides whether the dialog may close.
    const bool done =
        lastRun().end == RunEnd::Done || lastRun().end == RunEnd::NoData || lastRun().end == RunEnd::PrinterFailed;
    if (done && sluiten)
        release();
    else
        refreshform();
    // True means that documents were found, not that their runs succeeded.
    return true;
}

} // namespace orbelin
