#pragma once

#include <functional>
#include <memory>
#include <vector>

class QString;

namespace orbelin {

namespace db {
class Database;
}
class CentralStock;
class Clock;
class FormRegistry;
class IdentityCardReader;
class KivBerichten;
class Prompt;
class WorkAreas;
namespace expr {
class Functions;
}
namespace report {
struct Data;
}
struct GlobalSettings;
struct KivApplicatie;
struct KivSysvar;
struct PrinterScanAnswer;

/// One logged-in user's world, which every rule takes as its first argument. Include the header of the
/// member that you use.
class Context {
public:
    Context(db::Database& database, KivApplicatie& application, KivSysvar& settings, GlobalSettings& globalSettings,
            Clock& time, Prompt& user);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    db::Database& db;    ///< platform/db/database.h
    KivApplicatie& appl; ///< core/appl.h
    KivSysvar& sysvar;   ///< core/sysvar.h
    GlobalSettings& ms;  ///< core/global_settings.h
    Clock& clock;        ///< platform/values/clock.h
    Prompt& prompt;      ///< core/prompt.h
    /// Null in a session without windows; see formsOf() in ui/form_registry.h.
    FormRegistry* forms = nullptr;
    /// What the subsystems add to the functions of expressions; see addLibraryFunctions() in
    /// core/expression_library.h.
    std::vector<void (*)(expr::Functions&, Context&)> functionSets;
    /// The stock that this dossier shares with others, kept in one of them; null when it keeps its own. See
    /// stock/central_stock.h.
    std::shared_ptr<CentralStock> centralStock;
    /// The internal messages of this program, while the message server runs; null otherwise. See
    /// messaging/message_store.h.
    std::shared_ptr<KivBerichten> berichten;
    /// What the subsystems above the prints show their own document layouts with in the layout editor; see
    /// addLayoutSamples() in printing/layout_sample.h.
    std::vector<bool (*)(Context&, const QString& layout, report::Data& sample)> layoutSamples;
    /// Shows the printer scan that makes the user's printer list; null where the program has none. See loadPrinters()
    /// in core/printer_list.h and printing/forms/printer_scan.h.
    PrinterScanAnswer (*printerScan)(Context& ctx) = nullptr;
    /// The PC's identity-card reader; null where the program has none. See dataentry/identity_card.h.
    std::shared_ptr<IdentityCardReader> cardReader;
    /// The firm's own code at the stock hook `SamUpdVrr` (stock/movement.h), with the article key; none by default.
    std::function<void(Context&, const QString& articleKey)> samUpdVrr;
    /// The firm's own code when a failure abandons the running work (`runOperation`, ui/operation.h), after the user
    /// was told; none by default.
    std::function<void(Context&)> cancel;

private:
    friend WorkAreas& workAreas(Context& ctx); ///< core/work_areas.h

    std::shared_ptr<WorkAreas> m_workAreas;
};

} // namespace orbelin
