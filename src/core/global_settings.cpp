#include "core/global_settings.h"

#include "core/appl.h"
#include "platform/files/file_lock.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/system/floating_point.h"
#include "platform/values/clock.h"

// The file MS_SYS is UTF-8 text with one setting on each line: its name, a letter for its type, and its value.
//
//     MS_BTW3=N:21
//     MS_EERSTEWEEK=D:2026-01-05
//     MS_EURO=L:T
//     MS_FNAAM=C:Elektro Maes

namespace orbelin {

namespace {

/// What follows the "=", by the name in capitals. Names of a later version of the program pass through unharmed.
using StoredSettings = QMap<QString, QString>;

QString settingsFile(const QString& dossierFolder)
{
    return resolvePath("MS_SYS", dossierFolder);
}

StoredSettings readSettings(const QString& file)
{
    StoredSettings settings;
    if (!QFile::exists(file))
        return settings;
    for (const QString& line : QString::fromUtf8(readFile(file)).remove('\r').split('\n')) {
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            settings.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1));
    }
    return settings;
}

void writeSettings(const QString& file, const StoredSettings& settings)
{
    QString content;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
        content += setting.key() + '=' + setting.value() + '\n';
    writeFile(file, content.toUtf8());
}

} // namespace

GlobalSettings::GlobalSettings()
{
    markStored(names());
    buildLists();
}

void GlobalSettings::buildLists()
{
    tbtw.clear();
    tpgk.clear();
    uursrt.clear();
    // Rate captions share one width, so the rates line up in a list in a fixed font.
    constexpr int rateCaptionWidth = 13;
    for (int digit = 1; digit <= 9; ++digit) {
        const QString code = QString::number(digit);
        if (const Decimal rate = numbered("ms_btw", digit).number(); rate > 0)
            tbtw.push_back({(rate.toString(2) + " %").leftJustified(rateCaptionWidth), code});
        if (const Value description = numbered("ms_pgkoms", digit); !description.isEmpty())
            tpgk.push_back({description.text().trimmed(), code});
        if (digit <= 5)
            uursrt.push_back({numbered("ms_ur", digit).text().trimmed(), code});
    }
    tbtw.insert(tbtw.end(), {
                                {"MedeKontrakt", "M"},
                                {"IC Levering", "E"},
                                {"IC Dienst", "B"},
                                {"IC Driehoeksverkeer", "T"},
                                {"IC Medecontractant", "C"},
                                {"Export (buiten europa)", "N"},
                                {"Zonder BTW (vak 0)", "Z"},
                                {"Geen Btw", "G"},
                                {"Marge", "V"},
                                {"Leeggoed", "L"},
                            });
}

Value GlobalSettings::numbered(const QString& stem, int number) const
{
    return value(stem + QString::number(number));
}

void GlobalSettings::load(const QString& dossierFolder)
{
    const StoredSettings stored = readSettings(settingsFile(dossierFolder));
    for (auto setting = stored.begin(); setting != stored.end(); ++setting) {
        const std::optional<Value> storedValue = decodeSettingValue(setting.value());
        if (storedValue && setValue(setting.key(), *storedValue))
            markStored({setting.key()});
    }
}

void GlobalSettings::save(const QString& dossierFolder)
{
    const QStringList changed = changedNames();
    const QString file = settingsFile(dossierFolder);
    const auto lock = FileLock::waitFor(file + ".lock", std::chrono::seconds(10));
    if (!lock)
        throw FileError::writing(file, "een andere gebruiker is het aan het bewaren");

    StoredSettings stored = readSettings(file);
    for (const QString& name : changed)
        stored.insert(name.toUpper(), encodeSettingValue(value(name)));

    // Its default moves with the day, so the first save pins it.
    if (ms_eersteweek.isValid() && !stored.contains("MS_EERSTEWEEK"))
        stored.insert("MS_EERSTEWEEK", encodeSettingValue(ms_eersteweek));

    writeSettings(file, stored);
    markStored(changed);
}

void DefPublic(Context& ctx)
{
    GlobalSettings settings;
    settings.ms_fastlogin = ctx.ms.ms_fastlogin;
    settings.ms_usermenu = ctx.ms.ms_usermenu;
    settings.ms_repair = ctx.ms.ms_repair;
    settings.ms_eersteweek = ctx.clock.today();
    settings.load(ctx.appl.progdir);
    settings.markStored(settings.names());
    settings.buildLists();

    ctx.ms = settings;
    loadPrinters(ctx);
    // A printer's driver may leave the floating-point unit in a state of its own while the list is read.
    ResetFPU();
    // The print set-up turns the "NT" of a network name back into its backslashes.
    for (KeptPrinter& printer : *ctx.ms.tprinters)
        printer.name = heldPrinterName(printer.name);
    ctx.appl.taal = settings.ms_taal.trimmed().isEmpty() ? "N" : settings.ms_taal;
}

QString encodeSettingValue(const Value& value)
{
    switch (value.type()) {
    case ValueType::Number:
        return "N:" + value.number().toString();
    case ValueType::Logical:
        return value.logical() ? "L:T" : "L:F";
    case ValueType::Date:
        return "D:" + value.date().toString(Qt::ISODate);
    default:
        return "C:" + QString(value.text()).replace('%', "%25").replace('\n', "%0A").replace('\r', "%0D");
    }
}

std::optional<Value> decodeSettingValue(const QString& stored)
{
    QString text = stored.mid(2);
    if (stored.startsWith("C:"))
        return Value(text.replace("%0D", "\r").replace("%0A", "\n").replace("%25", "%"));
    if (stored == "L:T" || stored == "L:F")
        return Value(text == "T");
    if (stored.startsWith("D:"))
        return Value(QDate::fromString(text, Qt::ISODate));
    if (stored.startsWith("N:"))
        return Decimal::parse(text);
    return std::nullopt;
}

} // namespace orbelin
