/*
 * The settings part is written to a scratch `kiv.ini` and read through KivApplicatie, and the two
 * values it yields go to readStockSharing with a fixed list of dossiers. The result is then
 * checked against that list and against the current dossier. A FileError is a valid outcome if it
 * carries a message.
 */
#include "fuzz_input.h"

#include "core/appl.h"
#include "platform/files/file_error.h"
#include "stock/central_stock.h"

#include <QDir>

// The shared-stock settings of `kiv.ini`: which dossiers share their stock, with what of their orders counting, and
// which of them keeps it. The input is the settings file, then the name of the dossier that reads it.

namespace {

const QStringList dossiers{"A.DOS", "b.dos", "BASE.DOS", "Magazijn.DOS", "STOCK.DOS"};

// Must run before readini, so that the user's folders already point into the scratch folder; it
// also makes the "program" folder that scratchFile needs.
const QString& programFolder()
{
    static const QString folder = [] {
        const QString scratch = orbelin::fuzz::scratchFolder();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch + "/cache"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch + "/config"));
        QDir(scratch).mkpath("program");
        return scratch + "/program";
    }();
    return folder;
}

// Gives names one form for comparing: " b.dos " and "B" both become "B". Trimming comes first, or
// a trailing blank would hide the ending.
QString plain(const QString& name)
{
    QString upper = name.trimmed().toUpper();
    if (upper.endsWith(".DOS"))
        upper.chop(4);
    return upper;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const QString folder = programFolder();
    const QList<QByteArray> parts = fuzz::partsOf(fuzz::bytesOf(data, size), 2);
    fuzz::scratchFile("program/kiv.ini", parts[0]);
    KivApplicatie appl;
    appl.exedir = folder;
    appl.readini();
    // Without a second part the reader is "A.DOS"; an empty second part stays an empty name.
    const QString current = parts.size() > 1 ? QString::fromUtf8(parts[1]).trimmed() : QString("A.DOS");

    StockSharing sharing;
    try {
        sharing = readStockSharing(appl.voorraad_dossiers, appl.voorraad_dossier_stock, dossiers, current, "BASE.DOS");
    } catch (const FileError& error) {
        if (QString::fromUtf8(error.what()).trimmed().isEmpty())
            fuzz::broken("a refused list says why");
        return 0;
    }
    const QString detail = appl.voorraad_dossiers + " | " + appl.voorraad_dossier_stock + " | " + current;
    // This match is exact, so the result must use the list's own spelling: "b.dos", not "B.DOS".
    if (!dossiers.contains(sharing.stockFolder))
        fuzz::broken("the stock dossier is a dossier of the program folder", detail);
    // Checked both ways: the flag must be set when the names agree and clear when they differ.
    if (sharing.isStockDossier != (plain(sharing.stockFolder) == plain(current)))
        fuzz::broken("only the stock dossier is the stock dossier", detail);
    if (sharing.isStockDossier && !sharing.shared)
        fuzz::broken("the stock dossier takes part", detail);
    for (const StockSharing::Entry& other : sharing.others) {
        if (!dossiers.contains(other.folder))
            fuzz::broken("a sharing dossier is a dossier of the program folder", detail);
        // The current name is free text, so it is compared in plain form: "magazijn" rules out
        // "Magazijn.DOS".
        if (plain(other.folder) == plain(current))
            fuzz::broken("the current dossier is not one of the others", detail);
        // Two yes-or-no choices give 0 for neither up to 3 for both.
        if (other.counts < 0 || other.counts > 3)
            fuzz::broken("the options count customer orders, purchase orders or both", detail);
    }
    return 0;
}
