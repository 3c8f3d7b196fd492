#pragma once

#include "platform/report/rows.h"

namespace orbelin::db {
class Database;
}

namespace orbelin {

/// Which articles get a shelf label. Article codes compare by the value of their leading digits; a code that starts
/// with a letter counts as 0.
struct ArticleLabelSelection {
    QString PV_VANGROEP; ///< first group; empty takes every group and ignores the article codes
    QString PV_TOTGROEP; ///< last group; empty takes the first group alone
    QString PV_VANART;   ///< first article code; alone it takes the codes above it, the code itself not
    QString PV_TOTART;   ///< last article code, four characters
    bool STOCK = false;  ///< stock articles only
};

/// One row per article to label: every field of the article and of its group, by group and article code. Groups
/// marked not to be printed, and articles without a group, get no label. Streams, so the database must outlive the
/// rows.
report::Rows articleLabelRows(db::Database& database, const ArticleLabelSelection& selection);

} // namespace orbelin
