/*
 * Links form names to the classes that open under them, and holds the dialog that transfers
 * documents to the accounting. That dialog collects four document numbers in m_ranges, passes them
 * to transferToAccounting on OK, and tells the user what was booked before it closes.
 * registerFinanceForms() also brings in the credit forms, so one call covers them too.
 */
#include "finance/forms/register_forms.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/key_input.h"
#include "finance/accounting_transfer.h"
#include "finance/form_names.h"
#include "finance/forms/credit_forms.h"
#include "finance/forms/fixed_asset_form.h"
#include "finance/forms/intrastat_dialog.h"
#include "finance/forms/purchase_invoice_check_print.h"
#include "schema/codes.h"
#include "schema/f_hfpx.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

// Serves both as the longest input and as the width for the leading zeros, so that the two agree.
constexpr int numberWidth = 8;

/// What the transfer booked, by kind: how many, and from which number to which.
QString transferReport(const TransferResult& result)
{
    QStringList parts;
    // Each kind gets its own part, and a kind without bookings is left out. Invoices 00000012,
    // 00000013 and 00000015 give "3 facturen (00000012 tot 00000015)", and a single one gives "1
    // factuur (00000012)".
    for (const auto& [letter, one, many] : {std::tuple{codes::invoiceLetter, "factuur", "facturen"},
                                            std::tuple{codes::creditNoteLetter, "creditnota", "creditnota's"}}) {
        QStringList numbers;
        for (const QString& booked : result.booked) {
            if (booked.startsWith(letter))
                numbers << booked.mid(1);
        }
        if (numbers.isEmpty())
            continue;
        // The first and last number are taken after this sort. It compares text, which matches
        // numeric order only for numbers of equal length.
        numbers.sort();
        QString part =
            QString::number(numbers.size()) + ' ' + (numbers.size() == 1 ? one : many) + " (" + numbers.front();
        if (numbers.size() > 1)
            part += " tot " + numbers.back();
        parts << part + ')';
    }
    if (parts.isEmpty())
        return "Er werden geen documenten overgeboekt";
    return "Overgeboekt naar de boekhouding: " + parts.join(" en ");
}

/// "Overdracht dokumenten naar boekhouding": the ranges of invoices and credit notes to book.
class TransferToAccounting : public KivForm {
public:
    explicit TransferToAccounting(Context& ctx) : KivForm(ctx, {.caption = "Overdracht dokumenten naar boekhouding"})
    {
        setContent(Column{
            Fields{
                {"Van nr faktuur", number(m_ranges.fromInvoice, m_invoices).named("vannrf")},
                {"Tot nr faktuur", number(m_ranges.toInvoice, m_invoices).named("totnrf")},
                {"Van nr kredietnota", number(m_ranges.fromCreditNote, m_creditNotes).named("vannrk")},
                {"Tot nr kredietnota", number(m_ranges.toCreditNote, m_creditNotes).named("totnrk")},
            },
            okCancel([this] {
                const TransferResult result = transferToAccounting(this->ctx, m_ranges);
                this->ctx.prompt.tell(transferReport(result));
                release();
            }),
        });
    }

private:
    /// An open document of the kind, or nothing.
    KeyInput& number(QString& value, QString& kind)
    {
        // The filter and the table group refer to the kind itself and use it after this method has
        // returned. The caller must therefore pass a string that lives as long as the form, which
        // is why both kinds are members.
        KeyInput& box = keyInput(*this, value,
                                 {.mainindex = f_hfpx::tag::code,
                                  .tablegroep = Binding(kind),
                                  .opzform = formNames::factuur_search,
                                  .filter = [&kind] { return f_hfpx::hf_doc == kind; },
                                  .nulllead = true,
                                  .nullleadpos = numberWidth});
        box.upper().maxLength(numberWidth);
        return box;
    }

    QString m_invoices = codes::invoiceLetter;
    QString m_creditNotes = codes::creditNoteLetter;
    TransferRanges m_ranges;
};

} // namespace

void registerFinanceForms(FormRegistry& forms)
{
    forms.add<TransferToAccounting>(formNames::updboek);
    forms.add<KivPrtLevFak>(formNames::prtlevfak);
    forms.add<Afschrijvingen>(formNames::afschr);
    forms.addWithArguments(formNames::intrastat, [](Context& ctx, const FormArguments& arguments) {
        // The pointer is null when the form is opened without an invoice. An empty one then takes
        // its place, and the dialog declines to open in initvar().
        const IntrastatInvoice* invoice = arguments.get<IntrastatInvoice>();
        return std::make_unique<IntrastatDialog>(ctx, invoice ? *invoice : IntrastatInvoice{});
    });
    registerCreditForms(forms);
}

} // namespace orbelin
