#include "core/forms/update_meta.h"

#include "core/appl.h"
#include "core/definitions.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/files/file_error.h"
#include "ui/controls.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

namespace orbelin {

namespace {

class KivUpdateMeta : public KivForm {
public:
    explicit KivUpdateMeta(Context& ctx)
        : KivForm(ctx, {.caption = "Update database", .modal = true, .permissions = false, .closeBox = false})
    {
        m_bar->setMinimumWidth(360);
        m_bar->setValue(0);
        setContent(Column{m_bar, m_table});
    }

private:
    bool initvar() override
    {
        m_version = parameters().text(1);
        return true;
    }

    void opened() override
    {
        QTimer::singleShot(0, this, [this] {
            if (!run([this] { update(); }))
                release();
        });
    }

    void update()
    {
        definitions::updateStructure(ctx.db, ctx.appl.progdir, m_version,
                                     [this](const definitions::TableProgress& step) {
                                         m_bar->setMaximum(step.count);
                                         m_bar->setValue(step.position);
                                         m_table.setCaption(step.table.name());
                                         QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                     });
        // The tables and the version in the database are stored: the copy in the folder is for others to read, and
        // the dossier works without it.
        try {
            definitions::noteVersion(ctx.appl.progdir, m_version);
        } catch (const FileError& error) {
            ctx.prompt.tell(error.message());
        }
        accept(true);
    }

    QString m_version;
    QProgressBar* m_bar = new QProgressBar;
    Label& m_table = label("").named("lblTabel");
};

} // namespace

void registerUpdateMeta(FormRegistry& forms)
{
    forms.add<KivUpdateMeta>(formNames::kivupdatemeta);
}

} // namespace orbelin
