#pragma once

#include "dataentry/forms/data_form.h"
#include "dataentry/forms/line_binding.h"
#include "documents/document_editor.h"
#include "platform/db/row_set.h"
#include "ui/builder.h"
#include "ui/grid/grid_column.h"

namespace orbelin {

class Button;
class ComboBox;
class PageFrame;
struct KeyStroke;
class KeyInput;
class KivDataDetail;
class TextBox;

/// The window of a quote, an order, a delivery note, an invoice, a credit note or a return slip: the pages of its
/// header, sections and lines over the one DocumentEditor. Each field hands what the user typed to the editor.
///
/// The invoice window serves invoices and credit notes. It is opened with the kind ("F" for invoices, any other for
/// credit notes), optionally a number, and a flag that prints that document at once.
class DocumentForm : public KivDataForm {
public:
    DocumentForm(Context& ctx, DocumentKind kind);
    /// The kind of the invoice window, from its first opening argument.
    static DocumentKind invoiceKindOf(const FormArguments& arguments);

    DocumentEditor& document() { return m_document; }
    /// The quote's shortcut menu: "Overnemen Brief" opens the standard letters, and what they answer is not taken.
    /// One of the named menus that the program offers; nothing in the program opens it now.
    void shortcut();
    bool nvSave() override;
    void refreshform() override;

protected:
    QString openingKey() const override;
    FormArguments documentArguments() const override;
    void opened() override;
    /// A document shown while another window delivered, invoiced or booked it is shown as it is now.
    void activated() override;
    void recordsChanged() override;
    void closing() override;
    bool keyPress(const KeyStroke& key) override;

private:
    /// Whether no tab stop of its page follows it, while later pages do.
    bool isLastOfItsPage(const Control& control) const;
    Item aboveThePages();
    Page& headerPage();
    Page& customerHeaderPage();
    Page& quoteHeaderPage();
    Page& returnHeaderPage();
    std::function<bool()> changeableWithLines(const db::AnyField& field);
    KeyInput& customerInput();
    ComboBox& currencyInput();
    Item projectInput();
    Item originInput();
    ComboBox& agentInput(const db::AnyField& field);
    ComboBox& userInput(const db::AnyField& field);
    Item commissionInput();
    Item termsShown();
    Item standardInputs();
    Item transportInputs();
    Item programmingInputs();
    ComboBox& addressChoice();
    Item deliveryAddressInputs(const db::TextField& name, const db::TextField& street, const db::TextField& postcode,
                               const db::TextField& town);
    Page& sectionsPage();
    Page& linesPage();
    struct LineInputs;
    KivDataDetail& lineList();
    LineInputs lineInputs(KivDataDetail& lines);
    Button& okButton();
    Labelled articleRow(const LineInputs& inputs);
    Labelled amountsRow(const LineInputs& inputs);
    Labelled deliveryDayRow(KivDataDetail& lines);
    /// VAT code, account and commission.
    Labelled codesRow(const LineInputs& inputs);
    /// The purchase price and the average cost, for kinds whose lines carry no VAT code or account.
    Labelled purchaseRow(const LineInputs& inputs);
    TextBox& lineInformationBox(QString LineInformation::*text);
    /// What stands beside the line: stock, orders, packing, last prices, markup and margin.
    std::vector<Labelled> besideTheLine();
    Labelled lineTotals();
    Page& closingPage();
    void showClosingPage();
    bool invoicing() const;
    /// The delivery notes of an invoice, the return slips of a credit note.
    QString takeOverForm() const;
    void takeOver(const QString& form);
    void addInvoiceActions();
    /// An order line of a reel article chooses the reel that its cable is cut from, after its quantity.
    void chooseReel();
    Binding lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter);
    GridColumns lineColumns() const;
    /// The rules' state of an input of the current line, for its control to follow.
    std::function<bool()> lineInputShown(LineInput input) const;
    std::function<bool()> lineInputEditable(LineInput input) const;
    Item sectionChoice();
    Page& openingPage();
    Page& closingTextPage();
    Page& notePage();
    /// Moving to the note asks for the quote password; the page the user came from stays in front meanwhile.
    void passNoteGate(Page& note);
    void lineOk();
    /// Leaves the current field as Enter does and moves on to the next line; true takes the key.
    bool endLineByKey();
    /// The quantity was left; a cable on reels is first told which reel it comes from.
    bool enterQuantity(const Decimal& quantity);

    DocumentKind m_kind;
    DocumentEditor m_document;
    PageFrame* m_pageFrame = nullptr;
    Page* m_firstPage = nullptr;
    Page* m_pageBeforeNote = nullptr;
    bool m_openingNote = false;
    TypedLineValue m_typedArticle;
    TypedLineValue m_typedQuantity;
    bool m_tabbedOntoOk = false;
    Control* m_accountInput = nullptr;
    Control* m_priceInput = nullptr;
    const DocumentHeaderFields& h;
    const DocumentLineFields& l;

    /// The VAT summary of the closing page, one row for each VAT code.
    db::WorkTable m_vat{"tFakBTW"};
    const db::AnyField& m_vatCode = m_vat.add("btw_code", ValueType::Text, 3);
    const db::AnyField& m_vatGoods = m_vat.add("btw_basis", ValueType::Number, 12, 2);
    const db::AnyField& m_vatBase = m_vat.add("btw_grond", ValueType::Number, 12, 2);
    const db::AnyField& m_vatAmount = m_vat.add("btw_bedrag", ValueType::Number, 12, 2);
    const db::AnyField& m_vatRate = m_vat.add("btw_tarief", ValueType::Text, 12);
    const db::AnyField& m_vatCashDiscount = m_vat.add("btw_fk", ValueType::Number, 12, 2);
    db::RowSet m_vatRows{m_vat.table()};
};

} // namespace orbelin
