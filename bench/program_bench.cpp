#include "large_firm.h"
#include "reading_clerk.h"

#include "app/day_values.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/program_forms.h"
#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/db/maintenance.h"
#include "ui/form_registry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// What the program does on the large firm between the dossier's choice and its main window, password hashing aside:
/// open the database, check its structure, read the settings and the day values, build the window with its menu.
void openSession(benchmark::State& state)
{
    const Dossier& dossier = largeFirmDossier();
    for (auto _ : state) {
        ReadingClerk prompt;
        KivApplicatie appl;
        appl.progdir = dossier.folder();
        appl.user = "DEM";
        KivSysvar sysvar;
        GlobalSettings ms;
        Clock clock(QDateTime(largeFirmDay, QTime(10, 30)));
        const std::unique_ptr<db::Database> database = dossier.open();
        Context ctx(*database, appl, sysvar, ms, clock, prompt);
        FormRegistry forms(ctx);
        registerProgramForms(forms);
        benchmark::DoNotOptimize(db::Maintenance(ctx.db).outdatedTables());
        sysvar.load(ctx);
        LeesSysteem(ctx);
        benchmark::DoNotOptimize(LeesTabs(ctx));
        MainWindow window(ctx, forms);
        window.showManagementToolbar();
        window.showMainMenu();
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(openSession)->Name("program/open_session")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
