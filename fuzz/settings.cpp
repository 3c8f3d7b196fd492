#include "fuzz_input.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/printer_list.h"
#include "core/settings_file.h"
#include "platform/system/serial_link.h"

#include <QDir>

// Settings files: the program folder's `kiv.ini`, the user's own copy of it, a dossier's global settings and the
// user's printer list; one part of the input each.

namespace {

/// The user's folders lie in the scratch folder, so that no real setting is read or changed.
const QString& programFolder()
{
    static const QString folder = [] {
        const QString scratch = orbelin::fuzz::scratchFolder();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch + "/cache"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch + "/config"));
        QDir(scratch).mkpath("config");
        QDir(scratch).mkpath("program");
        return scratch + "/program";
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QString folder = programFolder();
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 4);

    const QString kivIni = fuzz::scratchFile("program/kiv.ini", parts[0]);
    for (const SettingLine& line : readSettingsFile(kivIni)) {
        if (line.key != line.key.toLower() || line.key != line.key.trimmed() || line.value != line.value.trimmed())
            fuzz::broken("settings come in small letters and trimmed", line.key + "=" + line.value);
    }
    fuzz::scratchFile("config/kiv.ini", parts.value(1));
    KivApplicatie appl;
    appl.exedir = folder;
    appl.readini();
    for (int port = 0; port <= 9; ++port) {
        if (serialDevice(port, appl.serialports).isEmpty() != (port == 0))
            fuzz::broken("a serial port from 1 always has a device", QString::number(port) + " " + appl.serialports);
    }

    fuzz::scratchFile("program/MS_SYS", parts.value(2));
    GlobalSettings settings;
    settings.load(folder);

    const std::vector<KeptPrinter> printers = parsePrinterList(parts.value(3));
    if (printers.empty())
        fuzz::broken("a printer list has a row");
    for (const KeptPrinter& printer : printers) {
        if (printer.name.size() + printer.port.size() > 600)
            fuzz::broken("a printer comes from one line of at most 600 characters", printer.name);
    }
    return 0;
}
