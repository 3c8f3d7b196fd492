/*
 * Builds a toolbar of icon buttons that open forms or ask for the program's end, and dims those
 * whose form isn't registered. The constructor picks the buttons once, from the accounting setting
 * and the language, and every click runs inside runOperation. Master forms that aren't open yet go
 * through the menu hook, while document forms go straight to the form registry.
 */
#include "app/management_toolbar.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "parties/form_names.h"
#include "pricing/form_names.h"
#include "reference/form_names.h"
#include "schema/codes.h"
#include "ui/form.h"
#include "ui/look.h"
#include "ui/operation.h"

namespace orbelin {

ManagementToolbar::ManagementToolbar(Context& ctx, Hooks hooks, QWidget* parent)
    : QToolBar("Beheer", parent), m_ctx(ctx), m_hooks(std::move(hooks))
{
    setObjectName("beheerbar");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Read only here, so a later change of the setting leaves the buttons as they are.
    const bool accountingOnly = ctx.appl.boek;
    addButton(
        "preferences-system", "Beheer basisparameters", "Paramètres", [this] { openMaster(formNames::paramet); },
        formNames::paramet);
    addButton(
        "system-users", "Beheer klanten", "Gestion clients", [this] { openMaster(formNames::klanten); },
        formNames::klanten);
    addButton(
        "go-home", "Beheer leveranciers", "Gestion fournisseurs", [this] { openMaster(formNames::leveran); },
        formNames::leveran);
    if (accountingOnly) {
        addButton(
            "view-financial-list", "Rekeningplan", {}, [this] { openDocument(formNames::impu); }, formNames::impu);
    } else {
        addButton(
            "package-x-generic", "Beheer artikels", "Gestion articles", [this] { openMaster(formNames::artikels); },
            formNames::artikels);
        addSeparator();
        // The till form is not part of this program, so its button stays dimmed.
        addButton(
            "accessories-calculator", "Kassa", {}, [this] { openDocument("kassa"); }, "kassa");
        addButton(
            "document-new", "Offertes", {}, [this] { openDocument(formNames::offerte); }, formNames::offerte);
        addButton(
            "view-task", "orders", {}, [this] { openDocument(formNames::order); }, formNames::order);
        addButton(
            "delivery", "Leveringsbons", {}, [this] { openDocument(formNames::levbon); }, formNames::levbon);
        addButton(
            "view-financial-transfer", "Facturen", {},
            [this] { openDocument(formNames::factuur, {codes::invoiceLetter}); }, formNames::factuur);
    }
    addSeparator();
    addButton("application-exit", "Afsluiten programma", "Sortir", [this] {
        if (m_hooks.endProgram)
            m_hooks.endProgram();
    });
    // Comes after the last addButton, since it only reaches buttons already in m_buttons; new
    // actions start out enabled.
    review();
}

void ManagementToolbar::addButton(const QString& icon, const QString& dutch, const QString& french,
                                  std::function<void()> click, const QString& form)
{
    // Case and surrounding spaces don't matter: " f " gives French. A button with an empty French
    // text, such as "Offertes", keeps its Dutch one.
    const bool inFrench = m_ctx.appl.taal.trimmed().toUpper() == "F" && !french.isEmpty();
    QIcon picture = themeIcon(icon);
    if (picture.isNull())
        picture = themeIcon("document-open");
    QAction* action = addAction(picture, inFrench ? french : dutch);
    action->setObjectName(form.isEmpty() ? "afsluiten" : form);
    connect(action, &QAction::triggered, this,
            [this, click = std::move(click)] { runOperation(m_ctx, "beheerbar", click); });
    m_buttons.push_back({action, form});
}

// Follows the order of the buttons; the exit button has no form and is left out.
QStringList ManagementToolbar::forms() const
{
    QStringList names;
    for (const Button& button : m_buttons)
        if (!button.form.isEmpty())
            names << button.form;
    return names;
}

void ManagementToolbar::review()
{
    for (const Button& button : m_buttons) {
        // Without a registry every form button is dimmed. The exit button is skipped and stays
        // enabled.
        if (!button.form.isEmpty())
            button.action->setEnabled(m_ctx.forms && m_ctx.forms->isRegistered(button.form));
    }
}

// An open form is only activated, as its menu entry may be dimmed while it is open. Otherwise the
// main window's hook triggers that entry if enabled, so the menu's module rights apply here too.
void ManagementToolbar::openMaster(const QString& form)
{
    if (KivForm* open = formsOf(m_ctx).find(form))
        return formsOf(m_ctx).activate(*open);
    if (m_hooks.openByMenu)
        m_hooks.openByMenu(form);
}

void ManagementToolbar::openDocument(const QString& form, const QList<QString>& arguments)
{
    // Keeps the order of the arguments: the invoice button passes one value, the other document
    // buttons none.
    FormArguments values;
    for (const QString& argument : arguments)
        values.values << Value(argument);
    formsOf(m_ctx).show(form, values);
}

} // namespace orbelin
