#pragma once

#include "platform/db/row.h"
#include "ui/form_registry.h"

namespace orbelin {

/// What a look-up or search form is opened with: `forms().run("serklt", LookupRequest{.start = "JAN"}.arguments())`.
/// Plain arguments do as well: the start text, the group, and as the fourth the change-group flag.
struct LookupRequest {
    /// What was typed so far.
    QString start = {};
    QString groep = {};
    /// The user chooses the group first, and the remembered column is not used.
    bool changeGroup = false;
    /// The caller's own restriction; it makes the form ignore the group.
    db::Expr fixedFilter = {};
    /// From a filter form; it replaces the fixed filter.
    db::Expr userFilter = {};
    /// The rows for which it holds come before the others, such as a customer's own among all.
    db::Expr first = {};

    FormArguments arguments() const { return FormArguments::with(*this, {start, groep, false, changeGroup}); }
    static LookupRequest of(const FormArguments& arguments);
};

/// What comes back beside the key, when a row was chosen: `result.get<LookupChoice>()`.
struct LookupChoice {
    db::Row row;
    /// The group of that row, or else the group in force.
    QString Groep;
};

/// The criteria in the result of a filter form: no condition when none was typed, nothing when it was cancelled.
std::optional<db::Expr> filterOf(const FormResult& result);

} // namespace orbelin
