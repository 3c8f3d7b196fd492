#pragma once

#include "platform/db/row_set.h"
#include "ui/combo_box.h"
#include "ui/form.h"

namespace orbelin {

struct MultiSelectOptions {
    QString caption;
    QString omsCaption;
    /// Descriptions with their codes, such as `Choices::of(omsField, tableCode)`.
    Choices rows;
    /// The answer is 'A','B' instead of AB.
    bool quoted = false;
};

/// Lets the user tick several rows. It is opened with the codes chosen so far, and answers with those now ticked.
/// One of the named forms that the program offers; no window in the program opens it now.
class KivMultiSelect : public KivForm {
public:
    KivMultiSelect(Context& ctx, MultiSelectOptions options);

protected:
    bool initvar() override;

private:
    void ok();

    MultiSelectOptions m_choices;
    db::WorkTable m_table{"curTable"};
    const db::AnyField& m_oms = m_table.add("cur_oms", ValueType::Text, 40);
    const db::AnyField& m_code = m_table.add("cur_code", ValueType::Text, 6);
    const db::AnyField& m_select = m_table.add("cur_select", ValueType::Logical, 1);
    db::RowSet m_rows{m_table.table()};
};

} // namespace orbelin
