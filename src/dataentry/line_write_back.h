#pragma once

#include "core/context.h"
#include "dataentry/line_settings.h"

namespace orbelin {

/// Where a line comes from, which decides what the write-back does with it.
enum class LineOrigin {
    Loaded,    ///< stored; the row's original values are those that were loaded
    Added,     ///< new: all of its quantity goes to the hooks
    TakenOver, ///< new, from another document: the hooks do not hear of it
    Posted,    ///< new, and its stock has moved already: only later changes go to the hooks
};

struct DetailLine {
    db::Row row;
    LineOrigin origin = LineOrigin::Added;
    /// Rises in the order in which lines were loaded or added.
    int sequence = 0;
    bool deleted = false;
    /// The user deleted the line without taking its goods back into stock.
    bool leavesStock = false;
    /// Marked in a list that selects several lines, for the operations on the selection.
    bool selected = false;
};

/// Stores the lines of one master and tells the hooks what changed. It works on its own copy of the lines, inside the
/// caller's transaction, and throws WriteRefused for a line that cannot be stored.
class LineWriteBack {
public:
    LineWriteBack(Context& ctx, const LineSettings& settings, const LineHooks& hooks, db::Expr ofMaster);

    struct Options {
        bool noUpdate = false;   ///< no hook is called
        bool wholeLines = false; ///< overrules `sqlupdatenewfields`
    };
    /// Returns the lines that remain, as they are now stored.
    std::vector<DetailLine> store(std::vector<DetailLine> lines, Options options);
    /// Removes the stored lines and reverses their quantities.
    void removeAll(bool noUpdate);

private:
    void dropFilteredLines(std::vector<DetailLine>& lines) const;
    bool hasHookPass() const;
    void report(DetailLine& line);
    void reportQuantity(const Decimal& difference, const db::Row& line) const;
    void reportRemoval(const db::Row& loaded) const;
    void replaceAll(std::vector<DetailLine>& lines);
    void checkNoLineInUse();
    void storeOneByOne(std::vector<DetailLine>& lines, bool wholeLines);
    void insert(db::Row& line);
    /// With `joinstored`: writes a new line into the row that took its key meanwhile; false when there is none.
    bool joinStored(db::Row& line);
    void update(db::Row& line, bool whole);
    void remove(const db::Row& loaded);
    db::Row findStored(const db::Row& loaded, const QString& whenMissing);
    QString keyOf(const db::Row& loaded) const;

    Context& m_ctx;
    const LineSettings& m_settings;
    const LineHooks& m_hooks;
    db::Expr m_ofMaster;
};

/// Adds the row of `delete_hist` for a line that is being deleted, when the settings ask for one.
void upd_delete_hist(Context& ctx, const DeleteHistory& history, const QString& masterKey, const db::Row& line);

} // namespace orbelin
