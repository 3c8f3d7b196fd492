// The access by name to the three settings objects, from the same tables that declare their members.

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/sysvar.h"

#define SETTING(type, name, initial) members.add(#name, &Self::name);

namespace orbelin {

const NamedSettings::Table& KivApplicatie::table() const
{
    static const Table table = [] {
        using Self = KivApplicatie;
        Table members;
#include "core/appl.def"
        return members;
    }();
    return table;
}

KivSysvar::KivSysvar()
{
    markStored(names());
}

const NamedSettings::Table& KivSysvar::table() const
{
    static const Table table = [] {
        using Self = KivSysvar;
        Table members;
#include "core/sysvar.def"
        return members;
    }();
    return table;
}

const NamedSettings::Table& GlobalSettings::table() const
{
    static const Table table = [] {
        using Self = GlobalSettings;
        Table members;
#include "core/global_settings.def"
        return members;
    }();
    return table;
}

} // namespace orbelin
