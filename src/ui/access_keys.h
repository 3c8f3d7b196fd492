#pragma once

#include <QChar>

#include <vector>

class QAbstractButton;
class QMenuBar;
class QTabBar;
class QWidget;

namespace orbelin {

class Control;
class KivForm;
class Label;

/// What an access key of a window can reach: the control of a caption, a button (a check box and an option are
/// buttons too) or a page tab.
struct AccessChoice {
    Label* caption = nullptr;
    QAbstractButton* button = nullptr;
    QTabBar* tabs = nullptr;
    int tab = -1;

    /// What shows the underlined letter.
    QWidget* shownBy() const;
};

/// The choices of the form on screen whose access key is `letter`, in reading order: from the top, and from the left
/// within a line. Those of a dialog of the form are that dialog's.
std::vector<AccessChoice> accessChoices(const KivForm& form, QChar letter);

/// Opens the pad of the main window's menu bar that has `letter` as its access key, when the form stands in that
/// window; of several, the one after the pad that is open. False when there is none.
bool openMenuBarPad(const KivForm& form, QChar letter);

/// Where the presses of one access key in a row have come to. A press of the same letter goes on to the next choice,
/// and past the window's last to the menu bar's pad of that letter; any other key, a click or a box in between starts
/// the turn again.
struct AccessTurn {
    QChar letter;
    int at = -1;
    int modals = 0;
};

} // namespace orbelin
