#pragma once

#include "core/code_list.h"

#include <QHash>

#include <memory>
#include <vector>

namespace orbelin {

struct KivApplicatie;
struct KivSysvar;
namespace db {
class Database;
}

/// What an alternative start holds: the application and settings objects, its own code tables by name and the
/// databases that were opened with them.
struct StartObjects {
    std::unique_ptr<KivApplicatie> appl;
    std::unique_ptr<KivSysvar> sysvar;
    QHash<QString, CodeList> tables;
    std::vector<std::unique_ptr<db::Database>> databases;

    StartObjects();
    ~StartObjects();
    StartObjects(StartObjects&&) noexcept;
    StartObjects& operator=(StartObjects&&) noexcept;
};

/// An alternative start: the code tables `talen`, `bezoeksoort`, `fak`, `vznfak`, `vznpr`, `betaling`, `fakprj`,
/// `burg`, `geslacht`, `soort` and `uursrt`, with their captions padded to one width and the codes of `fak`, `vznpr`
/// and `soort` (but V) to two characters, and the application and settings objects where they are not there yet.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void appl_startUp(StartObjects& objects);

/// Releases the application object when it was shut down (`appl.isoktorelease`); then, in the delivered program or
/// when no application object is left, everything else: the tables, the settings object and the databases.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void appl_cleanUp(StartObjects& objects, bool deliveredBuild);

} // namespace orbelin
