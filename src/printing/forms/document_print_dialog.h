#pragma once

#include "printing/forms/print_dialog.h"
#include "printing/printed_mark.h"

#include <functional>

namespace orbelin {

/// The dialog of a document print that runs over a range of numbers: each document that exists gets a print run of
/// its own, with its own mail, and its printed mark once the printer took it.
class DocumentPrintDialog : public KivPrintForm {
public:
    /// The first and last number of the range.
    QString sel_van;
    QString sel_tot;

    /// Prints every document of the range. False when the range holds none: nothing was printed and the dialog stays.
    bool print() override;

protected:
    DocumentPrintDialog(Context& ctx, FormOptions options, const db::Tag& numbers, const db::TextField& number);

    /// The numbers start at the one passed in; the second argument asks for a print without showing the dialog.
    bool initvar() override;

    /// One document, with what the print needs to know of it afterwards.
    struct Document {
        printing::PrintSource source;
        /// The customer, who gets the mail.
        QString customer;
        /// Or the supplier.
        QString supplier;
        /// As the document was printed; no mark when it has no `mark`.
        std::optional<printing::PrintedDocument> printed;
        const db::AnyField* mark = nullptr;
    };
    /// Nothing for a number that has no document.
    virtual std::optional<Document> document(const db::Row& header) = 0;
    /// After its run, before the mark.
    virtual printing::HeaderFields afterRun(const db::Row&, const printing::RunResult&) { return {}; }

    /// The range as a dialog declares it once: the names under which the layout reads its first and last number, the
    /// captions of their boxes, and what the boxes take. A box takes a number zero-filled to eight characters, with its
    /// look-up on F2; a number without a document is let through without a word, as the end of a range.
    struct NumberRange {
        QString from = "sel_vanfak";
        QString to = "sel_totfak";
        QString fromCaption = {};
        /// Without a caption the last number has no box: the dialog sets it from the first.
        QString toCaption = {};
        QString lookup = {};
        QString mask = "99999999";
        /// Runs when the first number is changed; false keeps the focus in its box.
        std::function<bool()> fromChanged = {};
    };
    /// Declares `sel_van` and `sel_tot` as the range; the dialog places them with declared.line().
    void declareRange(NumberRange range);

    /// The documents' numbers, from the first to the last (raised to it when lower).
    std::vector<db::Row> headersOfRange();
    /// For a single document.
    std::optional<printing::PrintSource> printData() override { return std::nullopt; }

    const db::Tag& m_numbers;
    const db::TextField& m_number;
    /// A range in which numbers have no document says so once, after the last print.
    bool m_tellMissing = false;
};

/// Whether a printer run put the document on paper: the printer took at least one of its copies.
bool printedOnPaper(const printing::RunResult& run, int outputType);

} // namespace orbelin
