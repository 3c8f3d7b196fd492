#pragma once

#include "core/code_list.h"
#include "core/context.h"
#include "core/named_settings.h"
#include "core/printer_list.h"

#include <optional>

namespace orbelin {

/// The firm's own data, VAT rates, currencies, decimals, accounts and document options. They are shared by all users
/// of a dossier and kept in its file `MS_SYS`.
struct GlobalSettings : NamedSettings {
#define SETTING(type, name, initial) type name = initial;
#include "core/global_settings.def"
#undef SETTING

    // These lists follow the settings only through buildLists(), at the start of the program, so that a rate which is
    // being typed in a settings form never reaches a document.
    CodeList tbtw;   ///< VAT codes: a digit for each rate above 0, captioned "21.00 %", then the letter codes.
    CodeList tpgk;   ///< The customer price categories that have a description.
    CodeList uursrt; ///< Hour kinds.
    /// The user's printers, as `loadPrinters` (core/printer_list.h) read them: network names hold "NT" in place of
    /// their two leading backslashes. Nothing until they are loaded.
    std::optional<std::vector<KeptPrinter>> tprinters;

    GlobalSettings();
    void buildLists();

    /// One of a numbered series: numbered("ms_portord", 3) is `ms_portord3`.
    Value numbered(const QString& stem, int number) const;

    /// Takes the values that the dossier's file holds; the other settings stay as they are.
    void load(const QString& dossierFolder);
    /// Merges the settings that this program changed into the file, so that what other users saved meanwhile stays.
    /// Throws when the file cannot be written.
    void save(const QString& dossierFolder);

private:
    const Table& table() const override;
};

/// Gives every global setting its default or its stored value, builds the lists that follow them, loads the user's
/// printers and makes the dossier's language that of the session.
void DefPublic(Context& ctx);

/// A value as the settings file writes it after its "=": its kind's letter, a colon, and the value as text ("N:12.5",
/// "L:T", "D:2026-12-29", "C:" with "%", CR and LF escaped). Other files in this format use it too.
QString encodeSettingValue(const Value& value);
/// The value that encodeSettingValue() wrote, or nothing for a text it did not write.
std::optional<Value> decodeSettingValue(const QString& stored);

} // namespace orbelin
