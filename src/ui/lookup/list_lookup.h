#pragma once

#include "ui/form.h"
#include "ui/grid/grid.h"
#include "ui/lookup/lookup_contract.h"

namespace orbelin {

class Button;
class OptionGroup;
class TextBox;

/// What a look-up with a search line is made with. A derived form puts the rows in their order when a sort option is
/// chosen (`Volgorde_click`).
struct ListLookupOptions {
    QString caption = "Opzoeken";
    /// The table searched.
    const db::Table& table;
    /// Gives the key that is handed back.
    db::Expr returnkey;
    /// The text shown and sought in the list when the rows have no tag.
    db::Expr zoekveld;
    /// The captions of the sort options; the first is chosen.
    QStringList volgorde;
    /// The group code that comes before the search text in a tag.
    std::function<QString()> tablegroep = {};
    /// The columns of the list; without them it shows `zoekveld` alone.
    GridColumns columns = {};
    /// The filter form of the shortcut menu.
    QString filtform = {};
};

/// The older look-up: a search line above a list and a choice of sort order. It opens with the arguments of the lookup
/// form (start text, group, return on Enter, change-group flag, fixed filter, user filter) and answers with the key of
/// the chosen row and a LookupChoice whose group is the one it was given, whatever was chosen.
class KivListLookup : public KivForm {
public:
    KivBrowse& OpzList() const { return m_list; }
    TextBox& Zoekstring() const { return m_zoekstring; }
    OptionGroup& Volgorde() const { return m_volgorde; }
    /// The sort option chosen, from 1.
    int volgorde() const { return m_order; }
    const QString& OrgKey() const { return m_orgKey; }
    /// The group given by the caller.
    const QString& Filt() const { return m_filt; }
    bool chgfilter() const { return m_chgfilter; }
    /// The caller's fixed filter, and the one of the filter form that replaces it; empty for none.
    const db::Expr& filter() const { return m_filter; }
    const db::Expr& userfilter() const { return m_userfilter; }

    QStringList namedForms() const override;

protected:
    /// How a look-up of this kind differs from the other.
    struct Behaviour {
        /// The group is put before the search text in capitals.
        bool upperGroup = false;
        /// Cancel hands back the start value, not an empty text.
        bool cancelKeepsStart = false;
        /// Getting the focus seeks the search text again, and choosing a sort option puts the focus there.
        bool searchesOnFocus = false;
        /// The buttons "Ok" and "Cancel" of its own, rather than the standard pair.
        bool ownButtons = false;
    };

    KivListLookup(Context& ctx, ListLookupOptions options, Behaviour behaviour);

    /// Puts the rows in the order of the chosen option; the class leaves them as they are.
    virtual void Volgorde_click() {}
    /// Shows the rows of the table in that order (none: the stored order), under the caller's filters.
    void showRows(const db::Tag* order);

    bool opening() override;
    bool initvar() override;
    bool rightClick() override;
    void closing() override;

private:
    void seek(const QString& text);
    bool searchKey(const KeyStroke& key);
    void ok();
    void cancel();

    ListLookupOptions m_options;
    Behaviour m_behaviour;
    QString m_search;
    int m_order = 1;
    KivBrowse& m_list;
    TextBox& m_zoekstring;
    OptionGroup& m_volgorde;
    Button* m_okButton = nullptr;

    Value m_sleutel;
    db::Row m_chosen{m_options.table};
    bool m_accepted = false;
    QString m_orgKey;
    QString m_filt;
    bool m_chgfilter = false;
    db::Expr m_filter;
    db::Expr m_userfilter;
};

/// `kivopzform`: the look-up in a list. Cancel hands back the start value; OK without a row keeps the result as it was.
/// One of the named forms that the program offers; no window in the program opens it now.
class KivOpzForm : public KivListLookup {
public:
    KivOpzForm(Context& ctx, ListLookupOptions options);
};

/// `kivopzbrowse`: the look-up in a grid. The group is sought in capitals, and Cancel hands back an empty text.
/// One of the named forms that the program offers; no window in the program opens it now.
class KivOpzBrowse : public KivListLookup {
public:
    KivOpzBrowse(Context& ctx, ListLookupOptions options);
};

} // namespace orbelin
