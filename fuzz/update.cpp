#include "fuzz_input.h"

#include "app/update/update_archive.h"

#include <QDir>
#include <QDirIterator>

#include <sodium.h>

// Program updates. The input is the packed part of an update (a tar archive, compressed or not), which the target
// signs with its own key so that the unpacking is reached. The same bytes unsigned must be refused, and a signed
// update may write only inside the program folder.

namespace {

using namespace orbelin;

const update::KeyPair& keys()
{
    static const update::KeyPair pair = update::makeKeyPair();
    return pair;
}

/// The update file: its header, the signature of header and packed part, and the packed part.
QByteArray signedUpdate(const QByteArray& packed)
{
    const QByteArray header = "ORBELIN UPDATE 1\n";
    const QByteArray signedPart = header + packed;
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(signedPart.constData()),
                         static_cast<unsigned long long>(signedPart.size()),
                         reinterpret_cast<const unsigned char*>(keys().secretKey.constData()));
    return header + signature + packed;
}

QStringList filesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator files(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray packed = fuzz::bytesOf(data, size);
    if (update::check(packed, keys().publicKey).isEmpty())
        fuzz::broken("an update that the key did not sign is refused");

    const QString scratch = fuzz::scratchFolder();
    const QString program = scratch + "/program";
    QDir(program).removeRecursively();
    QDir().mkpath(program + "/bin");
    update::install(signedUpdate(packed), keys().publicKey, program + "/bin");
    for (const QString& path : filesBelow(scratch)) {
        if (path != program && !path.startsWith(program + "/bin"))
            fuzz::broken("an update writes only inside the program folder", path);
    }
    return 0;
}
