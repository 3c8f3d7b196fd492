#pragma once

#include "platform/db/table.h"

namespace orbelin {

/// What a data form says about its table and its ways. Only `table` is needed; name the others in this order.
struct DataFormOptions {
    const db::Table& table;
    /// Holds the rest of each record, under a tag with the name of `mainindex`.
    const db::Table* table2 = nullptr;
    /// The tag of the key; by default the table's primary tag.
    const db::Tag* mainindex = nullptr;
    /// The order of first, previous, next and last; by default `mainindex`.
    const db::Tag* navindex = nullptr;
    /// The group code that comes before the key in `mainindex`.
    const db::TextField* tablegroep = nullptr;
    /// The field that holds the code; by default the last step of `mainindex`.
    const db::AnyField* keyfield = nullptr;
    /// Record mode: nothing reaches the table before the save, Esc undoes, and one can search by example. In field
    /// mode a new row is stored as soon as its key is accepted, so that live lines have a master.
    bool formfield = false;

    // New keys
    /// The number series that proposes new keys.
    QString bestandscode = {};
    /// A numeric key gets zeros in front, up to `nullleadpos` or else the width of its field.
    bool nulllead = false;
    int nullleadpos = 0;
    /// False: the drawn number is accepted at once, without key entry.
    bool allowkeyinput = true;
    /// Record mode: the series does not go on from a typed number.
    bool Bestandscode_no_update = false;
    /// Runs before a number is drawn and answers with the series of a journal.
    QString DBForm = {};
    /// Record mode: a new record starts as a copy of the one whose key is all nines.
    bool copytemplate = false;

    // Finding
    QString opzform = {};
    QString opzformalt = {};
    /// The look-up to use after a filter.
    QString opzfilt = {};
    QString filtform = {};
    /// The fixed filter of the look-up.
    db::Expr filter = {};
    /// The form starts with its look-up; the setting `dataform_autosearch` also asks for that.
    bool autosearch = false;
    /// While browsing, typed characters and Enter seek a key.
    bool direct_search_enable = false;
    const db::Tag* direct_search_index = nullptr;
    int direct_search_nullleadpos = 0;
    QString direct_search_nulllead_searchform = {};

    // Printing
    QString afdform = {};
    /// The print form is given the key, and with `printdocgroep` the group before it.
    bool printdoc = false;
    bool printdocgroep = false;
    /// Printing is offered after a creation, and with `always_ask_for_print` after every save.
    bool autoprint = false;
    bool always_ask_for_print = false;
    /// It then prints at once.
    bool afdcrea = false;
    /// The proposed answer to the print question: No for 2, else Yes.
    int eersteknop = 2;
    /// With `eersteknop` 2, the print form opens in place of that question.
    bool showprintformautoprint = true;
    QString wordautoform = {};

    // What the user may do
    bool allowadd = true;
    bool allowedit = true;
    /// An edit of a stored record can be undone too, also where the form writes to the table directly: the form
    /// puts back what is stored.
    bool undoedits = false;
    bool allowdelete = true;
    bool allowcopy = false;
    bool allownavigate = true;
    bool allowimportexport = true;
    bool allowprintfilter = false;
    bool allowexportfilter = false;
    /// The "Acties" menu offers a new record and printing; the toolbar offers them either way.
    bool menunew = true;
    bool menuprint = true;
    /// The module whose edit right is needed to edit and to delete.
    QString permisedit = {};
    /// Deleting asks whether the goods go back into stock.
    bool voorraaddelupd = false;
};

} // namespace orbelin
