#pragma once

#include "dataentry/forms/data_form.h"
#include "projects/projects.h"

namespace orbelin {

class KivDataDetail;
struct DroppedItems;

/// "Projecten": a project with its note, its modules and its follow-up log. Modules are stored as they are made,
/// changed or deleted, apart from the project's own save; lines typed in the log are stored with the project, while
/// files and mails dropped on it are stored at once.
class Projecten : public KivDataForm {
public:
    explicit Projecten(Context& ctx);

    /// Stores the files or the mail dropped on the follow-up log and shows the new lines; refused while editing.
    void dropOnLog(const DroppedItems& items);
    /// The project's document folder, as the last project shown has it.
    QString document_path;

protected:
    void record_selected() override;

private:
    Page& generalPage();
    Page& modulesPage();
    Page& followUpPage();
    void openLogDocument();
    void newModule();
    void changeModule();
    void addFixedServices();

    ProjectRules m_rules;
    KivDataDetail* m_modules = nullptr;
    KivDataDetail* m_log = nullptr;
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
