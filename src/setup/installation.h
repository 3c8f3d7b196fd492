#pragma once

#include "core/dossier.h"
#include "platform/values/clock.h"
#include "setup/credentials.h"

#include <functional>

namespace orbelin {

struct NewDossier {
    QString name; ///< "firma" and "FIRMA.DOS" name the same dossier
    QString firmName = {};
    QString postgres = {}; ///< a libpq connection string without password; empty for an embedded database
    std::optional<FirstUser> user = {};
    /// Adds rows and settings to those of the model dossier. It runs outside a transaction.
    std::function<void(Context&)> fill = {};
};

/// A program folder: `kiv.ini`, the `Meta` folder with the version of the definitions, and the dossiers.
/// Its members throw SetupError, FileError or db::Error.
class Installation {
public:
    explicit Installation(const QString& programFolder, Clock clock = {});

    const QString& folder() const { return m_folder; }

    /// Makes what the folder lacks, the model dossier `BASE.DOS` included. What it has stays as it is.
    void create() const;
    void requireCreated() const;

    /// A dossier that exists.
    Dossier dossier(const QString& name) const;
    /// Makes a model dossier. Its folder appears only when it is complete.
    Dossier createDossier(const NewDossier& request) const;

private:
    QString dossierFolder(const QString& name) const;
    void build(const Dossier& dossier, const NewDossier& request) const;

    QString m_folder;
    Clock m_clock;
};

} // namespace orbelin
