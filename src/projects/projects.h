#pragma once

#include "core/context.h"
#include "dataentry/record_hooks.h"
#include "platform/db/row.h"

// Projects and the modules on which their hours are registered. A module is stored when it is made, changed or
// deleted, apart from the project's own save.

namespace orbelin {

/// Today's date and the status "Studie".
void newProjectValues(Context& ctx, db::Row& project);

/// The project's customer changed: its name follows, or goes when the customer is not found.
void projectCustomerChosen(Context& ctx, db::Row& project);

/// Leaving the description or the site fills the sales description while it is empty.
void fillSalesDescription(db::Row& project, const QString& text);

/// The number of the next module: above every module the project has or had hours on, in steps of 20.
QString nextModuleNumber(Context& ctx, const QString& project);

/// Stores a module with the next number and these values.
db::Row addModule(Context& ctx, const QString& project, db::Row values);

/// Stores the changes to a module.
void saveModule(Context& ctx, db::Row module);

/// Copies every fixed service into the project as a module; returns how many.
int addFixedServices(Context& ctx, const QString& project);

/// Why the project cannot be saved yet; empty when it can.
QString projectSaveRefusal(Context& ctx, const QString& project);

/// Removes the project's modules; their hours stay.
void removeModules(Context& ctx, const QString& project);

/// The rules of the project form, for its RecordEditor.
class ProjectRules : public RecordHooks {
public:
    ProjectRules(Context& ctx, db::Row& project) : m_ctx(ctx), m_project(project) {}

    void InitValues() override;
    bool beforesave() override;
    /// Undoing the creation of a project takes its modules along, so that a later project with the same number does
    /// not inherit them.
    void afterundo(bool creation) override;
    void nvUpdDel(bool nomessage) override;

private:
    QString number() const;

    Context& m_ctx;
    db::Row& m_project;
};

/// The projects of one status in the project search; all of them for an empty status.
db::Expr projectsWithStatus(const QString& status);

} // namespace orbelin
