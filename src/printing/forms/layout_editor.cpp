/*
 * Lets the user open or create report layouts from a dialog with a page for system layouts, one
 * for user layouts and one for a new name. The buttons and double clicks all lead to action(),
 * which checks the right to design, then picks its branch by the page in front. Each branch ends
 * in edit(), which opens the modal editor on one shelf of the library. Errors come back to
 * action() as exceptions and are told to the user, after which both lists are read again.
 */
#include "printing/forms/layout_editor.h"

#include "core/appl.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "platform/files/paths.h"
#include "platform/report/forms/designer.h"
#include "platform/report/library.h"
#include "printing/form_names.h"
#include "printing/layout_sample.h"
#include "ui/controls.h"
#include "ui/list_box.h"
#include "ui/modal.h"

namespace orbelin {
namespace {

using report::Library;

/// "Editeren / Aanmaken rapporten": the system's layouts, the user's own, and new ones, opened in the editor.
class KivEditRap : public KivForm {
public:
    explicit KivEditRap(Context& ctx)
        : KivForm(ctx, {.caption = "Editeren / Aanmaken rapporten", .permissions = true, .size = {520, 380}})
    {
        auto& system = make<KivList>(selrapsys, Choices([this](Context&) { return names(Library::Shelf::System); }))
                           .named("sysrap")
                           .size(40, 14)
                           .onDoubleClick([this] {
                               action();
                               return true;
                           });
        auto& user = make<KivList>(selrapuser, Choices([this](Context&) { return names(Library::Shelf::User); }))
                         .named("userrap")
                         .size(40, 14)
                         .onDoubleClick([this] {
                             action();
                             return true;
                         });
        auto& systemPage =
            page("&Wijzig systeem rapport", Column{system, Row{Stretch(), button("&Openen", [this] { action(); })}});
        auto& userPage =
            page("W&ijzig user rapport", Column{user, Row{Stretch(), button("O&penen", [this] { action(); })}});
        auto& newPage =
            page("&Nieuw rapport",
                 Column{Fields{{"Bestandsnaam", text(selrapnew).width(12).maxLength(8)}},
                        // New layouts are made only where a key user has switched this button on.
                        Row{button("&Aanmaken", [this] { action(); }).named("aanmaken").userEnabled(false), Stretch()},
                        Stretch()});
        // The pages are kept by address because action() compares the active page with these
        // pointers; a page that is neither of the two counts as the new-layout page.
        m_pages = &pages({systemPage, userPage, newPage}).named("data");
        m_systemPage = &systemPage;
        m_userPage = &userPage;
        setContent(Column{*m_pages, Row{Stretch(), okButton([this] { release(); })}});
    }

    QString selrapsys;
    QString selrapuser;
    QString selrapnew;

    void action()
    {
        // What is saved here is what every user's prints read.
        if (!requireReportDesign(ctx))
            return;
        const Library library(ctx.appl.progdir);
        const Page* active = m_pages->activePage();
        try {
            if (active == m_systemPage)
                editSystem(library);
            else if (active == m_userPage)
                edit(library, selrapuser, Library::Shelf::User);
            else
                createNew(library);
        } catch (const std::exception& error) {
            // A failure in copying or editing ends as a message here, so the dialog stays usable
            // and the lists below are still refreshed.
            ctx.prompt.tell(QString::fromUtf8(error.what()));
        }
        requery();
    }

private:
    std::vector<Choice> names(Library::Shelf shelf) const
    {
        std::vector<Choice> rows;
        for (const QString& name : Library(ctx.appl.progdir).names(shelf))
            rows.push_back({name, name});
        return rows;
    }

    void requery()
    {
        // The lists are found by the names given in the constructor. A control renamed there but
        // not here would be skipped without a message and keep its old rows.
        for (const char* list : {"sysrap", "userrap"})
            if (auto* box = dynamic_cast<KivList*>(findControl(list)))
                box->requerylist();
        refreshform();
    }

    void edit(const Library& library, const QString& name, Library::Shelf shelf)
    {
        // Nothing chosen in the list means nothing to open; this is no error and gives no message.
        if (name.trimmed().isEmpty())
            return;
        report::editLayout(library, name.trimmed(), shelf, this, printing::layoutSample(ctx, name),
                           [](QWidget& window) { runModal(window); });
    }

    void editSystem(const Library& library)
    {
        const QString name = selrapsys.trimmed();
        if (name.isEmpty())
            return;
        // No opens the system layout itself. Yes leads to the user copy: an existing one is opened
        // as it is unless its replacement is confirmed, otherwise the system layout is copied over
        // first.
        if (!ctx.prompt.ask("Wenst u het rapport eers als user-rapport in te stellen (aanbevolen) ?")) {
            edit(library, name, Library::Shelf::System);
            return;
        }
        // A user's copy holds work of its own: it is replaced only when the user says so.
        if (library.has(name, Library::Shelf::User) &&
            !ctx.prompt.ask(
                QString("Er bestaat al een user-rapport %1. Wenst u het te vervangen door het systeem rapport ?")
                    .arg(name))) {
            edit(library, name, Library::Shelf::User);
            return;
        }
        library.copyToUser(name);
        // The copy is listed before the editor opens, since the refresh in action() comes only
        // when the editor has closed.
        requery();
        edit(library, name, Library::Shelf::User);
    }

    void createNew(const Library& library)
    {
        const QString name = selrapnew.trimmed();
        if (name.isEmpty()) {
            ctx.prompt.tell("Vul eerst een bestandsnaam in !");
            return;
        }
        // This test stands before the library is asked, so that a name with a folder in it is
        // never looked up or opened.
        if (!isBareFileName(name)) {
            ctx.prompt.tell("Geef enkel een bestandsnaam, zonder map : " + name);
            return;
        }
        // A name taken on either shelf is refused: on the user shelf it would open existing work,
        // and on the system shelf the new layout would take the place of the system's in later
        // prints.
        if (library.has(name, Library::Shelf::User) || library.has(name, Library::Shelf::System)) {
            ctx.prompt.tell("Er bestaat al een rapport " + name + ".");
            return;
        }
        edit(library, name, Library::Shelf::User);
    }

    PageFrame* m_pages = nullptr;
    Page* m_systemPage = nullptr;
    Page* m_userPage = nullptr;
};

} // namespace

void registerLayoutEditor(FormRegistry& forms)
{
    forms.add<KivEditRap>(formNames::kiveditrap);
}

} // namespace orbelin
