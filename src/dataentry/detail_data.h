#pragma once

#include <QString>

#include <stdexcept>

namespace orbelin {

/// Stops a save, a delete or a copy from inside its transaction. Everything is rolled back, the message is shown
/// (unless it is empty), and the form keeps the user's input.
struct WriteRefused : std::runtime_error {
    explicit WriteRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// What details need to know of the record that they belong to. A plain form's details have the defaults.
struct MasterState {
    /// The record on screen is being created.
    bool creatie = false;
    /// An undo is running.
    bool undo = false;
    /// The search by example is running: the record holds examples, and there are no details.
    bool setfilter = false;
    /// The key input is driving the form: details leave the focus alone.
    bool NoFocus = false;
    /// Deleting asks whether the goods go back into stock.
    bool voorraaddelupd = false;
};

/// Data that belongs to the record of a data form and follows it: a set of lines, or a page frame that holds such
/// sets. The form calls its details in the order in which they were added.
class DetailData {
public:
    virtual ~DetailData() = default;

    /// Loads the data of the record shown; without `force` only when that is another record than before. A new
    /// record, an edit and an undo force it, which drops unsaved changes. An empty key empties the data.
    virtual void loaddata(bool force) = 0;

    /// Writes the changes, inside the transaction of the record's save. That transaction may fail or be run again, so
    /// this leaves the edits in memory as they are, and asks nothing. Throws WriteRefused to stop the save.
    virtual void savedata() = 0;

    /// The save was committed: what is in memory is now what is stored.
    virtual void afterCommit() {}

    /// Deletes all data of the record, inside the transaction of its delete. With `noUpdate` no stock moves.
    virtual void deletedata(bool noUpdate) = 0;

    /// False while the data is on a hidden page. Browsing then skips loaddata(), and the page calls it when it is
    /// shown. An edit, a creation and a delete load everything.
    virtual bool isShown() const { return true; }
};

/// The commands on the current line, as the toolbar and the menu give them.
enum class LineCommand { New, Insert, Delete, Save, Up, Down, ReEnter };

/// The lines that a form names as its `PageControl`: those of the page that it shows.
class LineCommands {
public:
    virtual ~LineCommands() = default;

    virtual bool allows(LineCommand command) const = 0;
    virtual void run(LineCommand command) = 0;
};

} // namespace orbelin
