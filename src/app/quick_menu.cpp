/*
 * Turns the texts of quick-menu entries into commands, decides whether the user may run them, and
 * runs them. showQuickMenu() takes the user's entries, has parse() read each one and mayRun()
 * enable or grey it; the chosen text is parsed again and goes to run(), which repeats the check.
 * parse() judges only the form of a text and, for a procedure, its presence in the fixed table,
 * while rights and registered forms are left to mayRun(). The import uses the same parse() as its
 * filter.
 */
#include "app/quick_menu.h"

#include "app/form_names.h"
#include "app/main_menu.h"
#include "core/appl.h"
#include "core/form_names.h"
#include "core/forms/hot_key_actions.h"
#include "core/forms/session_list.h"
#include "core/permissions.h"
#include "core/print_marks.h"
#include "core/prompt.h"
#include "ui/form.h"
#include "ui/modal.h"

#include <QCursor>
#include <QMenu>

namespace orbelin::quickmenu {

namespace {

/// The procedures that a quick-menu command may name; each takes its literal arguments.
const std::map<QString, std::function<void(Context&, const QStringList&)>>& procedureTable()
{
    // The keys must be lower case, because parse() lowers the name before looking it up. A new
    // procedure becomes available by adding it here; if it needs a right of its own, mayRun() must
    // test that.
    static const std::map<QString, std::function<void(Context&, const QStringList&)>> table{
        {"downloadupdate", [](Context& ctx, const QStringList&) { downloadUpdate(ctx); }},
        {"kivopties", [](Context& ctx, const QStringList&) { formsOf(ctx).run(formNames::kivopties); }},
        {"modifyreport", [](Context& ctx, const QStringList&) { ModifyReport(ctx); }},
        {"showusers", [](Context& ctx, const QStringList&) { showusers(ctx); }},
    };
    return table;
}

/// The module right of the main menu's bar for the form, or empty.
QString moduleOf(const QString& form)
{
    // A std::function, because the search calls itself for nested submenus.
    std::function<QString(const Submenu&)> search = [&](const Submenu& popup) -> QString {
        for (const MenuBar& bar : popup.bars) {
            // An exact comparison with a name that parse() has lowered, so the menu's form names
            // need to be lower case to match.
            if (const auto* open = std::get_if<OpenForm>(&bar.action); open && open->form == form)
                return bar.module;
            if (const auto* const* nested = std::get_if<const Submenu*>(&bar.action)) {
                // An empty answer from a submenu means not found or no module; either way the
                // search goes on with the next bar.
                if (QString module = search(**nested); !module.isEmpty())
                    return module;
            }
        }
        return {};
    };
    for (const MenuPad& pad : mainMenu()) {
        if (QString module = search(pad.popup); !module.isEmpty())
            return module;
    }
    return {};
}

/// Words and "quoted texts"; nothing when a quote is not closed or something else stands between them.
std::optional<QStringList> wordsOf(const QString& text)
{
    // For example, form factuur "F 1" gives three words: form, factuur and F 1. A pair of quotes
    // with nothing between them gives an empty word.
    QStringList words;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        if (text[at] == '"') {
            // There is no escape sign, so a quoted text cannot itself contain a quote.
            const qsizetype end = text.indexOf('"', at + 1);
            if (end < 0)
                return std::nullopt;
            words << text.mid(at + 1, end - at - 1);
            at = end + 1;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QString word = text.mid(at, end - at);
        static const QRegularExpression plain("^[A-Za-z0-9_.-]+$");
        // A quote in the middle of a word, as in ab"c", ends up here and rejects the whole text.
        if (!plain.match(word).hasMatch())
            return std::nullopt;
        words << word;
        at = end;
    }
    return words;
}

} // namespace

// Kind and name are lowered but arguments keep their case: FORM Factuur "F" becomes the form
// factuur with the argument F. An unknown form still parses, an unknown procedure does not.
std::optional<Command> parse(const QString& text)
{
    const std::optional<QStringList> words = wordsOf(text.trimmed());
    if (!words || words->size() < 2)
        return std::nullopt;
    const QString kind = words->first().toLower();
    Command command{Command::Kind::Form, words->at(1).toLower(), words->mid(2)};
    if (kind == "form")
        return command;
    if (kind == "do" && procedureTable().contains(command.name)) {
        command.kind = Command::Kind::Procedure;
        return command;
    }
    return std::nullopt;
}

bool mayRun(Context& ctx, const Command& command)
{
    if (command.kind == Command::Kind::Procedure) {
        // Designing reports has a right of its own; the other procedures need only be in the
        // table, which also keeps the at() in run() from throwing.
        if (command.name == "modifyreport")
            return ctx.appl.modifyreport || mayDesignReports(ctx);
        return procedureTable().contains(command.name);
    }
    if (!ctx.forms || !ctx.forms->isRegistered(command.name))
        return false;
    // The form checks its right again when it opens, as it does on every road.
    if (ctx.appl.permissions && !ctx.appl.kiv) {
        // The rights are looked up under the name in capitals. A form without a rights record is
        // refused, just like one whose record does not allow opening.
        const std::optional<FormRights> rights = rightsOf(ctx, command.name.toUpper());
        if (!rights || !rights->open)
            return false;
    }
    const QString module = moduleOf(command.name);
    // A form that the main menu does not tie to a module needs no module right.
    return module.isEmpty() || PerUser(ctx, ctx.appl.user, module);
}

bool run(Context& ctx, const Command& command)
{
    // Checked here as well, since a caller need not have come through the menu and its greyed
    // entries.
    if (!mayRun(ctx, command))
        return false;
    if (command.kind == Command::Kind::Procedure) {
        procedureTable().at(command.name)(ctx, command.arguments);
        return true;
    }
    FormArguments arguments;
    // Each argument is passed as text, even one that looks like a number.
    for (const QString& argument : command.arguments)
        arguments.values << Value(argument);
    formsOf(ctx).show(command.name, arguments);
    return true;
}

ImportResult importFile(Context& ctx, const QString& path)
{
    // The catalogue is what every user's quick menu picks from.
    if (!requireAdministrator(ctx))
        return {};
    // Only the form of the command is tested here. An entry for a form that is not registered can
    // pass, and is then greyed in the menu.
    return importFile(ctx, path, [](const QString& action) { return parse(action).has_value(); });
}

} // namespace orbelin::quickmenu

namespace orbelin {

void showQuickMenu(Context& ctx, int lastKey)
{
    if (lastKey == Qt::Key_Space)
        return void(formsOf(ctx).run(formNames::kivmenudefine));
    // The form reads this argument as the owner of the menu; without one it takes the current
    // user.
    if (lastKey == Qt::Key_A)
        return void(formsOf(ctx).run(formNames::kivmenudefine, {QString(quickmenu::allUsers)}));
    const std::vector<quickmenu::Entry> entries = quickmenu::entriesOf(ctx, ctx.appl.user);
    if (entries.empty())
        return;
    QMenu menu(ctx.forms ? ctx.forms->topWindow() : nullptr);
    for (const quickmenu::Entry& entry : entries) {
        QAction* action = menu.addAction(entry.label);
        const std::optional<quickmenu::Command> command = quickmenu::parse(entry.action);
        // An entry that does not parse or is not allowed stays visible but cannot be chosen.
        action->setEnabled(command && quickmenu::mayRun(ctx, *command));
        action->setData(entry.action);
    }
    if (QAction* chosen = runMenu(menu, QCursor::pos())) {
        if (const auto command = quickmenu::parse(chosen->data().toString()))
            quickmenu::run(ctx, *command);
    }
}

} // namespace orbelin
