#include "app/admin/command.h"
#include "app/admin/console.h"
#include "app/update/update_archive.h"
#include "platform/files/whole_file.h"

#include <QFile>

namespace orbelin::admin {

namespace {

void makeUpdateKey(const Arguments& arguments)
{
    const QString file = arguments.text("out");
    if (QFile::exists(file))
        throw UsageError("The file " + file + " exists already; a key is never overwritten.");
    const update::KeyPair keys = update::makeKeyPair();
    writeFile(file, update::keyText(keys.secretKey).toLatin1() + "\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    say("The secret key is in " + file + ". Keep it away from the program folder.");
    say("Put this line in the kiv.ini of the program folder:");
    say("UPDATEKEY=" + update::keyText(keys.publicKey));
}

void makeUpdate(const Arguments& arguments)
{
    const std::optional<QByteArray> key =
        update::secretKeyOf(QString::fromLatin1(readFile(arguments.text("key"))).trimmed());
    if (!key)
        throw UsageError("The file " + arguments.text("key") + " holds no secret key of update-key.");
    if (!QFile::exists(arguments.text("FOLDER") + "/Meta/Meta.ID"))
        throw UsageError("The folder " + arguments.text("FOLDER") +
                         " has no Meta/Meta.ID, whose first line names the version of the update.");
    writeFile(arguments.text("out"), update::pack(arguments.text("FOLDER"), *key));
    say("The update is in " + arguments.text("out") + ". Programs take it from Download/meta.upd in their folder.");
}

} // namespace

const std::vector<Command>& updateCommands()
{
    static const std::vector<Command> all{
        {.name = "update-key",
         .operands = {},
         .options = {{"out", "FILE", "where the secret key goes", true}},
         .help = "Makes the key pair that signs program updates, and shows the line for kiv.ini.",
         .run = makeUpdateKey},
        {.name = "update",
         .operands = {"FOLDER"},
         .options = {{"key", "FILE", "the secret key of update-key", true},
                     {"out", "FILE", "the signed update to write", true}},
         .help = "Packs the files below FOLDER, with their paths below it, into a signed program update.",
         .run = makeUpdate},
    };
    return all;
}

} // namespace orbelin::admin
