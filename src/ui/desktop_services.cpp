/*
 * Services around the desktop: choosing files, playing alert sounds, copying field names to the
 * clipboard and putting text on the main window's background. The file dialog takes its parent
 * from the form host and its default folder from the application settings. A sound goes from kind
 * to code to theme name, and the two steps can also be called separately.
 */
#include "ui/desktop_services.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/files/paths.h"
#include "platform/system/process.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/modal.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMdiArea>

namespace orbelin {

namespace {

// Turns "Tekst;*.txt|Alle bestanden;" into "Tekst (*.txt)" and "Alle bestanden (*)", the form Qt
// expects. Further semicolons separate patterns and become spaces. "*.*" is widened to "*" because
// it would leave out names without a dot.
QStringList nameFilters(const QString& filters)
{
    QStringList named;
    for (const QString& entry : filters.split('|', Qt::SkipEmptyParts)) {
        const QString patterns = entry.section(';', 1).replace(';', ' ').replace("*.*", "*").trimmed();
        named.append(entry.section(';', 0, 0).trimmed() + " (" + (patterns.isEmpty() ? "*" : patterns) + ')');
    }
    return named;
}

} // namespace

QString xGetFile(Context& ctx, const FileRequest& request)
{
    QFileDialog dialog(formsOf(ctx).topWindow());
    // Qt wants this option set before the other properties of the dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(request.folder.trimmed().isEmpty() ? ctx.appl.exedir : resolvePath(request.folder));
    if (!request.filters.isEmpty())
        dialog.setNameFilters(nameFilters(request.filters));
    // When saving, the file mode stays at Qt's default, which accepts a name that does not exist
    // yet; `several` then has no effect.
    if (request.save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    else
        dialog.setFileMode(request.several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);

    runModal(dialog);
    ctx.appl.restoredefault();
    return dialog.result() == QDialog::Accepted ? dialog.selectedFiles().join(request.separator) : QString();
}

int messageBeepCode(int kind)
{
    switch (kind) {
    case 1:
        return 0;
    case 2:
        return 16;
    case 4:
        return 48;
    case 5:
        return 64;
    default:
        return 32;
    }
}

QString messageSoundName(int code)
{
    switch (code) {
    case 16:
        return "dialog-error";
    case 32:
        return "dialog-question";
    case 48:
        return "dialog-warning";
    case 64:
        return "dialog-information";
    default:
        return "bell";
    }
}

// Kind 4 gives code 48 and so "dialog-warning"; kind 1 gives code 0, which falls to the default
// name "bell".
void xMessageBeep(int kind)
{
    const QString sound = messageSoundName(messageBeepCode(kind));
    if (!startProcess({.program = "canberra-gtk-play", .arguments = {"--id", sound, "--description", sound}}))
        QApplication::beep();
}

// The clipboard is overwritten even when the table has no fields and the text is empty.
QString ReturnFields(const Context& ctx, const QString& table)
{
    QString names;
    for (const db::AnyField* field : ctx.db.catalogue().table(table).fields())
        names += ',' + QString::fromLatin1(field->name);
    QGuiApplication::clipboard()->setText(names);
    return names;
}

void Screen_AddLabel(Context& ctx, const QString& caption, QPoint position, int width, Qt::Alignment alignment,
                     bool bold)
{
    // Without a main window there is nothing to write on, and the call does nothing.
    const FormHost* host = formsOf(ctx).host();
    if (!host)
        return;
    // The viewport becomes the parent and owns the label, so nobody else has to delete it.
    auto* label = new QLabel(caption, host->area()->viewport());
    label->setObjectName(UniqueFileName("Lbl"));
    label->setProperty("tag", "Screen");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    // The height is asked for after the font is set, so that it fits the bold text too.
    label->setGeometry(QRect(position, QSize(width, label->sizeHint().height())));
    // Lowering puts the label behind the windows in the area. It must be shown explicitly, because
    // a child added to a visible parent stays hidden.
    label->lower();
    label->show();
}

} // namespace orbelin
