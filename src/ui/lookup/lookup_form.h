#pragma once

#include "ui/form.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

struct LookupOptions {
    QString caption = "Opzoeken";
    const db::Table& table;
    /// Gives the key that is handed back.
    db::Expr returnkey;
    /// The key under which each user's last search column is kept; without it no order is handed back either.
    QString regfrm = {};
    GridColumns columns;
    /// Opens on the last row.
    bool bottom = false;
    bool noreturnorder = false;
    /// The filter form of Ctrl+F2.
    QString filterform = {};
    /// The setting `browsesearch_allowadjust` keeps this form at its designed size and columns.
    bool fixedWhenAdjusting = false;
};

/// The look-up form: typing in a column finds the row, Enter hands back its key and a LookupChoice. A plain one needs
/// no class: `forms.add<KivBrowseSearch>("sertransp", LookupOptions{...})`.
class KivBrowseSearch : public KivForm {
public:
    KivBrowseSearch(Context& ctx, LookupOptions options);

    KivBrowse& grid() const { return m_grid; }
    const LookupRequest& request() const { return m_request; }
    /// The group in force.
    const QString& GrFilt() const { return m_groep; }

protected:
    /// What stands above the buttons; override it to put controls around the grid.
    virtual Item body() { return m_grid; }
    /// Called on opening with the caller's group, before the search text is sought.
    virtual void setgroep(const QString& group);
    /// Hands back the current row.
    virtual void ok();

    bool opening() override;
    /// An override calls this one first.
    bool initvar() override;
    void opened() override;

private:
    bool startSearch();
    int rememberedColumn();
    void showSearchText();

    LookupOptions m_lookup;
    KivBrowse& m_grid;
    LookupRequest m_request;
    QString m_groep;
    bool m_startsInGrid = false;
    bool m_started = false;
};

} // namespace orbelin
