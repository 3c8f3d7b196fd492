#pragma once

#include "ui/form.h"

namespace orbelin {

/// "EPO statistiek in excel": the monthly totals or the monthly EPO figures of each article group, in a workbook
/// that the desktop's spreadsheet program opens. It stays open for another year.
class KivEpoExcel : public KivForm {
public:
    explicit KivEpoExcel(Context& ctx);

    int sel_jaar = 0;
    /// 1 "Totalen", 2 "EPO".
    int sel_type_lijst = 1;

    /// Makes the chosen workbook and hands it to the desktop; false after telling why not.
    bool run();
};

} // namespace orbelin
