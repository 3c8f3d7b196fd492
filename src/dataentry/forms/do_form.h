#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

struct DoFormOptions {
    /// For a form that holds two kinds of document: "F" or "K".
    QString kind = {};
    bool print = false;
    bool modal = false;
    /// Close the form after the print.
    bool close = false;
    bool edit = false;
};

/// Opens a form, on a record when a code is given. A form that is open already comes to the front and moves to that
/// record; with a kind it starts anew, unless the user is in the middle of an edit.
void DoForm(Context& ctx, const QString& name, const QString& code = {}, const DoFormOptions& options = {});

} // namespace orbelin
