#pragma once

#include "dataentry/detail_data.h"
#include "dataentry/forms/navigation_bar.h"

#include "platform/values/value.h"

#include <QKeySequence>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace orbelin {

/// A bar that opens a form, with its arguments.
struct OpenForm {
    QString form;
    QList<Value> arguments = {};
    /// Bring an open form of that name forward, in place of opening a second one.
    bool bringForward = false;
    /// Never dimmed for being open.
    bool evenWhenOpen = false;
    /// Also dimmed while this form is open.
    QString alsoDimmedBy = {};
};
/// A record operation of the active form, as the toolbar's button.
struct OnRecord {
    RecordCommand command;
    /// Dimmed without a look-up form, or outside the status Browse.
    bool needsLookup = false;
    /// Look-up with a filter.
    bool filtered = false;
};
struct OnLine {
    LineCommand command;
};
/// The bar that ends the program.
struct EndProgram {};
struct Submenu;

/// One bar of a popup; a bar without caption is a separator.
struct MenuBar {
    QString caption = {}; ///< "&" marks the access letter
    std::variant<std::monostate, OpenForm, OnRecord, OnLine, EndProgram, const Submenu*> action = {};
    QString statusText = {};
    /// Dimmed when the user lacks this module right.
    QString module = {};
    /// Shown beside the caption. The main window binds it, except on the record and line bars, whose keys the forms
    /// take.
    QKeySequence shortcut = {};
};

struct Submenu {
    QString name;
    std::vector<MenuBar> bars;
};

struct MenuPad {
    QString caption; ///< "&" marks the access letter
    Submenu popup;
};

/// The captions of a popup's bars, in their order: a bar without an access letter of its own gets the first letter of
/// its caption that no other bar of the popup has, so that every bar can be reached by a key. Separators give "".
QStringList withAccessLetters(const Submenu& popup);

/// The pads of the main menu, in their order.
const std::vector<MenuPad>& mainMenu();

} // namespace orbelin
