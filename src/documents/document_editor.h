#pragma once

#include "dataentry/line_engine.h"
#include "dataentry/record_editor.h"
#include "documents/document_line_inputs.h"
#include "documents/document_lines.h"
#include "finance/vat_summary.h"
#include "stock/movement.h"

#include <functional>

namespace orbelin {

/// The running totals of the lines page.
struct PageTotals {
    Decimal total;
    Decimal cost;
    Decimal margin; ///< % over the cost; 0 without cost
    Decimal services;
    Decimal kilometres;
};

/// The closing page of an invoice or credit note.
struct ClosingPage {
    VatSummary summary;
    Decimal excludingVat;
    Decimal vat;
    Decimal includingVat;
};

/// The one editor of quotes, orders, delivery notes, invoices, credit notes and return slips, without widgets: a data
/// form over the kind's header, with its sections and its lines. A quantity moves stock the moment it is entered, in
/// one transaction with the line when lines are stored as they are typed; an undo takes back exactly what it posted for
/// the changes that it discards. Each entry point runs the rules of the field that the user leaves, tells the user
/// what the rules have to say, and gives false when the value was refused.
class DocumentEditor : public RecordHooks {
public:
    DocumentEditor(Context& ctx, DocumentKind kind);
    /// Over the RecordEditor of a window, made with documentFormOptions().
    DocumentEditor(Context& ctx, DocumentKind kind, RecordEditor& form);
    DocumentEditor(const DocumentEditor&) = delete;

    DocumentKind kind() const { return m_kind; }
    const DocumentKindRules& rules() const { return rulesOf(m_kind); }
    RecordEditor& form() { return m_form; }
    db::Row& header() { return m_form.record(); }
    KivPageControl& sections() { return m_sections; }
    KivPageControl& lines() { return m_lines; }
    bool isEditing() const { return m_form.status() != RecordStatus::Browse; }
    /// The header field that the last refused save wants filled in, for the cursor to go to; null when none.
    const db::AnyField* refusedField() const { return m_refusedField; }

    /// Opens the warehouse slip of an order after its save; the slips are another subsystem's.
    std::function<void(DocumentEditor&)> offerWarehouseSlip;
    /// Gives the delivery notes or return slips that an invoice or credit note took over back when the document is
    /// deleted or its creation undone; the document flow's. In that transaction, while its lines are still stored.
    std::function<void(DocumentEditor&)> giveBackTakenOver;

    // Header
    bool chooseCustomer(const QString& code);
    /// The header has another customer: it takes his defaults, and the totals are counted again.
    void customerChosen();
    /// The quote's first name line was left: without a customer it is also the name the quote is addressed by.
    void nameLineLeft();
    /// Gives every line of the order the header's promised delivery day, week and year.
    void copyDeliveryTerm();
    void chooseCurrency(const QString& code);
    void chooseOrigin(const QString& code);
    /// Whether a header field can be changed now: customer, currency, VAT status and account are closed on a document
    /// with lines.
    bool mayChange(const db::AnyField& field) const;
    /// Gives every line with programming the tariff of the header's code.
    void recalculateProgramming();
    bool save();
    bool undo();
    bool remove();

    // Sections
    /// Shows the lines of that section.
    void showSection(const QString& code);
    QString sectionShown() const { return m_section; }

    /// Drops a last quote line that holds nothing, as the form closes.
    void closing();

    // Lines
    bool newLine();
    bool deleteLine();
    bool chooseArticle(const QString& group, const QString& code);
    bool enterQuantity(const Decimal& quantity);
    bool enterPrice(const Decimal& price);
    bool enterDiscount(const Decimal& discount);
    LineInformation information();
    /// How an input of the current line stands now, as mayChange() says it of a header field.
    LineInputState lineInput(LineInput input) const;
    PageTotals totals() const;

    // Closing page of invoices and credit notes
    ClosingPage closingPage();
    bool enterCash(const Decimal& amount);

protected:
    void SetKey() override;
    void InitValues() override;
    void createdetail() override;
    void requerydetail(bool force) override;
    void afteredit() override;
    SaveCheck controledata() override;
    void aftersave() override;
    void aftercreate() override;
    void beforeundo() override;
    QString deleteRefusal() override;
    bool beforedelete() override;
    void nvUpdDel(bool nomessage) override;

private:
    DocumentEditor(Context& ctx, DocumentKind kind, std::unique_ptr<RecordEditor> own, RecordEditor* other);
    const DocumentHeaderFields& h() const { return headerOf(m_kind); }
    const DocumentLineFields& l() const { return linesOf(m_kind); }
    const DocumentSectionFields& s() const { return sectionsOf(m_kind); }
    db::Key masterKey() const;
    db::Expr ofDocument(const db::TextField& number, const OptionalText& doc) const;
    bool usesSections() const;
    bool postsQuantities() const;

    void tell(const QStringList& messages);
    /// Changes the current line as `rules` say and posts `posted` of it, all in one transaction; false when refused
    /// or given up.
    bool changeLine(const std::function<LineChange(db::Row& line)>& rules);
    void post(const db::Row& line, const Decimal& quantity, bool withPrices);
    StockMovement movementOf(const db::Row& line, const Decimal& quantity, bool withPrices) const;
    /// What a line of an invoice or credit note brought along from the delivery note or return slip it was taken over
    /// from: the note or slip moved that stock, not this document.
    Decimal takenOverQuantity(const db::Row& line) const;
    /// A line written off or fully delivered gave its reservation back when it was closed.
    bool isClosedOrderLine(const db::Row& line) const;
    void setDetailFlag(bool on);
    bool isWeightLine(const db::Row& line) const;
    void recordLinePrice();

    bool canAddLines(LineCommand command);
    bool sectionHasItsLines(const QString& code) const;
    void fillNewLine(db::Row& line);
    bool askRestock(const db::Row& line);
    void removeLine(const db::Row& line);

    void writeViews();
    void writeHistory();
    void removeHistory();
    void recordLastPrices();
    void removeSectionsAndLines();

    Context& m_ctx;
    DocumentKind m_kind;
    std::unique_ptr<RecordEditor> m_ownForm;
    RecordEditor& m_form;
    KivPageControl m_sections;
    KivPageControl m_lines;
    QString m_section;
    std::function<Decimal()> m_total;
    std::function<Decimal()> m_cost;
    std::function<Decimal()> m_services;
    std::function<Decimal()> m_kilometres;
    /// What this edit posted for lines that are not stored yet; an undo takes it back.
    std::vector<StockMovement> m_posted;
    /// An edit of a stored document whose lines are stored as they are typed: an undo puts them back as they were.
    bool m_undoesLive = false;
    bool m_storedDetail = false; ///< the header's has-lines flag, which goes with the lines
    bool m_restockLine = false;
    bool m_restockDocument = false;
    Decimal m_enteredPrice;
    const db::AnyField* m_refusedField = nullptr;
};

/// The options of the data form of a kind of document.
DataFormOptions documentFormOptions(Context& ctx, DocumentKind kind);

/// The texts under the lines of a quote or an order; empty while the amount is 0.
QString servicesText(const PageTotals& totals);
QString kilometresText(const PageTotals& totals);

} // namespace orbelin
