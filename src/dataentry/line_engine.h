#pragma once

#include "dataentry/line_write_back.h"

#include <map>
#include <memory>

namespace orbelin {

/// What a bulk update sets in every selected line: fields of the lines' table and their values.
struct LineUpdate {
    std::vector<std::pair<const db::AnyField*, Value>> assignments;
};

/// The lines that copyline() took, in the order of the list, for pasteline() and pastelinenew(). Engines that are
/// given the same buffer paste each other's lines.
struct LineBuffer {
    std::vector<RecordObject> RecordBuffer;
    int RecCount = 0;
    bool BufferOk = false;
};

/// The controls that show a set of lines.
class LineView {
public:
    virtual ~LineView() = default;

    /// Puts what is being typed into its line. False when it is refused; the command then stops.
    virtual bool writebuffer() = 0;
    /// The lines, or which of them is current, changed.
    virtual void showLines() = 0;
    /// After that command the user goes on typing in the current line.
    virtual void setfocus(LineCommand command) = 0;
    virtual bool isShown() const = 0;

    /// Asks the name under which selected lines go into the clipboard; empty when the user cancels.
    virtual QString askClipboardName() { return {}; }
    /// Lets the user choose an entry of that type from the clipboard; its number, or 0 for none.
    virtual int pickClipboardEntry(const QString& /*type*/) { return 0; }
    /// Opens the form that gives a bulk update; nothing when it is cancelled.
    virtual std::optional<LineUpdate> askLineUpdate(const QString& /*form*/) { return std::nullopt; }
};

/// The detail-lines engine: holds the lines of one master, numbers, adds, deletes and stores them. It has no widgets.
/// A failed write throws and leaves the lines as they were; a WriteRefused from a hook is told to the user.
class KivPageControl : public DetailData, public LineCommands {
public:
    /// `master` is the state of the data form that the lines belong to; null on a plain form.
    KivPageControl(Context& ctx, LineSettings lineSettings, const MasterState* master = nullptr);
    KivPageControl(const KivPageControl&) = delete;

    LineSettings settings;
    LineHooks hooks;
    void setView(LineView* view) { m_view = view; }
    const MasterState* master() const { return m_master; }

    // The lines that are shown

    int count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    const db::Row& at(int index) const { return m_lines.at(index).row; }
    /// -1 without lines.
    int index() const { return m_index; }
    /// The current line, to be edited in place; a blank row without lines. The reference lasts until the next command.
    db::Row& line();
    /// The first line for which the condition holds, or -1.
    int indexOf(const db::Expr& condition) const;
    /// The lines of all sections.
    std::vector<db::Row> allLines() const;
    bool hasAnyLine() const { return !m_lines.empty() || !m_otherSections.empty(); }

    /// A sum over the lines shown that costs the same on any number of lines: only the current one is counted again.
    std::function<Decimal()> runningTotal(std::function<Decimal(const db::Row&)> amount);
    /// To be called when the amounts depend on something outside the lines, and that changed.
    void recountTotals();

    // Loading

    /// Loads the lines when the master is another one than before, or with `force`, which drops unsaved changes.
    /// Otherwise it only follows the choice of section. A plain form without a master gets a message.
    void requery(bool force = false);
    void requeryrubriek(bool force = false);
    /// Gives a work table its lines.
    void assign(std::vector<db::Row> rows);
    bool isrequerying() const { return m_requerying; }
    bool issaving() const { return m_saving; }

    // Commands; false when nothing was done

    bool New();
    bool Insert();
    /// `quiet` asks nothing and skips `delete_before`.
    bool Delete(bool quiet = false);
    bool Up();
    /// Past the last line it adds one.
    bool Down();
    /// Empties the current line, which keeps its code. To `upddel` and the write-back it is a deleted and a new line.
    bool ReEnter();
    bool Save();
    bool goTo(int index);

    // Changes by the program

    /// Stores the changes of the current line when lines are live.
    void commit();
    /// One transaction in which `work` changes the current line and writes what goes with that, and in which a live
    /// line is stored. When `work` gives false or throws, nothing is written and the line stays as it was. `then`,
    /// when given, writes in the same transaction after the line is stored, so that the line's write can travel with
    /// its first statement.
    bool change(const std::function<bool(db::Row& line)>& work,
                const std::function<void(const db::Row& line)>& then = {});
    /// The same for all lines shown.
    bool changeAll(const std::function<bool(db::Row& line)>& work);
    /// Adds a line with these values at the end. It gets its keys and the next code, and passes `setkey`.
    bool append(db::Row values, LineOrigin origin = LineOrigin::Added);
    /// The same, before the current line; false when there is no code left between the two.
    bool insertBefore(db::Row values, LineOrigin origin = LineOrigin::Added);

    // The lines selected in a list that selects several; the selection is dropped when the lines are loaded again

    void select(int index, bool on = true);
    bool isSelected(int index) const { return index >= 0 && index < count() && m_lines[index].selected; }
    int selectedCount() const;

    // Operations on the selected lines, each of which leaves the current line where it was; false when nothing was
    // done. Pasted and updated lines pass the same hooks and numbering as typed ones. They are among the named
    // procedures that the program offers; nothing in the program calls them now.

    /// Where copyline() puts the lines; give two engines the same one to paste between them.
    std::shared_ptr<LineBuffer> dataobject = std::make_shared<LineBuffer>();
    /// Copies the selected lines into the buffer, at most `maxlinebuffers`; the rest stay selected.
    bool copyline();
    /// Inserts the buffered lines, in their order, before the current line; nothing when they do not all fit there.
    bool pasteline();
    /// Adds the buffered lines at the end.
    bool pastelinenew();
    /// Applies the update that the form `updatescreen` gives to every selected line.
    bool updateline();
    bool updateSelected(const LineUpdate& update);
    /// Deletes the selected lines without asking.
    bool deleteselected();
    /// Copies the selected lines into a new entry of the session's clipboard, under a name that the user gives.
    bool copyclipboard(const QString& type);
    /// Adds at the end the lines of a clipboard entry of that type that the user chooses.
    bool pasteclipboard(const QString& type);
    /// Adds one line at the end made from the record.
    bool pastelineclipboard(const RecordObject& record);

    // Write-back; each joins the caller's transaction, and throws WriteRefused for a line that cannot be stored

    /// With `noUpdate` no hook is called.
    void storeview(bool noUpdate = false);
    void deleteall(bool noUpdate = false);
    /// Hands `updatefieldproc` minus the quantity of every line, as if each were deleted; the lines stay. One of the
    /// named procedures that the program offers; nothing in the program calls it now.
    void upddeleteall();

    // Undo of an edit of live lines

    /// Takes the lines as they are stored now as those that putBackStored() returns to. Loading another master's
    /// lines does so too.
    void keepStored() { m_before.clear(); }
    /// Puts back, inside the caller's transaction, the live lines that this engine stored, added or deleted since
    /// keepStored(), as they were then. Lines that others wrote stay as they are.
    void putBackStored();

    void loaddata(bool force) override;
    void savedata() override { storeview(); }
    void deletedata(bool noUpdate) override { deleteall(noUpdate); }
    bool isShown() const override { return !m_view || m_view->isShown(); }
    bool allows(LineCommand command) const override;
    void run(LineCommand command) override;

private:
    struct Total {
        std::function<Decimal(const db::Row&)> amount;
        Decimal sum;
        Decimal ofCurrent; ///< what the current line counts for in `sum`
    };

    bool isLive() const { return settings.storage == LineStorage::Live; }
    void storeLive(db::Row& row);
    std::optional<db::Key> masterKey() const;
    db::Expr ofMaster(const db::Key& key) const;
    QString masterText() const;
    db::Order lineOrder() const;
    void load(const db::Key& key, bool otherMaster);
    void distribute(std::vector<DetailLine> lines, int current);
    std::vector<DetailLine> linesOfAllSections() const;
    bool writePendingEdit();
    bool write(const std::function<bool()>& work);

    int numberAt(int index) const;
    int nextNumber() const;
    std::optional<int> numberBeforeCurrent() const;
    db::Row startOfNewLine() const;
    void giveKeys(db::Row& line, int number) const;
    /// A pasted line is stored at once, even when new lines are held, and passes `updpaste`.
    bool addLine(db::Row values, LineOrigin origin, int position, bool pasted = false);
    /// Adds a line made from the record, at the end or before the current line; `row` is its place in the line
    /// buffer, 0 for a clipboard record.
    bool addPasted(const RecordObject& record, int row, bool atEnd);
    bool hasRoomAtEnd(int lines);
    bool hasRoomBeforeCurrent(int lines) const;
    /// Visits the selected lines in list order as the current line, and puts the current one back afterwards.
    /// `visit` returns false to stop; a line that it deletes must be taken out by it, and it returns false then too.
    void forSelected(const std::function<bool(int index)>& visit);
    void insertUnderFreeCode(db::Row& line);
    bool finishAdding(LineCommand command);
    bool mayDelete();
    bool leavesStock(bool quiet);
    void writeDeletion(const db::Row& line);
    void takeOutCurrent(bool leavesStock);

    // The writes of live lines, which remember what each line was before this engine first wrote it
    void insertStored(db::Row& row);
    void saveStored(db::Row& row);
    void removeStored(const db::Row& row);
    void rememberBefore(const db::Row& row);

    void settleTotals();
    void dropBlankLastLine();
    void setIndex(int index);
    void announce();

    Context& m_ctx;
    const MasterState* m_master;
    LineView* m_view = nullptr;
    std::vector<DetailLine> m_lines;
    std::vector<DetailLine> m_otherSections;
    std::vector<DetailLine> m_deleted;
    int m_index = -1;
    int m_nextSequence = 0;
    db::Row m_blank;
    std::vector<Total> m_totals;
    std::optional<db::Key> m_viewpar1; ///< the master whose lines are loaded
    /// Each live line written since keepStored(), as it was stored then; nothing for one added since.
    std::map<db::RowId, std::optional<db::Row>> m_before;
    QString m_viewparrubriek;
    bool m_sqlupdateinserted = false;
    bool m_requerying = false;
    bool m_saving = false;
};

} // namespace orbelin
