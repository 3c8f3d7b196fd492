#pragma once

#include "core/context.h"
#include "core/named_settings.h"

namespace orbelin {

/// The named settings of the dossier, the user and the workstation, kept in the table `f_sysvar`. A change is in
/// effect at once and reaches the table through save().
struct KivSysvar : NamedSettings {
#define SETTING(type, name, initial) type name = initial;
#include "core/sysvar.def"
#undef SETTING

    // Set from the user's record at the login, and never stored.
    bool akgeg = false;    ///< The user may see purchase prices and margins.
    bool minmarge = false; ///< The user is held to the minimum margin of the article group.

    KivSysvar();

    /// Gives every setting its stored value or its default, and reads the interest categories into `appl`.
    void load(Context& ctx);
    /// Writes what changed since the last load or save, so that what other users saved meanwhile stays.
    void save(Context& ctx);

    /// The passwords, which are stored encrypted and never shown.
    static bool isProtected(const QString& name);
    /// Seals with the key of the dossier in `dossierFolder` each password among its stored settings that an earlier
    /// version kept in the clear, as save() would store it; the structure update does so, with the rights of the
    /// dossier's owner, before it stores the version. How many were sealed.
    static int sealClearPasswords(db::Database& database, const QString& dossierFolder);

private:
    const Table& table() const override;
};

} // namespace orbelin
