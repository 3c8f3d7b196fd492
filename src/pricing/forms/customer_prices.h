#pragma once

#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

class FormRegistry;

/// A customer's own price rules: discounts and markups for ranges of articles on one page, fixed prices on the other.
/// Every change is stored as soon as its cell is left.
class KltPrz : public KivForm {
public:
    explicit KltPrz(Context& ctx);

    KivBrowse& ranges() const { return *m_ranges; }
    KivBrowse& prices() const { return *m_prices; }
    /// The list of the page in front.
    KivBrowse& shownRules() const;

protected:
    bool initvar() override;

private:
    GridColumn groupColumn();
    GridColumn articleColumn(const QString& caption, const db::TextField& field, KivBrowse*& grid, bool takesGroup,
                             const QString& filteredLookup = {});
    void showRules(KivBrowse& grid, const char* kind);
    void addRule();
    void deleteRule();

    QString m_klant;
    KivBrowse* m_ranges = nullptr;
    KivBrowse* m_prices = nullptr;
    PageFrame* m_pages = nullptr;
};

/// `kltprz`, and the dialogs that copy the rules of a customer and recompute fixed prices and their margins.
void registerCustomerPriceForms(FormRegistry& forms);

} // namespace orbelin
