#pragma once

#include "dataentry/forms/data_form.h"
#include "projects/projects.h"

namespace orbelin {

class KivDataDetail;

/// "Projecten": a project with its note and its modules. Modules are stored as they are made, changed or deleted,
/// apart from the project's own save.
class Projecten : public KivDataForm {
public:
    explicit Projecten(Context& ctx);

private:
    Page& generalPage();
    Page& modulesPage();
    void newModule();
    void changeModule();
    void addFixedServices();

    ProjectRules m_rules;
    KivDataDetail* m_modules = nullptr;
};

/// "Project module": edits the module it is given, and hands it back after OK.
class ProjectModule : public KivForm {
public:
    explicit ProjectModule(Context& ctx);

protected:
    bool initvar() override;

private:
    db::Row m_module;
};

} // namespace orbelin
