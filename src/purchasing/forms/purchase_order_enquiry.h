#pragma once

#include "platform/db/row_set.h"
#include "purchasing/purchasing_prints.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

class FormRegistry;
class KeyInput;

/// "bestel_consultatie": the lines of the purchase orders that are still open, narrowed down by supplier, order,
/// group and article, with the article's stock beside each line; every change of a filter reads them again. It writes
/// nothing; its print button lists the lines shown.
class PurchaseOrderEnquiry : public KivForm {
public:
    explicit PurchaseOrderEnquiry(Context& ctx);

    QString PV_Levc;
    QString PV_Bst;
    QString PV_GRC;
    QString PV_ART;
    bool PV_Annul = false;

    /// The lines shown: the rows of `cbstcon`.
    const db::RowSet& lines() const { return m_rows; }
    KivBrowse& grid() const { return m_grid; }
    /// Reads the lines again with the filters as they are.
    void loaddata();

protected:
    bool initvar() override;

private:
    EnquiryFilter filter() const;
    void printList();

    db::RowSet m_rows;
    KivBrowse& m_grid;
};

void registerPurchaseOrderEnquiry(FormRegistry& forms);

} // namespace orbelin
