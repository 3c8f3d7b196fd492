#pragma once

#include "platform/db/table.h"

// What a data form says about its table and its ways, in a few groups that a form names only where it differs:
//
//     {.table = f_magpx::table,
//      .keys = {.bestandscode = "MAG", .nulllead = true},
//      .lookup = {.opzform = formNames::sermag},
//      .print = {.afdform = formNames::prtmag, .printdoc = true},
//      .rights = {.allowimportexport = false}}
//
// Name the members of each group in the order in which they stand here.

namespace orbelin {

/// Where a data form keeps the record that is being edited.
enum class EditMode {
    /// The controls edit the table's row. A new row is stored as soon as its key is accepted, so that lines stored one
    /// by one have a master; an edit can only be saved, not undone.
    Field,
    /// The controls edit a copy that only the save writes: Esc undoes, and one can search by example.
    Record,
};

/// The answer that the print question after a save proposes.
enum class ProposedAnswer { Yes, No };

/// The key of a record, and how a new one gets it.
struct DataFormKeys {
    /// The tag of the key; by default the table's primary tag.
    const db::Tag* mainindex = nullptr;
    /// The group code that comes before the key in `mainindex`.
    const db::TextField* tablegroep = nullptr;
    /// The field that holds the code; by default the last step of `mainindex`.
    const db::AnyField* keyfield = nullptr;
    /// The number series that proposes new keys.
    QString bestandscode = {};
    /// A numeric key gets zeros in front, up to `nullleadpos` characters or else the width of its field.
    bool nulllead = false;
    int nullleadpos = 0;
    /// False: the drawn number is accepted at once, without key entry.
    bool allowkeyinput = true;
    /// Record mode: the series does not go on from a typed number.
    bool Bestandscode_no_update = false;
    /// The form that runs before a number is drawn and answers with the series of a journal.
    QString DBForm = {};
    /// Record mode: a new record starts as a copy of the one whose key is all nines.
    bool copytemplate = false;
};

/// Finding a record: the look-ups of F2 and Ctrl+F2, and the direct search.
struct DataFormLookup {
    /// The look-up of F2, of the toolbar's search and of "Acties".
    QString opzform = {};
    QString opzformalt = {};
    /// The look-up to use after the filter form.
    QString opzfilt = {};
    /// The filter form of Ctrl+F2.
    QString filtform = {};
    /// The fixed filter that the look-up is given.
    db::Expr filter = {};
    /// The group that the look-up is told where the key has none of its own: the kind that a window of one table for
    /// two kinds shows, which gives the look-up its caption.
    QString groep = {};
    /// The form starts with its look-up; the setting `dataform_autosearch` also asks for that.
    bool autosearch = false;
    /// While browsing, typed characters and Enter seek a key: in `direct_search_index` (by default `mainindex`),
    /// padded with zeros to `direct_search_nullleadpos` characters (by default as the key, with `nulllead`). A key
    /// not found opens `direct_search_nulllead_searchform` with what was typed, when it is named.
    bool direct_search_enable = false;
    const db::Tag* direct_search_index = nullptr;
    int direct_search_nullleadpos = 0;
    QString direct_search_nulllead_searchform = {};
};

/// The print form, and the offer to print after a save.
struct DataFormPrint {
    /// The print form of F3, of the toolbar and of "Acties"; none when empty.
    QString afdform = {};
    /// The print form is given the key, and with `printdocgroep` the group before it.
    bool printdoc = false;
    bool printdocgroep = false;
    /// With `printdoc`, printing is offered after a creation, and with `always_ask_for_print` after every save.
    bool autoprint = false;
    bool always_ask_for_print = false;
    /// The offer prints at once, without a question; so does the setting `ms_afdcrea`.
    bool afdcrea = false;
    /// The answer that the print question proposes.
    ProposedAnswer eersteknop = ProposedAnswer::No;
    /// Where No is proposed, the print form opens in place of the question, so that the user chooses there.
    bool showprintformautoprint = true;
    /// The form of documents made from the record, offered in "Acties".
    QString wordautoform = {};
};

/// What the user may do. The rights of the user's group lower `allowadd`, `allowedit` and `allowdelete` when the form
/// opens.
struct DataFormRights {
    bool allowadd = true;
    bool allowedit = true;
    bool allowdelete = true;
    bool allowcopy = false;
    /// First, previous, next and last.
    bool allownavigate = true;
    /// Also needs the application's `allowimportexport`.
    bool allowimportexport = true;
    /// The search by example may end in a print, an export.
    bool allowprintfilter = false;
    bool allowexportfilter = false;
    /// The module whose edit right is needed to edit and to delete.
    QString permisedit = {};
    /// The "Acties" menu offers a new record and printing; the toolbar and the keys offer them either way.
    bool menunew = true;
    bool menuprint = true;
};

/// Only `table` is needed.
struct DataFormOptions {
    const db::Table& table;
    /// Holds the rest of each record, under a tag with the name of `keys.mainindex`.
    const db::Table* table2 = nullptr;
    EditMode formfield = EditMode::Field;
    /// An edit of a stored record can be undone in field mode too, also where the form writes to the table directly:
    /// the form puts back what is stored.
    bool undoedits = false;
    /// Deleting asks whether the goods go back into stock.
    bool voorraaddelupd = false;
    /// The order of first, previous, next and last; by default `keys.mainindex`.
    const db::Tag* navindex = nullptr;
    DataFormKeys keys = {};
    DataFormLookup lookup = {};
    DataFormPrint print = {};
    DataFormRights rights = {};

    bool recordMode() const { return formfield == EditMode::Record; }
};

} // namespace orbelin
