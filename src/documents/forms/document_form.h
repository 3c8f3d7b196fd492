#pragma once

#include "dataentry/forms/data_form.h"
#include "documents/document_editor.h"

namespace orbelin {

class KivDataDetail;

/// The window of a quote, an order, a delivery note, an invoice, a credit note or a return slip: the pages of its
/// header, sections and lines over the one DocumentEditor. Each field hands what the user typed to the editor.
class DocumentForm : public KivDataForm {
public:
    DocumentForm(Context& ctx, DocumentKind kind);

    DocumentEditor& document() { return m_document; }
    bool nvSave() override;

protected:
    void closing() override;

private:
    Page& headerPage();
    Page& sectionsPage();
    Page& linesPage();
    Page& closingPage();
    Binding lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter);

    DocumentKind m_kind;
    DocumentEditor m_document;
    const DocumentHeaderFields& h;
    const DocumentLineFields& l;
};

} // namespace orbelin
