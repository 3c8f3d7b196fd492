/*
 * One list form that serves several kinds of document, driven by its options. Registration ties a
 * form name to a table, its columns, the field that links to the customer and the form to open.
 * Opening the list queries the rows of the customer given as first parameter; choosing a row or
 * pressing Ok closes the list and opens the document.
 */
#include "ui/doc_browse.h"

#include "core/context.h"
#include "core/form_names.h"
#include "platform/db/database.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "ui/controls.h"
#include "ui/form_names.h"

namespace orbelin {

namespace {

// Columns keep the order of `velden`, and the field's own name serves as heading, which the list
// then hides.
GridColumns columnsOf(const DocBrowseOptions& options)
{
    GridColumns columns;
    for (const db::AnyField& field : options.velden)
        columns.emplace_back(QString(field.name), db::Expr(field));
    return columns;
}

} // namespace

// The base form reads the caption before the options are moved into m_list. The rows and the grid
// are then built from m_list, so the members must stay declared in the order m_list, m_rows,
// m_grid.
KivDocBrowse::KivDocBrowse(Context& ctx, DocBrowseOptions options)
    : KivForm(ctx, {.caption = options.caption}), m_list(std::move(options)), m_rows(m_list.bestand),
      m_grid(make<KivBrowse>(m_rows, columnsOf(m_list)))
{
    m_grid.hideHeader().height(12).named("doc").onChoose([this] { ok(); });
    setContent(Column{m_grid, okCancel([this] { ok(); })});
}

bool KivDocBrowse::initvar()
{
    // The customer's code is a value of the query, never a part of its text.
    m_rows = db::RowSet(ctx.db, db::Query(m_list.bestand).where(db::Expr(m_list.link) == parameters().at(1)));
    refreshform();
    return true;
}

// Shared by the Ok button and a choice in the grid. Without a current row the number stays empty,
// and the list just closes. A list with a document kind needs both kind and number filled in
// before it opens anything.
void KivDocBrowse::ok()
{
    const db::Row* row = m_grid.current();
    const QString number = row ? row->value(m_list.keyfield).toString().trimmed() : QString();
    const QString kind = row && m_list.doctype ? row->value(*m_list.doctype).toString().trimmed() : QString();
    // Number, kind and form name are copied out before the list is released.
    const QString form = m_list.docform;
    const bool opens = !number.isEmpty() && (!m_list.doctype || !kind.isEmpty());
    release();
    // The order matters to the receiving form: an invoice gets its kind and then its number, an
    // order or delivery note its number alone.
    if (opens)
        formsOf(ctx).open(form, m_list.doctype ? FormArguments{kind, number} : FormArguments{number});
}

// The options refer to the tables and fields of the schema without copying them, so those must
// outlive the registry. `doclvb` and `docfact` give no caption and keep the default one.
void registerDocumentLists(FormRegistry& forms)
{
    using namespace f_hlpx;
    using namespace f_hopx;
    using namespace f_hfpx;
    forms.add<KivDocBrowse>(formNames::doclvb, DocBrowseOptions{.bestand = f_hlpx::table,
                                                                .velden = {hl_nrl, hl_dat, hl_ref},
                                                                .link = hl_klt,
                                                                .keyfield = hl_nrl,
                                                                .docform = formNames::levbon});
    forms.add<KivDocBrowse>(formNames::docord, DocBrowseOptions{.caption = "Openstaande orders",
                                                                .bestand = f_hopx::table,
                                                                .velden = {ho_nr, ho_dat, ho_ref},
                                                                .link = ho_klt,
                                                                .keyfield = ho_nr,
                                                                .docform = formNames::order});
    // Invoices alone set `doctype`, so their number is passed on together with hf_doc. The key
    // field is the second column here: its place in the list does not matter.
    forms.add<KivDocBrowse>(formNames::docfact, DocBrowseOptions{.bestand = f_hfpx::table,
                                                                 .velden = {hf_doc, hf_nr, hf_dat, hf_ref},
                                                                 .link = hf_klt,
                                                                 .keyfield = hf_nr,
                                                                 .docform = formNames::factuur,
                                                                 .doctype = &hf_doc});
}

} // namespace orbelin
