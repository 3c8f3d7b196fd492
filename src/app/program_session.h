#pragma once

#include "app/main_window.h"
#include "app/program.h"
#include "platform/db/database.h"
#include "ui/form_registry.h"

#include <QEventLoop>

namespace orbelin {

/// What a start-up pass opens, and closes again when it ends with another pass: the dossier's database and the
/// windows on it.
struct Program::Session {
    std::unique_ptr<db::Database> database;
    std::unique_ptr<Context> ctx;
    std::unique_ptr<FormRegistry> forms;
    std::unique_ptr<MainWindow> window;
    std::optional<FileLock> dossierUse;
    QEventLoop loop;
};

} // namespace orbelin
