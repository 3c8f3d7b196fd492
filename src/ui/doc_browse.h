#pragma once

#include "platform/db/row_set.h"
#include "ui/form.h"
#include "ui/grid/grid.h"

namespace orbelin {

/// What a document list shows and opens.
struct DocBrowseOptions {
    QString caption = "Openstaande documenten";
    const db::Table& bestand;
    /// The columns, the first one first.
    std::vector<std::reference_wrapper<const db::AnyField>> velden;
    /// Equals the value that the list is opened with.
    const db::AnyField& link;
    /// The number of the document to open.
    const db::AnyField& keyfield;
    /// The form that opens the document.
    QString docform;
    /// The kind of document, handed to that form before the number.
    const db::AnyField* doctype = nullptr;
};

/// The documents of one customer, from which one is opened: `forms.open("docord", {customer})`. It is not modal, and
/// closes once it has opened a document.
class KivDocBrowse : public KivForm {
public:
    KivDocBrowse(Context& ctx, DocBrowseOptions options);

protected:
    bool initvar() override;

private:
    void ok();

    DocBrowseOptions m_list;
    db::RowSet m_rows;
    KivBrowse& m_grid;
};

/// `doclvb`, `docord` and `docfact`: the delivery notes, orders and invoices of a customer.
void registerDocumentLists(FormRegistry& forms);

} // namespace orbelin
