#include "parties/forms/party_controls.h"

#include "core/code_lists.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/file_drop.h"
#include "parties/party_files.h"
#include "schema/users.h"
#include "ui/grid/grid_view.h"

namespace orbelin {

void dropOnPartyLog(KivDataForm& form, const PartyLog& log, const QString& owner, const QStringList& files,
                    const QByteArray& mail)
{
    Context& ctx = form.context();
    if (form.status() != FormStatus::Browse) {
        ctx.prompt.tell(dropWhileEditing);
        return;
    }
    if (owner.trimmed().isEmpty())
        return;
    if (!mail.isEmpty())
        storeDroppedMail(ctx, log, owner, mail);
    else
        storeDroppedFiles(ctx, log, owner, files);
    form.editor().nvReRead();
}

QString languageName(Context& ctx, const QString& code)
{
    const QString name = lists::talen(ctx).captionOf(code.trimmed());
    return name.isEmpty() ? code.trimmed() : name;
}

LogTab makeLogTab(KivDataForm& form, const PartyLog& log, std::function<QString()> owner, Item extra)
{
    Context& ctx = form.context();
    auto& lines = form.make<KivDataDetail>(
        logLines(log, [owner] { return db::Key{owner()}; }),
        GridColumns{
            GridColumn("Type",
                       [&log](const db::Row& line) { return Value(lists::tLogTypes().captionOf(line[log.type])); })
                .width(14),
            GridColumn("Datum", log.datum),
            GridColumn("Uur", log.uur),
            GridColumn("Gebruiker", log.user),
            GridColumn("Omschrijving", log.oms).width(50),
        });
    lines.engine().hooks = logLineHooks(ctx, log, owner);
    // The typed lines stay with the party when it is deleted, as do the dropped ones.
    lines.keepOnDelete();
    const auto open = [&form, &log, owner, &lines] {
        const db::Row& line = lines.line();
        if (!lines.engine().isEmpty())
            openLogFile(form.context(), log, owner(), line[log.bestand]);
    };
    lines.grid().onChoose(open);
    acceptDroppedItems(form, *lines.grid().view().viewport(), [&form, &log, owner, &lines](const DroppedItems& items) {
        dropOnPartyLog(form, log, owner(), items.files, items.mail);
        // The tab is in front: reading the party again would keep the lines it shows.
        lines.engine().requery(true);
    });

    Page& page = form.page(
        "Logging",
        Column{lines,
               Row{Fields{{"Type", form.combo(log.type, choicesOf(lists::tLogTypes())).width(16)},
                          {"Datum", form.date(log.datum), "Uur", form.time(log.uur).seconden()},
                          {"Gebruiker", form.combo(log.user, Choices::of(users::us_naam2, users::us_naam)).width(30)}},
                   Fields{{"Omschrijving", form.memo(log.oms).lines(4)}},
                   Column{form.button("", open).icon("document-open").toolTip("Open het gekoppelde bestand").always(),
                          extra, Stretch()}}});
    return {page, lines};
}

} // namespace orbelin
