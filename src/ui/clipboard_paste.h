#pragma once

#include "platform/db/row_set.h"
#include "ui/form.h"

namespace orbelin {

class KivBrowseList;

/// `kivclipboardpaste`: lists the clipboard's entries of the type that it is opened with, and answers with the number
/// of the one chosen. With no such entry it says so and does not open.
class KivClipboardPaste : public KivForm {
public:
    explicit KivClipboardPaste(Context& ctx);

    /// The width of the names in the list; a longer name shows its beginning.
    static constexpr int nameWidth = 50;

protected:
    bool initvar() override;

private:
    void ok();

    db::WorkTable m_table{"curClipboard"};
    const db::AnyField& m_naam = m_table.add("cur_naam", ValueType::Text, nameWidth);
    const db::AnyField& m_index = m_table.add("cur_index", ValueType::Number, 6);
    db::RowSet m_rows{m_table.table()};
    KivBrowseList* m_data = nullptr;
};

/// Opens the picker for that type; the entry's number, or 0 when none was chosen.
int pickClipboardEntry(Context& ctx, const QString& type);

} // namespace orbelin
