#pragma once

#include "dataentry/forms/data_form.h"
#include "dataentry/forms/line_binding.h"
#include "purchasing/purchase_order_editor.h"

namespace orbelin {

class FormRegistry;
class KivDataDetail;
class Page;
class PageFrame;

/// "Bestellingen leveranciers": the purchase orders typed for a supplier, their lines on the "Detail" page, whose
/// quantities go on order as they are typed.
class PurchaseOrderForm : public KivDataForm {
public:
    explicit PurchaseOrderForm(Context& ctx);

    PurchaseOrderEditor& order() { return m_order; }

    /// A new order starts on the first page.
    bool nvNew() override;
    bool nvSave() override;
    /// Reads the current line's article once for all the figures beside the line.
    void refreshform() override;

private:
    Item aboveThePages();
    Page& headerPage();
    Page& linesPage();
    Page& totalsPage();
    void addActions();
    void copyOrder();
    Binding lineValue(const db::AnyField& field, std::function<bool(const Value&)> enter);

    PurchaseOrderEditor m_order;
    PageFrame* m_pages = nullptr;
    Page* m_firstPage = nullptr;
    /// What is typed in the article and quantity boxes waits here until it is left, so that the rules see the old
    /// value beside the new one.
    TypedLineValue m_typedArticle;
    TypedLineValue m_typedQuantity;
    LineStockFigures m_figures;
};

/// The purchase-order form, its look-up, filter and purge.
void registerPurchaseOrderForms(FormRegistry& forms);

} // namespace orbelin
