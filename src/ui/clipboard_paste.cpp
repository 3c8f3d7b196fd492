#include "ui/clipboard_paste.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "ui/form_names.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin {

KivClipboardPaste::KivClipboardPaste(Context& ctx)
    : KivForm(ctx, {.caption = "Clipboard", .modal = true, .size = QSize(480, 0)})
{
    m_data = &make<KivBrowseList>(m_rows, GridColumns{{"Selectie", m_naam}});
    m_data->named("data").height(10).onChoose([this] { ok(); });
    setContent(Column{*m_data, okCancel([this] { ok(); })});
}

bool KivClipboardPaste::initvar()
{
    const QString type = parameters().text(1);
    const KivCollection& clipboard = ctx.appl.clipboard;
    for (int number = 1; number <= clipboard.count(); ++number) {
        if (clipboard.item(number).type != type)
            continue;
        db::Row& row = m_rows.append();
        row.setValue(m_naam, clipboard.item(number).naam.left(nameWidth)).setValue(m_index, Decimal(number));
    }
    if (m_rows.isEmpty()) {
        ctx.prompt.tell("Geen overeenkomstige items gevonden in het clipboard");
        return false;
    }
    return true;
}

void KivClipboardPaste::ok()
{
    const db::Row* current = m_data->current();
    if (current)
        accept(current->value(m_index));
}

int pickClipboardEntry(Context& ctx, const QString& type)
{
    const FormResult result = formsOf(ctx).run(formNames::kivclipboardpaste, {type});
    return result.accepted && result.value.type() == ValueType::Number ? static_cast<int>(result.value.number().toInt())
                                                                       : 0;
}

} // namespace orbelin
