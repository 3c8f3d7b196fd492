#include "parties/forms/party_controls.h"

#include "core/code_lists.h"
#include "core/prompt.h"
#include "dataentry/forms/data_detail.h"
#include "parties/party_files.h"
#include "schema/users.h"
#include "ui/grid/grid_view.h"

#include <QDragEnterEvent>
#include <QMimeData>

namespace orbelin {

namespace {

/// Takes files and mails dragged onto the log's list; while the party is being edited it refuses them.
class LogDrop : public QObject {
public:
    LogDrop(KivDataForm& form, const PartyLog& log, std::function<QString()> owner, QWidget& target)
        : QObject(&target), m_form(form), m_log(log), m_owner(std::move(owner))
    {
        target.setAcceptDrops(true);
        target.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (m_form.status() == FormStatus::Browse && carriesSomething(*drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData& data = *drop->mimeData();
        QStringList files;
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        }
        const QByteArray mail = data.data("message/rfc822");
        drop->acceptProposedAction();
        m_form.run([&] { store(files, mail); });
        return true;
    }

private:
    static bool carriesSomething(const QMimeData& data) { return data.hasUrls() || data.hasFormat("message/rfc822"); }

    void store(const QStringList& files, const QByteArray& mail)
    {
        dropOnPartyLog(m_form, m_log, m_owner(), files, mail);
    }

    KivDataForm& m_form;
    const PartyLog& m_log;
    std::function<QString()> m_owner;
};

} // namespace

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
    new LogDrop(form, log, owner, *lines.grid().view().viewport());

    Page& page = form.page(
        "Logging",
        Column{lines,
               Row{Fields{{"Type", form.combo(log.type, choicesOf(lists::tLogTypes())).width(16)},
                          {"Datum", form.date(log.datum), "Uur", form.time(log.uur)},
                          {"Gebruiker", form.combo(log.user, Choices::of(users::us_naam2, users::us_naam)).width(30)}},
                   Fields{{"Omschrijving", form.memo(log.oms).lines(4)}},
                   Column{form.button("", open).icon("document-open").toolTip("Open het gekoppelde bestand").always(),
                          extra, Stretch()}}});
    return {page, lines};
}

} // namespace orbelin
