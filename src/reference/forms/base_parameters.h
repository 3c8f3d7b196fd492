#pragma once

#include "dataentry/forms/data_detail.h"
#include "ui/form.h"

namespace orbelin {

/// "Basisparameters": the small code tables side by side, one per page, and the names and postage of the customer
/// price categories. Table rows are written as they are typed; OK stores the settings that were changed.
class KivBasisParam : public KivForm {
public:
    explicit KivBasisParam(Context& ctx);

    /// The lines of the page of that table; the form has one page for each of its tables.
    KivDataDetail& listOf(const db::Table& table) const;
    KivDataDetail& rates() const { return *m_rates; }

private:
    struct Tips {
        QString add;
        QString remove;
    };
    /// The rows of a code table, numbered in steps of 20, and the buttons that add and delete them.
    KivDataDetail& codeList(const db::Table& table, const db::TextField& code, const db::AnyField& shown, Tips tips,
                            bool onToolbar = true);
    /// A list page: the list at the left, its fields beside it.
    Page& listPage(const QString& caption, KivDataDetail& list, Item fields);

    Page& countries();
    Page& customerTypes();
    Page& paymentTerms();
    Page& deliveryTerms();
    Page& agents();
    Page& titles();
    Page& currencies();
    Page& units();
    Page& workKinds();
    Page& customerCategories();
    Page& articlePriceGroups();
    Page& priceMakeUpGroups();
    Page& supplierTypes();
    Page& languages();

    bool refusesDuplicateAbbreviation(const Value& typed);
    void addRate();
    void deleteRate();
    void ok();

    std::map<const db::Table*, KivDataDetail*> m_lists;
    KivDataDetail* m_rates = nullptr;
    QString m_addedCurrency;
};

} // namespace orbelin
