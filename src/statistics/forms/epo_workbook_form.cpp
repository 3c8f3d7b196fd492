#include "statistics/forms/epo_workbook_form.h"

#include "core/appl.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/files/file_error.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "statistics/epo_workbook.h"
#include "statistics/forms/stoppable_list.h"
#include "ui/builder.h"
#include "ui/controls.h"

#include <QDir>
#include <QScopeGuard>

namespace orbelin {

KivEpoExcel::KivEpoExcel(Context& ctx)
    : KivForm(ctx, {.caption = "EPO statistiek in excel"}), sel_jaar(ctx.clock.today().year())
{
    setContent(Column{
        Fields{{"Jaar", text(sel_jaar).mask("9999").named("sel_jaar")}},
        options(sel_type_lijst, {"Totalen", "EPO"}).named("sel_type_lijst"),
        okCancel([this] { run(); }),
    });
}

bool KivEpoExcel::run()
{
    if (sel_jaar < 1000) {
        ctx.prompt.tell("Geef het jaar in vier cijfers in.");
        return false;
    }
    const std::optional<std::vector<EpoGroup>> groups =
        buildStoppableList(ctx, [this](Progress* progress) { return epoGroups(ctx, sel_jaar, progress); });
    if (!groups)
        return false; // no workbook of half the lines
    // The workbook is begun once the lines are read.
    ctx.prompt.notice("Opstarten excel");
    const auto quiet = qScopeGuard([this] { ctx.prompt.notice({}); });
    const Workbook book =
        sel_type_lijst == 2 ? epoFiguresWorkbook(*groups, sel_jaar) : epoTotalsWorkbook(*groups, sel_jaar);
    const QString path = QDir(ctx.appl.tempdir).filePath(UniqueFileName("epo_" + QString::number(sel_jaar)) + ".xls");
    try {
        // Whole or not at all: a full disk must not hand the spreadsheet program half a workbook.
        writeFile(path, book.bytes());
    } catch (const FileError& error) {
        ctx.prompt.notice({});
        ctx.prompt.warn(error.message());
        return false;
    }
    return FileOpen(ctx, path);
}

} // namespace orbelin
