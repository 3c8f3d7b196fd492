/*
 * Makes forms from factories registered by name, puts them on screen and tracks them until they
 * are destroyed. A form goes through `create`, `start`, its placing in a window and `enlist`; a
 * modal one is run by `waitFor` and stays with the caller, while `m_owned` keeps the modeless
 * ones. `m_open` and `m_stacking` point to the same forms, the first in order of opening, the
 * second with the active form last. A closed form leaves both lists at once, but a modeless one is
 * deleted later by a timer, when no operation or modal window is running.
 */
#include "ui/form_registry.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "ui/dialog_size.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/form_host.h"
#include "ui/look.h"
#include "ui/modal.h"
#include "ui/operation.h"

#include <QScreen>
#include <QTimer>

namespace orbelin {

FormArguments FormArguments::with(std::any request, QList<Value> values)
{
    FormArguments arguments;
    arguments.values = std::move(values);
    arguments.request = std::move(request);
    return arguments;
}

QString FormArguments::text(int position) const
{
    const Value value = at(position);
    // There is no conversion: a number at that position gives an empty string.
    return value.type() == ValueType::Text ? value.text() : QString();
}

FormRegistry& formsOf(Context& ctx)
{
    if (!ctx.forms)
        throw std::logic_error("This session has no windows.");
    return *ctx.forms;
}

FormRegistry::FormRegistry(Context& ctx) : m_ctx(ctx), m_cleaner(std::make_unique<QTimer>())
{
    applyLook();
    ctx.forms = this;
    m_cleaner->setSingleShot(true);
    m_cleaner->callOnTimeout([this] { deleteClosedForms(); });
    registerDialogs(*this);
}

FormRegistry::~FormRegistry()
{
    // Comes before the context loses its registry, so that a form being destroyed can still reach
    // it.
    destroyForms();
    m_ctx.forms = nullptr;
}

void FormRegistry::destroyForms()
{
    // With both lists empty, nothing that runs during the destruction can find a form through
    // them. The forms go from the last to the first, each out of `m_owned` before its destructor
    // runs at the end of the loop body. Their status makes the event filter pass them by.
    m_open.clear();
    m_stacking.clear();
    while (!m_owned.empty()) {
        const std::unique_ptr<KivForm> last = std::move(m_owned.back());
        m_owned.pop_back();
        last->m_status = FormStatus::Closing;
    }
}

void FormRegistry::add(const QString& name, Factory factory)
{
    addWithArguments(name, [factory = std::move(factory)](Context& ctx, const FormArguments&) { return factory(ctx); });
}

void FormRegistry::addWithArguments(const QString& name, ArgumentFactory factory)
{
    // Names are put in capitals here and at each look-up, so "docfact" and "DocFact" are the same
    // form.
    m_factories.insert(name.toUpper(), std::move(factory));
}

void FormRegistry::extend(const QString& name, Extension extension)
{
    m_extensions[name.toUpper()].append(std::move(extension));
}

bool FormRegistry::isRegistered(const QString& name) const
{
    return m_factories.contains(name.toUpper());
}

QStringList FormRegistry::names() const
{
    QStringList names = m_factories.keys();
    names.sort();
    return names;
}

std::unique_ptr<KivForm> FormRegistry::create(const QString& name, const FormArguments& arguments, bool byName)
{
    const ArgumentFactory factory = m_factories.value(name.toUpper());
    if (factory) {
        std::unique_ptr<KivForm> form = factory(m_ctx, arguments);
        // A factory may decline to make a form; the message below is for unknown names only.
        if (!form)
            return form;
        form->m_openedByName = byName;
        // Extensions run after the form's constructor and before `start`, so what they add is in
        // place when the opening steps run.
        for (const Extension& extension : m_extensions.value(name.toUpper()))
            extension(*form);
        return form;
    }
    m_ctx.prompt.tell(QString("Het venster \"%1\" is niet beschikbaar.").arg(name));
    return nullptr;
}

bool FormRegistry::start(KivForm& form, const QString& name, FormArguments arguments)
{
    // Name and arguments must be set before `opening`, whose steps use them. A form that closes
    // itself during those steps counts as refused, even if `opening` returns true.
    form.m_name = name.toUpper();
    form.m_parameters = std::move(arguments);
    if (!form.opening() || form.isClosed())
        return false;
    form.appear();
    return true;
}

void FormRegistry::enlist(KivForm& form)
{
    m_open.push_back(&form);
    // The form enters at the bottom, because `formActivated` moves it to the top and must still
    // find the former active form there to deactivate it.
    m_stacking.insert(m_stacking.begin(), &form);
    formActivated(form);
    form.run([&form] {
        form.opened();
        form.focus().settle();
    });
}

KivForm* FormRegistry::open(const QString& name, FormArguments arguments)
{
    std::unique_ptr<KivForm> owned = create(name, arguments);
    if (!owned || !start(*owned, name, std::move(arguments)))
        return nullptr;
    KivForm& form = *owned;
    // Behind a modal form a window could not be worked, so there it becomes modal too.
    if (form.isModalForm() || (activeForm() && activeForm()->isModalForm())) {
        waitFor(form);
        // The modal form has already closed and `owned` destroys it on return, so there is nothing
        // to hand out.
        return nullptr;
    }
    // Owned before it is shown: if the form closes while it opens, it stays in memory for the
    // lines below and the timer deletes it later.
    m_owned.push_back(std::move(owned));
    if (form.formOptions().ownWindow) {
        form.setWindowFlag(Qt::Window);
        form.showMaximized();
    } else if (m_host) {
        m_host->addForm(form);
    } else {
        form.show();
    }
    enlist(form);
    return form.isClosed() ? nullptr : &form;
}

KivForm* FormRegistry::show(const QString& name, FormArguments arguments)
{
    KivForm* form = find(name);
    if (!form)
        return open(name, std::move(arguments));
    // A form that is already open comes forward as it is; the new arguments are not used.
    activate(*form);
    return form;
}

FormResult FormRegistry::run(const QString& name, FormArguments arguments)
{
    const std::unique_ptr<KivForm> form = create(name, arguments);
    return form ? run(*form, name, std::move(arguments)) : FormResult{};
}

FormResult FormRegistry::runAsStep(const QString& name, FormArguments arguments)
{
    // With false the form is not marked as opened by name.
    const std::unique_ptr<KivForm> form = create(name, arguments, false);
    return form ? run(*form, name, std::move(arguments)) : FormResult{};
}

FormResult FormRegistry::run(KivForm& form, const QString& name, FormArguments arguments)
{
    form.setModalForm(true);
    return start(form, name, std::move(arguments)) ? waitFor(form) : form.result();
}

FormResult FormRegistry::waitFor(KivForm& form)
{
    // `open` also brings forms here that did not ask to be modal.
    form.setModalForm(true);
    const FormOptions& options = form.formOptions();
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, options.closeBox);
    // Only a dialog that is meant to grow may fill the screen.
    flags.setFlag(Qt::WindowMaximizeButtonHint, options.sizeable);
    // A form that asked to stay above the others (a chooser at the weighbridge) keeps that as a dialog.
    flags.setFlag(Qt::WindowStaysOnTopHint, form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QSize size = form.size();
    // Asked before `enlist`, after which this form would itself be the top window.
    QWidget* const below = topWindow();
    form.setParent(below, flags);
    const QRect screen = form.screen()->availableGeometry();
    // The size is cut to the screen, the centre put over the window below, and a left or top edge
    // outside the screen moved back in. On a screen that starts at 0, a dialog 800 wide centred on
    // x = 300 would start near -100 and goes to 0.
    QRect place({}, size.boundedTo(screen.size()));
    place.moveCenter(below && below->isVisible() ? below->geometry().center() : screen.center());
    place.moveTopLeft({std::max(place.left(), screen.left()), std::max(place.top(), screen.top())});
    form.setGeometry(place);
    if (!options.sizeable)
        holdSize(form);
    form.setWindowModality(Qt::ApplicationModal);
    form.show();

    enlist(form);
    // `opened` may already have closed the form, and then there is nothing to wait for.
    if (!form.isClosed())
        runModal(form);
    form.release();
    // Its owner may keep it longer than the window below it lives.
    form.setParent(nullptr);
    return form.result();
}

KivForm* FormRegistry::find(const QString& name) const
{
    const auto found = std::ranges::find(m_open, name.toUpper(), &KivForm::name);
    return found == m_open.end() ? nullptr : *found;
}

KivForm* FormRegistry::activeForm() const
{
    return m_stacking.empty() ? nullptr : m_stacking.back();
}

QWidget* FormRegistry::topWindow() const
{
    KivForm* active = activeForm();
    return active ? active->window() : m_host;
}

void FormRegistry::activate(KivForm& form)
{
    if (m_host && !form.isWindow())
        m_host->raiseForm(form);
    formActivated(form);
}

void FormRegistry::formActivated(KivForm& form)
{
    KivForm* const former = activeForm();
    const auto place = std::ranges::find(m_stacking, &form);
    // The first form opened is last in the list at once, yet still has to become active.
    const bool isFirst = former == &form && !form.m_wasActive;
    // The order of the tests matters: once the form is known to be in the list, the list is not
    // empty and `former` is not null. A modeless form cannot pass a modal one.
    if (place == m_stacking.end() || (former == &form && !isFirst) || (former->isModalForm() && !form.isModalForm()))
        return;
    // Moves the form to the end and keeps the order of the others: A, B, C becomes B, C, A when A
    // is activated.
    std::rotate(place, place + 1, m_stacking.end());
    if (former != &form)
        runOperation(m_ctx, former->name(), [former] { former->deactivated(); });
    runOperation(m_ctx, form.name(), [&form] { form.becomeActive(); });
    refreshToolbar();
}

void FormRegistry::operationEnded(KivForm& form)
{
    if (m_ctx.db.activity().commits == m_commitsSeen)
        return;
    // Walks over a copy, since `recordsChanged` may open or close forms and so change `m_open`.
    for (KivForm* other : std::vector(m_open)) {
        if (other != &form && !other->isClosed())
            runOperation(m_ctx, other->name(), [other] { other->recordsChanged(); });
    }
    // Read again after the round, so that commits made by the forms during it do not set off
    // another.
    m_commitsSeen = m_ctx.db.activity().commits;
}

void FormRegistry::formClosed(KivForm& form)
{
    const bool wasActive = activeForm() == &form;
    // A form that is no longer listed has been dealt with before; the steps below run once for
    // each form.
    if (std::erase(m_open, &form) == 0)
        return;
    std::erase(m_stacking, &form);
    // A form that was put out of sight, as the message window is most of the day, stays there: the nearest one in
    // sight comes back instead.
    const auto inSight = std::ranges::find_if(m_stacking.rbegin(), m_stacking.rend(), [](const KivForm* open) {
        // Inside the host it is the sub-window around the form that gets hidden, so that one is
        // asked.
        const QWidget* frame = open->isWindow() ? open : open->parentWidget();
        return frame && !frame->isHidden();
    });
    KivForm* next = inSight == m_stacking.rend() ? nullptr : *inSight;
    // The closing form may have named the one to go back to.
    if (KivForm* named = find(std::exchange(m_ctx.appl.nextform, {})); named && !(next && next->isModalForm()))
        next = named;
    {
        // While the window goes, Qt activates a neighbour of its own choice.
        const std::vector<KivForm*> stacking = std::exchange(m_stacking, {});
        if (m_host && !form.isWindow())
            m_host->removeForm(form);
        else
            form.hide();
        // While the list was empty, `formActivated` turned away whatever Qt activated, so the
        // order comes back unchanged.
        m_stacking = stacking;
    }
    if (next && m_host && !next->isWindow() && !next->parentWidget()->isMinimized())
        m_host->raiseForm(*next);
    // Called directly, because `formActivated` does nothing for a form that already stands last
    // and has been active before.
    if (next && wasActive)
        runOperation(m_ctx, next->name(), [next] { next->becomeActive(); });
    refreshToolbar();
    // Deletion waits for the event loop, as the closing form's own code may have led here.
    m_cleaner->start(0);
}

bool FormRegistry::closeAll()
{
    while (!m_open.empty()) {
        // Searched anew each time, newest first, because closing a form changes `m_open`. With A,
        // B and S open, where S closes with the session, the order is B, A, S.
        const auto other = std::find_if(m_open.rbegin(), m_open.rend(),
                                        [](const KivForm* open) { return !open->formOptions().closesWithSession; });
        KivForm& form = other != m_open.rend() ? **other : *m_open.back();
        if (form.closable())
            form.run([&form] { form.nvExit(); });
        else if (form.formOptions().closesWithSession)
            form.release();
        // A form that stayed open ends the round: it comes forward, and the forms not yet reached
        // remain open.
        if (!form.isClosed()) {
            activate(form);
            return false;
        }
    }
    return true;
}

void FormRegistry::deleteClosedForms()
{
    // The code of a closed form may still be running, or be waiting for a modal window.
    if (operationIsRunning() || topModal())
        return m_cleaner->start(200);
    // The forms are destroyed when this local list goes, after `m_owned` has been tidied, so their
    // destructors do not run in the middle of the loop.
    std::vector<std::unique_ptr<KivForm>> closed;
    for (std::unique_ptr<KivForm>& form : m_owned) {
        if (form->isClosed())
            closed.push_back(std::move(form));
    }
    // Moving a form out left a null pointer in its place.
    std::erase(m_owned, nullptr);
}

void FormRegistry::refreshToolbar() const
{
    if (m_host)
        m_host->refreshToolbar();
}

} // namespace orbelin
