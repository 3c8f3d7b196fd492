/*
 * Works out what Alt with a letter reaches on a form. accessChoices gathers captions from the
 * form's controls, and buttons and page tabs from its child widgets, then sorts them by their
 * place on screen; openMenuBarPad looks the letter up in the menu bar of the main window. Neither
 * keeps state, so the letter is matched afresh on each call, and a changed caption, a hidden
 * widget or a disabled tab counts at once.
 */
#include "ui/access_keys.h"

#include "ui/captions.h"
#include "ui/form.h"
#include "ui/label.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>

#include <algorithm>

namespace orbelin {

QWidget* AccessChoice::shownBy() const
{
    if (caption)
        return caption->qlabel();
    if (button)
        return button;
    return tabs;
}

namespace {

QPoint placeOf(const KivForm& form, const AccessChoice& choice)
{
    if (choice.tabs)
        return choice.tabs->mapTo(&form, choice.tabs->tabRect(choice.tab).topLeft());
    // The middle of the height stands for the line, so that a low caption and a taller button side
    // by side get nearly the same y. mapTo needs the form to be an ancestor of the widget.
    const QWidget* shown = choice.shownBy();
    return shown->mapTo(&form, QPoint(0, shown->height() / 2));
}

} // namespace

std::vector<AccessChoice> accessChoices(const KivForm& form, QChar letter)
{
    letter = letter.toUpper();
    const QKeySequence key(Qt::ALT | Qt::Key(letter.unicode()));
    // findChildren also descends into dialogs parented to the form; comparing the windows keeps
    // their buttons and tabs out.
    const auto onScreen = [&form](const QWidget* widget) {
        return widget->window() == form.window() && widget->isVisible() && widget->isEnabled();
    };
    std::vector<AccessChoice> choices;
    for (const auto& control : form.controls()) {
        auto* caption = dynamic_cast<Label*>(control.get());
        if (caption && caption->accessKey() == letter && caption->isShown() && caption->isInFront() &&
            caption->subject()->canFocus())
            choices.push_back({.caption = caption});
    }
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (onScreen(button) && QKeySequence::mnemonic(button->text()) == key)
            choices.push_back({.button = button});
    }
    for (QTabBar* tabs : form.findChildren<QTabBar*>()) {
        if (!onScreen(tabs))
            continue;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->isTabVisible(tab) && tabs->isTabEnabled(tab) && QKeySequence::mnemonic(tabs->tabText(tab)) == key)
                choices.push_back({.tabs = tabs, .tab = tab});
        }
    }
    // A caption's line is where its letter stands; a line's choices go from left to right.
    std::ranges::stable_sort(choices, [&form](const AccessChoice& a, const AccessChoice& b) {
        const QPoint first = placeOf(form, a);
        const QPoint second = placeOf(form, b);
        const int lineHeight = form.fontMetrics().height();
        if (std::abs(first.y() - second.y()) >= lineHeight / 2)
            return first.y() < second.y();
        return first.x() < second.x();
    });
    return choices;
}

bool openMenuBarPad(const KivForm& form, QChar letter)
{
    auto* main = qobject_cast<QMainWindow*>(form.window());
    QMenuBar* bar = main ? main->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    const QKeySequence key(Qt::ALT | Qt::Key(letter.toUpper().unicode()));
    QList<QAction*> pads;
    for (QAction* pad : bar->actions()) {
        if (pad->isVisible() && pad->isEnabled() && QKeySequence::mnemonic(pad->text()) == key)
            pads << pad;
    }
    if (pads.isEmpty())
        return false;
    // indexOf gives -1 when no pad is open or the open one has another letter, and the turn then
    // starts at the first. With three matches, an open pad at 1 leads to 2, and one at 2 wraps to
    // 0.
    const qsizetype open = pads.indexOf(bar->activeAction());
    bar->setActiveAction(pads.at(open < 0 || open + 1 == pads.size() ? 0 : open + 1));
    return true;
}

} // namespace orbelin
