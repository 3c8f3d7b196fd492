#pragma once

#include "ui/form.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

struct SearchOptions {
    QString caption = "Opzoeken";
    const db::Table& basefile;
    /// The texts in which the search text is sought. A field of another table is reached with db::scalar.
    std::vector<db::Expr> searchfields;
    GridColumns showfields;
    db::Expr returnfield;
    db::Expr sqlfilter = {};
    db::Order sqlorderby = {};
    /// The group of a row, for the caller.
    db::Expr groep = {};
    bool allowsearch = true;
};

/// Lists the rows in which any search field contains the typed text; "*" and "?" are wildcards. Enter searches, and
/// on an unchanged text hands back the current row as a look-up does.
/// One of the named forms that the program offers; no window in the program opens it now.
class KivBrowseSearch2 : public KivForm {
public:
    KivBrowseSearch2(Context& ctx, SearchOptions options);

protected:
    bool initvar() override;
    bool keyPress(const KeyStroke& key) override;

private:
    void make_query();
    void ok();

    SearchOptions m_search;
    KivBrowseList& m_list;
    Control* m_textBox = nullptr;
    db::Expr m_callerFilter;
    QString m_text;
    QString m_lastsearch;
};

} // namespace orbelin
