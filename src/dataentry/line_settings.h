#pragma once

#include "core/clipboard.h"
#include "dataentry/detail_data.h"
#include "platform/db/row.h"

#include <functional>

namespace orbelin {

using FieldList = std::vector<std::reference_wrapper<const db::AnyField>>;

/// When the changes of lines reach their table.
enum class LineStorage {
    Live,    ///< line by line, as they are added, deleted or left
    Offline, ///< when the master is saved
    Memory,  ///< never: the lines are those of a work table
};

/// What is kept of a deleted line in `delete_hist`; nothing unless `art` is given.
struct DeleteHistory {
    QString form = {};
    db::Expr filter = {};
    db::Expr art = {};
    db::Expr groep = {};
    db::Expr oms = {};
    db::Expr vkp = {};
    db::Expr kort = {};
    db::Expr aant = {};
    db::Expr naam = {};
};

/// Which lines a KivPageControl holds, and how it numbers and stores them.
struct LineSettings {
    const db::Table& basefile;
    /// The fields that hold the master's key; a new line gets them filled in. None: all rows of the table.
    FieldList hoofd = {};
    /// The values of `hoofd` for the master on screen. There is no master while one of them is empty.
    std::function<db::Key()> masterfield = {};
    /// The six-digit line code. Without one, lines cannot be inserted or re-entered.
    const db::TextField* detail = nullptr;
    LineStorage storage = LineStorage::Live;
    /// The order of the lines when it is not that of `detail`.
    db::Order order = {};
    /// A new code follows that of the last line in `order`, not the highest one.
    bool ordered = false;
    bool requery_gobottom = false;

    /// With these two, only the lines of the section that `rubriek` gives are shown; all of them when it is empty.
    const db::TextField* rubriekcode = nullptr;
    std::function<QString()> rubriek = {};

    /// A new line starts as a copy of the last one, or takes just `copyfields` from it.
    bool copylast = false;
    FieldList copyfields = {};

    bool allownew = true;
    bool allowinsert = true;
    bool allowdelete = true;
    bool allowup = true;
    bool allowdown = true;
    bool allowsave = false;

    /// The quantity whose changes the write-back hands to `updatefieldproc`.
    const db::NumberField* updatefield = nullptr;
    /// The write-back calls `updaterecproc` also without `updatefield`.
    bool updaterecalways = false;
    /// The write-back goes line by line, instead of removing all stored lines and inserting the set.
    bool sqlupdate = false;
    /// With `sqlupdate`: only changed fields are written.
    bool sqlupdatenewfields = false;
    /// With `sqlupdate`: a stored line is found by the key that it was loaded with, not by its row id.
    const db::Tag* detmainindex = nullptr;
    /// With `sqlupdate`: a new line whose key in this unique tag another user stored in the meantime goes into that
    /// row, its filled-in fields only, so that what both wrote stays.
    const db::Tag* joinstored = nullptr;
    /// Without `sqlupdate`: a stored line that another user holds locked stops the save.
    bool deletewithscan = false;
    /// The write-back drops the last line, or any line, for which these hold.
    db::Expr lastlinefilter = {};
    /// With `lastlinefilter`: a stored last line is dropped only when it came to fit the filter in this edit, so that
    /// a row that fitted it as it was read, such as one that others fill in their own way, stays.
    bool lastlineonlyedited = false;
    /// Live lines: a line added at the end is stored only once something is entered in it, so that a blank line
    /// that the cursor merely passed through never reaches the table.
    bool holdnewline = false;
    db::Expr linefilter = {};

    DeleteHistory delete_hist = {};

    /// The most lines that one copy into the line buffer takes.
    int maxlinebuffers = 100;
    /// The form that gives the bulk update of the selected lines.
    QString updatescreen = {};
};

/// Where a form adds its own rules to its lines; each is optional. Those marked "in the transaction" cannot ask
/// anything, may run again after a deadlock, and stop the operation by throwing WriteRefused.
struct LineHooks {
    /// Fills a new, inserted or re-entered line, which already has its master key, section and code.
    std::function<void(db::Row& line)> setkey = {};
    /// The first line is being added: sets the master's has-lines flag. In the transaction of a live line.
    std::function<void()> hoofddetail = {};
    /// False refuses New or Insert.
    std::function<bool(LineCommand command)> new_before = {};
    std::function<void()> new_after = {};
    /// False refuses Down.
    std::function<bool()> down_before = {};
    std::function<void()> down_after = {};
    /// After the user confirmed a deletion; false refuses it. The place for further questions.
    std::function<bool(const db::Row& line)> delete_before = {};
    /// In the transaction that deletes the line: the place for its stock movement.
    std::function<void(const db::Row& line)> upddel = {};
    std::function<void(const QString& code)> afterdelete = {};
    std::function<void()> afterrequery = {};
    /// Another line became current, or the lines were loaded or stored.
    std::function<void()> changeline = {};

    /// A line was copied into row `row` of the line buffer (`read`), or the line made from that row is about to be
    /// added (not `read`): the form may adjust the buffered record or the new line.
    std::function<void(int row, bool read, RecordObject& record, db::Row& line)> bufferupdate = {};
    /// A pasted line, from the line buffer or the clipboard, with its new codes and keys: the form clears what
    /// belonged to the line it was copied from, such as its progress through the document flow.
    std::function<void(db::Row& line)> pasted = {};
    /// In the transaction that adds a pasted line: the place for its stock movement, as for a line typed with the
    /// same values.
    std::function<void(const db::Row& line)> updpaste = {};
    /// In the transaction of a bulk update, after the update was applied to the line: the form recomputes it, and
    /// moves the stock of a quantity that changed from `before`.
    std::function<void(db::Row& line, const db::Row& before)> updatecalc = {};

    /// In the transaction of the write-back: the quantity of a line changed by `difference`.
    std::function<void(const Decimal& difference, const db::Row& line)> updatefieldproc = {};
    /// In that transaction, for each line; a blank row stands for none. True stores what it changed in `line`.
    std::function<bool(db::Row& line, const db::Row& loaded)> updaterecproc = {};
    /// In that transaction, with `sqlupdate`: this stored row is about to be deleted.
    std::function<void(const db::Row& stored)> beforedelete = {};
};

} // namespace orbelin
